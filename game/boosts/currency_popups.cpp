// The dialogs around running short: the coins and cash shortage popups with their video offers,
// the video confirmation's watch button, the store's shortcuts, and closing every popup for the
// tutorial.
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ads_shower.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/show.hpp"
#include "game/state/game_state_controller.hpp"

namespace brindlewick {
namespace {

constexpr int kCashReward = 2;
constexpr double kRewardDelay = 1.0;  // game seconds from the video's end to the payment

bool AboveZero(const CurrencyUnit& amount) {
    return CompareCurrency(CurrencyUnit(amount), CurrencyUnit::Zero()) == CurrencyCompare::greater;
}

}  // namespace

CurrencyUnit DialogPanelHandler::CoinsReward() {
    // Without game state there is no rate, and the zero makes ShowNoCoinsPopup hide the offer.
    const GameStateController* state = GameStateController::instance.get();
    if (!state) return CurrencyUnit::Zero();
    CurrencyUnit amount = state->GetEarningPerSecond();
    // The stretch grows with the rooms: 5 coins a second give 150 with 2 rooms, 1500 with 4 and
    // 15000 with 5.
    const int rooms = state->gameStateModel.UnlockedRooms;
    (void)amount.MultiplyCurrency(rooms <= 2 ? 30.0F : rooms <= 4 ? 300.0F : 3000.0F);
    return amount;
}

// The amount shown is worked out now and again at payment, so the two can differ when the earning
// rate or the room count changes in between.
void DialogPanelHandler::ShowNoCoinsPopup() {
    CurrencyUnit amount = CoinsReward();
    // A video for nothing is not offered (no field earns yet).
    Show(BuyMoreCoinsOffer, AboveZero(amount));
    if (BuyMoreCoinsText) BuyMoreCoinsText->text = "x" + amount.ToDisplayString();
    Show(BuyMoreCoinPopup, true);
}

bool DialogPanelHandler::RequestVideo(RewardedAdsCall purpose) {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) return false;
    // Recorded before the confirmation opens, since YesForVideoAds passes no purpose on to the
    // shower.
    ads->RewardedOfCalled = purpose;
    Show(WatchAdsPopup, true);
    return true;
}

void DialogPanelHandler::CloseVideoConfirmation() { Show(WatchAdsPopup, false); }

// The result can be ignored: without an ads manager no confirmation opens and the shortage popup
// stays as it was.
void DialogPanelHandler::WatchVideoForCoins() { RequestVideo(RewardedAdsCall::CoinsPopup); }

void DialogPanelHandler::VideoForCoinsCompleted() {
    CloseVideoConfirmation();
    Show(BuyMoreCoinPopup, false);
    LogEvent(AnalyticsEvents::FreeCoins);
    // Paid at the rate of the moment it is paid.
    Invoke("CoinsCompletion", kRewardDelay, [] {
        // The wallet is fetched when the delay ends, so no pointer is held across it; with none
        // registered by then, nothing is paid.
        if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->AddCurrency(CoinsReward());
    });
}

void DialogPanelHandler::WatchVideoForCash() { RequestVideo(RewardedAdsCall::CashPopup); }

void DialogPanelHandler::VideoForCashCompleted() {
    CloseVideoConfirmation();
    Show(BuyMoreCashPopup, false);
    LogEvent(AnalyticsEvents::FreeCash);
    Invoke("CashCompletion", kRewardDelay, [] {
        if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->AddCash(kCashReward);
    });
}

void DialogPanelHandler::YesForVideoAds() {
    if (AdsShower* shower = AdsShower::Instance.get()) shower->ShowRewardedvideo();
}

void DialogPanelHandler::EnablePurchasePopup(const std::string& Text) {
    if (PurchaseText) PurchaseText->text = Text;
    Show(PurchasePopup, true);
}

void DialogPanelHandler::OpenCoins() {
    // Goes through the tab button's own click, so whatever that button triggers runs here too.
    if (coinsTabBtn) coinsTabBtn->Click();
}

void DialogPanelHandler::CollectObjectsToDisable() {
    // Cleared first so that a second call does not list a child twice; children added after the
    // call are not in the list.
    objectsToDisable.clear();
    engine::GameObject& panel = gameObject();
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        if (engine::GameObject* child = panel.GetChild(i)) objectsToDisable.emplace_back(child);
    }
}

void DialogPanelHandler::DisableOnTutorial(bool hideMap, bool hideWarehouse) {
    // Relies on the list filled at Awake; with an empty one, only the map and the warehouse can
    // close here.
    for (const auto& popup : objectsToDisable) Show(popup, false);
    if (hideMap) Show(map, false);
    if (hideWarehouse) Show(warehouse, false);
}

}  // namespace brindlewick
