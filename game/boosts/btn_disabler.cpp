/*
 * Switches an upgrade button between its two looks by level. Both public methods go through
 * ApplyLook, which sets the same pieces for either state, so the result does not depend on the
 * look before it.
 */
#include "game/boosts/btn_disabler.hpp"

#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/core/show.hpp"

namespace brindlewick {
namespace {

constexpr float kEnabledFontSize = 25.0F;
constexpr float kDisabledFontSize = 32.0F;

// A piece missing from the scene is skipped quietly: not every upgrade button has all of them.
void ApplyLook(BtnDisabler& b, bool enabled) {
    if (b.btn) b.btn->interactable = enabled;
    Show(b.coinIcon, enabled);
    Show(b.cost, enabled);
    if (b.currLevel) {
        b.currLevel->SetSizeDelta(enabled ? b.enableSize : b.disableSize);
        b.currLevel->SetAnchoredPosition(enabled ? b.enablePos : b.disablePos);
    }
    if (b.currLevelText) b.currLevelText->fontSize = enabled ? kEnabledFontSize : kDisabledFontSize;
}

}  // namespace

void BtnDisabler::EnableBtn() { ApplyLook(*this, true); }
void BtnDisabler::DisableBtn() { ApplyLook(*this, false); }

void ShowUpgradeButtonForLevel(BtnDisabler* button, int level, int maxLevels, engine::Text* levelText) {
    // With maxLevels 10, level 9 keeps the button enabled, and 10 or above disables it.
    if (level < maxLevels) {
        if (button) button->EnableBtn();
        return;
    }
    if (button) button->DisableBtn();
    // The label comes separately from the button's own currLevelText, so it is centred even when
    // button is null.
    if (levelText) levelText->alignment = engine::TextAlignment::MiddleCenter;
}

}  // namespace brindlewick
