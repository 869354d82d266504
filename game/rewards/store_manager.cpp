/*
 * Sells coins and chests, gives free coins and a free silver chest after a wait, and opens chests
 * for the daily rewards too. Start loads the record, then a once-a-second routine turns deadlines
 * that have run out into free rewards and redraws timers and markers. While a reward is free its
 * button only asks for a video; the payout sits in the two Completed methods, which also start the
 * next wait. Coin prices and payouts are multiples of the current earning per second. Every chest,
 * however paid for, goes through OpenChest, which credits first and displays afterwards.
 */
#include "game/rewards/store_manager.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/core/show.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/rewards/chest_reward_shower.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace brindlewick {
namespace {

constexpr std::array kCoinEvents = {AnalyticsEvents::CoinsPack1, AnalyticsEvents::CoinsPack2, AnalyticsEvents::CoinsPack3,
                                    AnalyticsEvents::CoinsPack4, AnalyticsEvents::CoinsPack5, AnalyticsEvents::CoinsPack6};
// In tier order and indexed by tier - 1, so platinum comes before diamond.
constexpr std::array kChestEvents = {AnalyticsEvents::SilverChest, AnalyticsEvents::GoldChest,
                                     AnalyticsEvents::PlatiniumChest, AnalyticsEvents::DiamondChest};

DateTime NowLocal() {
    const engine::WallClock* clock = engine::services().clock;
    return clock ? clock->NowLocal() : DateTime();
}

bool AboveZero(const CurrencyUnit& amount) {
    return CompareCurrency(CurrencyUnit(amount), CurrencyUnit::Zero()) == CurrencyCompare::greater;
}

void ShowNoCash() {
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) Show(dialogs->BuyMoreCashPopup, true);
}

void Congratulate(CurrencyUnit coins) {
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) {
        dialogs->EnablePurchasePopup("Congrats! You have successfully purchased " + coins.ToDisplayString() + " Coins.");
    }
}

// Both ends included; a range written backwards reads as its lower end.
int DrawCount(engine::Random& random, const CountRange& r) {
    // Range leaves out its upper end, hence the + 1: a count of 2 to 4 is drawn as Range(2, 5).
    return r.max <= r.min ? r.min : random.Range(r.min, r.max + 1);
}

std::string TwoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void StoreManager::Awake() { Instance.Register(*this, engine::SharedPolicy::NewestWins); }

void StoreManager::Start() {
    if (verticalLayoutGroup) verticalLayoutGroup->spacing = 0.0F;
    GetDataParams();
    // The free rewards only come round while this runs; it needs the loaded record.
    StartCoroutine(EverySecond());
}

void StoreManager::OnApplicationPause(bool paused) {
    if (paused) SaveDataParams();
}

void StoreManager::OnApplicationQuit() { SaveDataParams(); }

std::optional<StoreModel> StoreManager::LoadDataParams() { return LoadRecord<StoreModel>(id, IsLoadSkipped(resetData)); }

void StoreManager::SaveDataParams() {
    if (id.empty()) return;
    // Stamped at every save, not only on closing, so at the next load closeTime tells when the
    // record was last written.
    storeModel.closeTime = NowLocal();
    SaveRecord(storeModel, id);
}

// Must run before the closed time is worked out: a closeTime after now would make that time
// negative and push the deadlines further off. No deadline may lie more than one full wait ahead;
// with freeRewardHours at 4, one that is 30 hours away becomes 4.
void StoreManager::MendLoaded(StoreModel& m, const DateTime& now) const {
    if (m.closeTime > now) {
        LogMendedValue(id, "closeTime " + m.closeTime.ToString() + " is after now; now is used");
        m.closeTime = now;
    }
    const DateTime latest = now.AddHours(offers.freeRewardHours);
    for (auto [deadline, name] : {std::pair{&m.freeCoinsTime, "freeCoinsTime"}, std::pair{&m.freeChestTime, "freeChestTime"}}) {
        if (*deadline > latest) {
            LogMendedValue(id, std::string(name) + " " + deadline->ToString() + " is more than a full wait away; " +
                                   latest.ToString() + " is used");
            *deadline = latest;
        }
    }
}

void StoreManager::GetDataParams() {
    const DateTime now = NowLocal();
    std::optional<StoreModel> loaded = LoadDataParams();
    if (!loaded) {
        storeModel = StoreModel{};
        storeModel.freeCoinsTime = now.AddHours(offers.freeRewardHours);
        storeModel.freeChestTime = storeModel.freeCoinsTime;
        storeModel.closeTime = now;
        SaveDataParams();
        return;
    }
    MendLoaded(*loaded, now);
    // The time spent closed counts once more toward a pending reward (date arithmetic saturates).
    const engine::TimeSpan closed = now - loaded->closeTime;
    // Saved with 10 hours to go and opened 4 hours later, 6 hours remain by the clock and this
    // shift leaves 2. The result is not saved here; until the next save the stored deadline and
    // closeTime still belong together, so another load shifts from the same start.
    if (!loaded->isCoinAvailable) loaded->freeCoinsTime = loaded->freeCoinsTime.AddTicks(-closed.Ticks());
    if (!loaded->isChestAvailable) loaded->freeChestTime = loaded->freeChestTime.AddTicks(-closed.Ticks());
    storeModel = *loaded;
}

void StoreManager::CheckFreeRewardsAvailable() {
    const DateTime now = NowLocal();
    // Truncation makes a reward due up to a second early: 0.9 s left counts as 0.
    const auto due = [&now](const DateTime& deadline) { return std::trunc((deadline - now).TotalSeconds()) <= 0.0; };
    // The flag also limits the saves: this check runs every second but writes only when a reward
    // turns free.
    if (!storeModel.isCoinAvailable && due(storeModel.freeCoinsTime)) {
        storeModel.isCoinAvailable = true;
        SaveDataParams();
    }
    if (!storeModel.isChestAvailable && due(storeModel.freeChestTime)) {
        storeModel.isChestAvailable = true;
        SaveDataParams();
    }
}

void StoreManager::RefreshMarkers() {
    const struct {
        bool available;
        engine::Ref<engine::GameObject>& notify;
        engine::Ref<engine::GameObject>& marker;
    } rewards[] = {{storeModel.isCoinAvailable, CoinsNotify, CoinsAdsButton},
                   {storeModel.isChestAvailable, ChestNotify, ChestAdsButton}};
    // The notices are only switched on here; taking the reward switches them off. If a reward is
    // free while showad is false, its objects stay as they were.
    for (const auto& r : rewards) {
        if (!r.available) {
            Show(r.marker, false);
        } else if (AdsManager::showad) {
            Show(StoreNotify, true);
            Show(r.notify, true);
            Show(r.marker, true);
        }
    }
    if (CoinsTimer) CoinsTimer->text = TimerText(storeModel.freeCoinsTime, storeModel.isCoinAvailable);
    if (ChestTimer) ChestTimer->text = TimerText(storeModel.freeChestTime, storeModel.isChestAvailable);
}

engine::Routine StoreManager::EverySecond() {
    for (;;) {
        CheckFreeRewardsAvailable();
        RefreshMarkers();
        co_await engine::WaitForSeconds(1.0);
    }
}

std::string StoreManager::TimerText(const DateTime& deadline, bool available) const {
    if (available) return "Free!";
    // Rounded up, so the last part of a second still shows as 1, and held at zero once the
    // deadline is past. 3725.2 s left becomes 3726 and reads "1:02:06"; hours do not wrap at 24.
    const long long left = std::max(0LL, static_cast<long long>(std::ceil((deadline - NowLocal()).TotalSeconds())));
    return std::to_string(left / 3600) + ":" + TwoDigits(left / 60 % 60) + ":" + TwoDigits(left % 60);
}

bool StoreManager::IsLateGame() const {
    const GameStateController* state = GameStateController::instance.get();
    return state && state->gameStateModel.UnlockedRooms >= offers.lateGameRooms;
}

// The factor amounts to seconds of income: at 10 coins per second, 600 gives 6000 coins. Without a
// game state the result is zero, which CoinsButton refuses to sell.
CurrencyUnit StoreManager::Scaled(const EarlyLate& factor) const {
    const GameStateController* state = GameStateController::instance.get();
    CurrencyUnit amount = state ? state->GetEarningPerSecond() : CurrencyUnit::Zero();
    (void)amount.MultiplyCurrency(IsLateGame() ? factor.late : factor.early);
    return amount;
}

// The texts are a snapshot; a purchase calls Scaled again and goes by the earning at that moment.
// tags has six entries, so coinOffers must not grow past six without it.
void StoreManager::OnStoreClick() {
    const engine::Ref<engine::Text>* tags[] = {&CoinsTag1, &CoinsTag2, &CoinsTag3, &CoinsTag4, &CoinsTag5, &CoinsTag6};
    for (std::size_t i = 0; i < offers.coinOffers.size(); ++i) {
        if (*tags[i]) (*tags[i])->text = Scaled(offers.coinOffers[i].coins).ToDisplayString();
    }
    if (SilverChest) SilverChest->text = Scaled(offers.silverChestCoins).ToDisplayString();
}

void StoreManager::CoinsButton(int k) {
    if (k < 1 || k > StoreOffers::kCoinOffers) return;
    // While the first offer is free, its button takes no cash and gives no coins yet; those come
    // in CoinsButton1Completed.
    if (k == 1 && storeModel.isCoinAvailable) {
        if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->RequestVideo(RewardedAdsCall::Coins);
        return;
    }
    const CoinOffer& offer = offers.coinOffers[static_cast<std::size_t>(k - 1)];
    CurrencyUnit coins = Scaled(offer.coins);
    if (!AboveZero(coins)) {
        // Nothing earns yet: the offer would take cash for no coins.
        engine::log().Warning("Coin offer " + std::to_string(k) + " refused: it is worth no coins yet");
        return;
    }
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) return;
    if (wallet->GetCash() < offer.cash) {
        ShowNoCash();
        return;
    }
    wallet->AddCash(-offer.cash);
    wallet->AddCurrency(coins);
    Congratulate(coins);
    LogEvent(kCoinEvents[static_cast<std::size_t>(k - 1)]);
}

void StoreManager::SilverChestButton() {
    if (storeModel.isChestAvailable) {
        if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->RequestVideo(RewardedAdsCall::chests);
        return;
    }
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) return;
    const CurrencyUnit price = Scaled(offers.silverChestCoins);
    if (wallet->CompareCurrency(CurrencyUnit(price)) == CurrencyCompare::less) {
        if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->ShowNoCoinsPopup();
        return;
    }
    if (!wallet->SubtractCurrency(CurrencyUnit(price))) return;
    OpenChest(1);
    LogEvent(kChestEvents[0]);
}

// Callers must keep to tiers 2 to 4, since tier 1 is sold for coins and the tier is used as an
// index: tier 3 reads chestCash[1] and kChestEvents[2].
void StoreManager::CashChest(int tier) {
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) return;
    const int price = offers.chestCash[static_cast<std::size_t>(tier - 2)];
    if (wallet->GetCash() < price) {
        ShowNoCash();
        return;
    }
    wallet->AddCash(-price);
    OpenChest(tier);
    LogEvent(kChestEvents[static_cast<std::size_t>(tier - 1)]);
}

void StoreManager::CoinsButton1Completed() {
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->CloseVideoConfirmation();
    // The same factor on both sides makes the late-game switch irrelevant for the free coins.
    CurrencyUnit coins = Scaled(EarlyLate{offers.freeCoinsFactor, offers.freeCoinsFactor});
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->AddCurrency(coins);
    Show(StoreNotify, false);
    Show(CoinsNotify, false);
    storeModel.isCoinAvailable = false;
    // The new wait runs from the moment of taking, not from the old deadline, so time a free
    // reward lay unused is not made up.
    storeModel.freeCoinsTime = NowLocal().AddHours(offers.freeRewardHours);
    Congratulate(coins);
    LogEvent(AnalyticsEvents::FreeStoreCoins);
    // Taken is kept: a game killed before its next save must not give it again.
    SaveDataParams();
    // StoreNotify is shared by both free rewards: it was hidden above, and this call brings it
    // back if the chest is still free and showad is set.
    RefreshMarkers();
}

void StoreManager::RewardChestCompleted() {
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->CloseVideoConfirmation();
    Show(StoreNotify, false);
    Show(ChestNotify, false);
    // Flag and deadline change before the save below, so the stored record already says the chest
    // was taken.
    storeModel.isChestAvailable = false;
    storeModel.freeChestTime = NowLocal().AddHours(offers.freeRewardHours);
    OpenChest(1);
    LogEvent(AnalyticsEvents::FreeStoreChest);
    SaveDataParams();
    RefreshMarkers();
}

// Credits while it draws, so a missing container or display costs the player nothing. An unknown
// tier or a missing random source returns nullopt before anything is credited; a draw of 0 cash
// leaves no line.
std::optional<std::vector<ChestReward>> StoreManager::OpenChest(int chest) {
    if (chest < 1 || chest > StoreOffers::kChestTiers) {
        engine::log().Warning("No chest of tier " + std::to_string(chest) + " to open");
        return std::nullopt;
    }
    engine::Random* random = engine::services().random;
    if (!random) return std::nullopt;
    const ChestTier& tier = offers.chests[static_cast<std::size_t>(chest - 1)];
    std::vector<ChestReward> list;
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    WarehouseManager* warehouse = WarehouseManager::Instance.get();
    std::vector<std::string> names = warehouse ? warehouse->GetUnlockAnimals() : std::vector<std::string>{};

    const int cash = DrawCount(*random, tier.cash);
    if (cash > 0) {
        list.push_back({ChestRewards::Cash, static_cast<float>(cash)});
        if (wallet) wallet->AddCash(cash);
    }
    const float factor = random->Range(tier.coinFactor.min, tier.coinFactor.max);
    // The line carries the factor, not the coins. The display multiplies it by the earning at the
    // time it shows the line, so its figure can differ from the sum credited here.
    list.push_back({ChestRewards::Coins, factor});
    if (wallet) {
        const GameStateController* state = GameStateController::instance.get();
        CurrencyUnit coins = state ? state->GetEarningPerSecond() : CurrencyUnit::Zero();
        (void)coins.MultiplyCurrency(factor);
        wallet->AddCurrency(coins);
    }
    // names shrinks as picks are made but not below two, so later picks draw from the last two
    // again. With nothing unlocked the loop does not run.
    for (int pick = 0; pick < tier.animalPicks && !names.empty(); ++pick) {
        const int index = random->Range(0, static_cast<int>(names.size()));
        const int count = DrawCount(*random, tier.animalsPerPick);
        // A copy, because after the erase below a reference would no longer name the animal
        // picked.
        const std::string name = names[static_cast<std::size_t>(index)];
        // While three or more are unlocked a chest does not bring one kind twice.
        if (names.size() >= 3) names.erase(names.begin() + index);
        // warehouse cannot be null here: without one, names is empty and the loop body is not
        // reached.
        const int before = warehouse->GetAnimalCount(name);
        warehouse->AddFreeAnimals(name, count);
        // The line says what went into the stock, which its capacity may have cut short.
        const int added = std::max(0, warehouse->GetAnimalCount(name) - before);
        ChestRewards kind = ChestRewards::Coins;
        // The animals are already in the stock at this point; only their line is dropped.
        if (!ChestRewardsOfName(name, kind)) {
            engine::log().Warning("Chest animal " + name + " has no reward kind; its line is left out");
            continue;
        }
        list.push_back({kind, static_cast<float>(added)});
    }

    if (ChestContainer) {
        if (engine::Image* backdrop = ChestContainer->GetComponent<engine::Image>()) backdrop->SetEnabled(true);
        const std::size_t t = static_cast<std::size_t>(chest - 1);
        if (t < Chests.size() && Chests[t].build) {
            engine::GameObject* display = Instantiate(Chests[t], ChestContainer.get());
            if (auto* shower = display ? display->GetComponent<ChestRewardShower>() : nullptr) {
                // The routine runs on the store and gets its own copy of the list, because it goes
                // on for seconds after this method has returned.
                StartCoroutine(shower->ShowRewards(list));
            }
        }
    }
    // Counts each opened chest, whatever paid for it and whether or not it could be displayed.
    if (AchievementsManager* achievements = AchievementsManager::Instance.get()) {
        achievements->UpdateAchievementsProgress("Treasurer", 1);
    }
    return list;
}

void StoreEnabler::OnEnable() {
    // Works the coin texts out anew whenever this object is enabled, since the earning may have
    // changed.
    if (storeManager) storeManager->OnStoreClick();
}

}  // namespace brindlewick
