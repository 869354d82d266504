/*
 * Runs one upgrade from payment to completion on a record owned by the role. The struct holds
 * references to the role's flag and end time, so its const methods still change that record. Begin
 * starts the run, Check is polled, Shorten may move the end, and Finish clears the run;
 * isUpgrading gates all four. Nothing is written to storage here, so the role must save after a
 * change.
 */
#include "game/boosts/timed_upgrade.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/game_object.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/food_manager.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/vet_controller.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {
namespace {

constexpr double kDeveloperSeconds = 2.0;
constexpr double kVideoMinutes = 30.0;

// Seconds the upgrade from `level` takes; 64-bit so a large level or parameter cannot wrap.
double DurationSeconds(int minutesPerLevel, int level) {
    // 5 minutes per level at level 3 gives 15 minutes, or 900 s.
    return static_cast<double>(static_cast<std::int64_t>(minutesPerLevel) * level) * 60.0;
}

}  // namespace

UpgradeStart TimedUpgrade::Begin(const CurrencyUnit& price) const {
    if (level >= maxLevels) return UpgradeStart::AtMaxLevel;
    if (isUpgrading) return UpgradeStart::AlreadyUpgrading;
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) return UpgradeStart::PaymentRefused;
    if (wallet->CompareCurrency(CurrencyUnit(price)) == CurrencyCompare::less) {
        if (auto* dialogs = DialogPanelHandler::instance.get()) dialogs->ShowNoCoinsPopup();
        return UpgradeStart::NotEnoughCoins;
    }
    // The wallet can still refuse after the comparison, so the record is touched only once the
    // payment has gone through.
    if (!wallet->SubtractCurrency(CurrencyUnit(price))) return UpgradeStart::PaymentRefused;

    isUpgrading = true;
    const DateTime now = Now();
    UpgradeEndTime = UIHandler::DeveloperOverride ? now.AddSeconds(kDeveloperSeconds)
                                                  : now.AddSeconds(DurationSeconds(minutesPerLevel, level));
    if (UpgradeImage) UpgradeImage->SetFillAmount(0.0F);
    if (UpgradingBG) UpgradingBG->SetActive(true);
    if (btnDisabler) btnDisabler->DisableBtn();
    return UpgradeStart::Started;
}

// The widgets are set again on each check, so a run loaded from a save regains its backdrop and
// disabled button without a special step.
bool TimedUpgrade::Check() const {
    if (!isUpgrading) return false;
    const DateTime now = Now();
    if (UpgradingBG) UpgradingBG->SetActive(true);
    if (UpgradeImage) UpgradeImage->SetFillAmount(Progress(now));
    if (btnDisabler) btnDisabler->DisableBtn();
    // Strictly later: at the exact end time the upgrade still counts as running.
    return now > UpgradeEndTime;
}

bool TimedUpgrade::Shorten() const {
    if (!isUpgrading) return false;
    // The end may land in the past: with 20 minutes left it moves to 10 minutes ago, and the next
    // Check returns true.
    UpgradeEndTime = UpgradeEndTime.AddMinutes(-kVideoMinutes);
    return true;
}

bool TimedUpgrade::Finish() const {
    if (!isUpgrading) return false;
    // Clearing the flag makes a second call return false, so a role that tests the result raises
    // its level once per upgrade.
    isUpgrading = false;
    UpgradeEndTime = DateTime();
    if (UpgradingBG) UpgradingBG->SetActive(false);
    if (UpgradeImage) UpgradeImage->SetFillAmount(0.0F);
    return true;
}

float TimedUpgrade::Progress(DateTime now) const {
    // Derived from the current level, not stored, so the level must not be raised while the run is
    // still being shown. With 60 minutes in full and 45 left the result is 0.25; a video then
    // leaves 15 and it jumps to 0.75. The clamp covers a passed end and a clock set back.
    const double duration = DurationSeconds(minutesPerLevel, level);
    if (duration <= 0.0) return 1.0F;
    const double remaining = (UpgradeEndTime - now).TotalSeconds();
    return static_cast<float>(std::clamp(1.0 - remaining / duration, 0.0, 1.0));
}

DateTime TimedUpgrade::Now() {
    const engine::WallClock* clock = engine::services().clock;
    return clock ? clock->NowLocal() : DateTime();
}

UpgradeRole* CurrentUnitRole(UpgradeOf role) {
    const UnitController* unit = UnitController::instance.get();
    if (!unit) return nullptr;
    switch (role) {
        case UpgradeOf::delivery:
            return unit->deliveryManager.get();
        case UpgradeOf::food:
            return unit->foodManager.get();
        case UpgradeOf::manager:
            return unit->managerController.get();
        case UpgradeOf::vet:
            return unit->vetController.get();
    }
    // Reached for a value outside the four roles.
    return nullptr;
}

}  // namespace brindlewick
