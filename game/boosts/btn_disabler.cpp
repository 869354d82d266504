#include "game/boosts/btn_disabler.hpp"

#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace brindlewick {
namespace {

constexpr float kEnabledFontSize = 25.0F;
constexpr float kDisabledFontSize = 32.0F;

void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// A piece missing from the scene is skipped quietly: a button without a price (the field's
// unlock look) uses the same component.
void BtnDisabler::EnableBtn() {
    if (btn) btn->interactable = true;
    Show(coinIcon, true);
    Show(cost, true);
    if (currLevel) {
        currLevel->SetSizeDelta(enableSize);
        currLevel->SetAnchoredPosition(enablePos);
    }
    if (currLevelText) currLevelText->fontSize = kEnabledFontSize;
}

void BtnDisabler::DisableBtn() {
    if (btn) btn->interactable = false;
    Show(coinIcon, false);
    Show(cost, false);
    if (currLevel) {
        currLevel->SetSizeDelta(disableSize);
        currLevel->SetAnchoredPosition(disablePos);
    }
    if (currLevelText) currLevelText->fontSize = kDisabledFontSize;
}

void ShowUpgradeButtonForLevel(BtnDisabler* button, int level, int maxLevels, engine::Text* levelText) {
    if (level < maxLevels) {
        if (button) button->EnableBtn();
        return;
    }
    if (button) button->DisableBtn();
    if (levelText) levelText->alignment = engine::TextAlignment::MiddleCenter;
}

}  // namespace brindlewick
