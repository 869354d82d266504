// The powerup popup of the shared dialogs: the shown unit's bell or doubler, bought with cash
// or a video.
#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/bell.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/boosts/doubler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/show.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {
namespace {

constexpr int kCashPrice = 2;
// 2 cash buys 30 minutes; a video gives 15.
constexpr float kCashSeconds = 1800.0F;
constexpr float kVideoSeconds = 900.0F;

Bell* UnitBell() {
    const UnitController* unit = UnitController::instance.get();
    return unit ? unit->Bell.get() : nullptr;
}

Doubler* UnitDoubler() {
    const UnitController* unit = UnitController::instance.get();
    return unit ? unit->doubler.get() : nullptr;
}

// Looked up again at each use and not kept, since the shown unit can change. Null when there is no
// unit or it lacks the powerup; callers must test for it.
Powerup* ShownPowerup(bool bell) {
    if (bell) return UnitBell();
    return UnitDoubler();
}

// Adds time to the shown powerup; false when the unit has none.
bool AddTime(bool bell, float seconds) {
    if (bell) {
        Bell* b = UnitBell();
        // False for restart: the seconds join a run in progress and do not replace it.
        if (b) b->EnableBell(seconds, false);
        return b != nullptr;
    }
    Doubler* d = UnitDoubler();
    if (d) d->EnableDoubler(seconds, false);
    return d != nullptr;
}

}  // namespace

void DialogPanelHandler::ShowPowerupsPopup(bool isbell) {
    // Remembered because the button handlers and the video's completion take no argument and read
    // from here which powerup they act on.
    isBell = isbell;
    isPowerupPopupEnabled = true;
    const PowerupLook& look = isbell ? bellLook : doublerLook;
    if (PowerupTitle) PowerupTitle->text = look.title;
    if (PowerupIcon) PowerupIcon->sprite = look.sprite;
    if (PowerupInfo) PowerupInfo->text = look.info;
    Show(PowerupPopup, true);
    RefreshPowerupPopup();
}

void DialogPanelHandler::HidePowerupsPopup() {
    isPowerupPopupEnabled = false;
    Show(PowerupPopup, false);
}

void DialogPanelHandler::RefreshPowerupPopup() {
    // Without a powerup the popup still draws: an empty slider, a zero timer and both buttons
    // disabled.
    const Powerup* p = ShownPowerup(isBell);
    // The counted seconds held within a fraction: full from the first second of a run.
    if (PowerupSlider) PowerupSlider->SetFillAmount(std::clamp(p ? p->timeElapsed : 0.0F, 0.0F, 1.0F));
    // Worked out from the two totals: 1800 s granted and 600.5 s counted leave 1199.5 s, shown as
    // 00:19:59.
    if (PowerupTimer) PowerupTimer->text = PowerupTimerText(p && p->isEnabled ? p->totalTime - p->timeElapsed : 0.0F);
    const bool canAdd = p && p->RoomToAdd() > 0.0F;
    for (const auto* button : {&PowerupCashBtn, &PowerupAdBtn}) {
        if (*button) (*button)->interactable = canAdd;
    }
}

void DialogPanelHandler::OnPowerupCashClick() {
    const Powerup* p = ShownPowerup(isBell);
    if (!p) {
        HidePowerupsPopup();
        return;
    }
    // At the cap a purchase would add nothing: nothing is charged.
    if (p->RoomToAdd() <= 0.0F) return;
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    // Without a wallet nothing is charged or granted, and the popup stays open.
    if (!wallet) return;
    if (wallet->GetCash() < kCashPrice) {
        Show(BuyMoreCashPopup, true);
        return;
    }
    // AddCash does not look at the balance, so the price test above is what keeps a purchase from
    // taking the cash below zero.
    wallet->AddCash(-kCashPrice);
    const bool bell = isBell;
    HidePowerupsPopup();
    AddTime(bell, kCashSeconds);
    if (bell) LogEvent(AnalyticsEvents::BellEnableCash);
}

// A tap grants nothing by itself: it asks for the video, and the time is added in
// OnPowerupAdCompleted.
void DialogPanelHandler::OnPowerupAdClick() {
    const Powerup* p = ShownPowerup(isBell);
    if (!p) {
        HidePowerupsPopup();
        return;
    }
    if (p->RoomToAdd() <= 0.0F) return;
    RequestVideo(RewardedAdsCall::powerups);
}

void DialogPanelHandler::OnPowerupAdCompleted() {
    CloseVideoConfirmation();
    const bool bell = isBell;
    HidePowerupsPopup();
    // The unit or its powerup may be gone by the time the video ends; then no time is added and no
    // event is logged.
    if (!AddTime(bell, kVideoSeconds)) return;
    LogEvent(bell ? AnalyticsEvents::BellEnableAd : AnalyticsEvents::DoublerEnableAd);
}

}  // namespace brindlewick
