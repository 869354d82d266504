// The game state's offline earnings: what the units earned while the game was closed, the
// popup that offers it (doubled by a video), and the player's total earning per second.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/show.hpp"
#include "game/production/manager_controller.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/animal_names.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace brindlewick {
namespace {

// The absence has to exceed this, so exactly five minutes pays nothing.
constexpr double kMinimumAwayMinutes = 5.0;
constexpr float kOneDaySeconds = 86400.0F;
constexpr float kOfflineShare = 0.5F;
// Also the bonus paid when there is no random service.
constexpr int kBonusMin = 25;
constexpr int kBonusMax = 99;
constexpr double kCreditDelay = 0.5;
// The delayed credit is scheduled, looked up and cancelled under this one name, so all three must
// use it.
constexpr std::string_view kCreditCall = "CreditOfflineEarning";

}  // namespace

CurrencyUnit GameStateController::GetEarningPerSecond() const {
    // The live rate covers only the shown unit and is used until a first rate is stored; without a
    // unit or manager the result is zero.
    if (PerSecEarning.size() == 0) {
        const UnitController* unit = UnitController::instance.get();
        const ManagerController* manager = unit ? unit->managerController.get() : nullptr;
        return manager ? manager->CalculateEarningPerSecond() : CurrencyUnit::Zero();
    }
    CurrencyUnit sum = CurrencyUnit::Zero();
    for (const auto* entry : PerSecEarning.Entries()) {
        if (entry->value) sum.AddCurrency(CurrencyUnit(*entry->value));
    }
    return sum;
}

// Not a plain query: it removes the animals it counts as used from the warehouse, so a second call
// would draw from the stock again. For each kind, the rate is multiplied by the time away or by
// the time its stock lasts, whichever is shorter.
CurrencyUnit GameStateController::CalculateOfflineEarning() {
    const engine::TimeSpan away = TimeAway();
    if (!(away.TotalMinutes() > kMinimumAwayMinutes)) return CurrencyUnit::Zero();
    // Two days away count as 86400 seconds, while 10 minutes count as 600.
    const float t = away.TotalDays() > 1.0 ? kOneDaySeconds : static_cast<float>(away.TotalSeconds());
    WarehouseManager* warehouse = WarehouseManager::Instance.get();
    CurrencyUnit total = CurrencyUnit::Zero();
    for (const auto* entry : PerSecEarning.Entries()) {
        if (!entry->value || !warehouse) continue;
        // The warehouse is asked by the lowered name, whatever case the dictionary key has.
        const std::string name = LowerName(entry->key.str());
        const int growTime = warehouse->GetAnimalGrowTime(name);
        // A kind without a grow time cannot be fed from the stock at all.
        if (growTime <= 0) continue;
        const int stock = std::max(0, warehouse->GetAnimalCount(name));
        const auto g = static_cast<float>(growTime);
        const float fed = static_cast<float>(stock) * g;  // the seconds the stock could feed
        CurrencyUnit earned(entry->value->Value, entry->value->Notation);
        int drawn = 0;
        // With 10 animals of 60 seconds each the stock lasts 600 seconds. After an hour away, 600
        // seconds are paid and all 10 are drawn. After 330 seconds the whole time is paid and 330
        // / 60 = 5.5 is cut to 5 drawn.
        if (fed < t) {
            earned.MultiplyCurrency(fed);
            drawn = stock;
        } else {
            earned.MultiplyCurrency(t);
            drawn = static_cast<int>(std::trunc(t / g));
        }
        if (drawn > 0) warehouse->RemoveAnimals(name, drawn);
        total.AddCurrency(earned);
    }
    // The share is applied once to the sum, after the animals were drawn, so it halves the pay but
    // not the stock used.
    total.MultiplyCurrency(kOfflineShare);
    return total;
}

void GameStateController::ShowOfflineEarningPop() {
    OfflineEarning = CalculateOfflineEarning();
    // A zero offer ends here with offlineEarningOffered_ still false, so the popup's buttons have
    // no effect.
    if (CompareCurrency(CurrencyUnit(OfflineEarning), CurrencyUnit::Zero()) != CurrencyCompare::greater) return;
    // Drawn only when there is something to offer, so a start without time away draws nothing.
    engine::Random* random = engine::services().random;
    const int bonusValue = random ? std::clamp(random->Range(kBonusMin, kBonusMax + 1), kBonusMin, kBonusMax) : kBonusMin;
    // Added after the halving, so the bonus counts in full. If the last unlocked room costs 2.5 K,
    // a draw of 40 adds 40 K.
    OfflineEarning.AddCurrency(CurrencyUnit(static_cast<float>(bonusValue), GetNextUnitCurrency().Notation));
    isOfflineEarningDoubled = false;
    offlineEarningOffered_ = true;
    CurrencyUnit shown(OfflineEarning);
    if (OfflineEarningText) OfflineEarningText->text = "x" + shown.ToDisplayString();
    // The picture grows with the displayed mantissa.
    if (OfflineEarningCurrencyImage && !CurrencyImages.empty()) {
        // A value of 99 takes the first picture, 100 the second and 500 the third. The min below
        // falls back to the last picture when fewer than three are set.
        const std::size_t pick = shown.Value < 100.0F ? 0 : shown.Value < 500.0F ? 1 : 2;
        OfflineEarningCurrencyImage->sprite = CurrencyImages[std::min(pick, CurrencyImages.size() - 1)];
    }
    Show(OfflineEarningDoubleButton, true);
    Show(OfflineEarningDialog, true);
}

// Only asks for the video; the amount changes in OnEarningDoubled once it was watched.
void GameStateController::OnDoubleEarningClick() {
    if (!offlineEarningOffered_ || isOfflineEarningDoubled) return;
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) {
        dialogs->RequestVideo(RewardedAdsCall::OfflineEarning);
    }
}

void GameStateController::OnEarningDoubled() {
    // Once per offer, and never after it was collected.
    if (!offlineEarningOffered_ || isOfflineEarningDoubled) return;
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->CloseVideoConfirmation();
    Show(OfflineEarningDoubleButton, false);
    isOfflineEarningDoubled = true;
    // Only a copy is doubled, for the label. OfflineEarning keeps the single amount and the flag
    // carries the doubling to GetOfflineEarning; doubling the member as well would pay four times.
    CurrencyUnit doubled(OfflineEarning);
    doubled.MultiplyCurrency(2.0F);
    if (OfflineEarningText) OfflineEarningText->text = "x" + doubled.ToDisplayString();
    LogEvent(AnalyticsEvents::DoubleOfflineEarning);
}

void GameStateController::GetOfflineEarning() {
    if (!offlineEarningOffered_) return;
    // Cleared first, so a second press during the delay returns above and schedules no second
    // credit.
    offlineEarningOffered_ = false;
    CurrencyUnit amount(OfflineEarning);
    if (isOfflineEarningDoubled) {
        amount.MultiplyCurrency(2.0F);
        isOfflineEarningDoubled = false;
    }
    // The final amount is kept apart from the offer, so the delayed credit does not depend on the
    // doubling flag, which is already reset.
    earnedOffline = amount;
    Invoke(kCreditCall, kCreditDelay, [this] { CreditOfflineEarning(); });
}

void GameStateController::CreditOfflineEarning() {
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) return;
    wallet->AddCurrency(CurrencyUnit(earnedOffline));
}

void GameStateController::CreditPendingOfflineEarning() {
    // True only between collecting and the credit. An offer that was shown but not collected is
    // not paid on quitting.
    if (!IsInvoking(kCreditCall)) return;
    // Cancelled before paying, so the delayed call cannot credit the same amount again.
    CancelInvoke(kCreditCall);
    CreditOfflineEarning();
}

}  // namespace brindlewick
