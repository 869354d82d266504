#pragma once
// The store: coins for cash, chests of random rewards, and two free rewards by video every
// `offers.freeRewardHours` (wall clock): a coin bundle and a silver chest. Coin amounts and the
// silver chest's coin price are factors of the earning per second, early or late in the game.
//
// Record: StoreModel under `id` (none read or written when empty; `resetData` starts fresh). A
// new store starts both free rewards waiting, a full period out. At start the pending deadlines
// move earlier by the time the game was closed (counted on top of the real time that passed).
// Saved at start, when a free reward becomes available, after each completion, on pause and at
// quit; a stored deadline past a full period ahead, or a close time after now, is clamped (one
// log line each). The once-a-second routine (the free-reward check, badges and markers, the
// timers) starts at the end of the start.
//
// Purchases compare a copy first and charge only when the thing can be given: a coin offer
// worth nothing is refused before any cash is taken. Chest contents come from the engine's
// random service; they are credited at once (cash, coins, animals into the warehouse, each line
// the amount actually added) and the list is handed to the chest's display, run by the store.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/shared_instance.hpp"
#include "engine/world.hpp"
#include "game/core/currency_unit.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/save/records.hpp"
#include "game/rewards/chest_reward.hpp"
#include "game/rewards/store_offers.hpp"

namespace engine {
class LayoutGroup;
class Text;
}  // namespace engine

namespace brindlewick {

class StoreManager : public IdHolder, public ISave {
public:
    static inline engine::SharedInstance<StoreManager> Instance;

    StoreModel storeModel;
    engine::Ref<engine::Text> CoinsTag1, CoinsTag2, CoinsTag3, CoinsTag4, CoinsTag5, CoinsTag6;
    engine::Ref<engine::Text> SilverChest;
    std::vector<engine::Template> Chests;  // tiers 1 to 4, each with a ChestRewardShower
    engine::Ref<engine::GameObject> ChestContainer;  // its image is the displays' backdrop
    engine::Ref<engine::GameObject> ChestAdsButton, CoinsAdsButton;
    engine::Ref<engine::GameObject> StoreNotify, CoinsNotify, ChestNotify;
    engine::Ref<engine::LayoutGroup> verticalLayoutGroup;
    bool resetData = false;

    StoreOffers offers;
    // The time left to each free reward, or "Free!" once it is available (refreshed each second).
    engine::Ref<engine::Text> CoinsTimer, ChestTimer;

    void CoinsButton1() { CoinsButton(1); }
    void CoinsButton2() { CoinsButton(2); }
    void CoinsButton3() { CoinsButton(3); }
    void CoinsButton4() { CoinsButton(4); }
    void CoinsButton5() { CoinsButton(5); }
    void CoinsButton6() { CoinsButton(6); }
    // Offer `k` (1 to 6); offer 1 asks for a video while the free coins are available.
    void CoinsButton(int k);
    void SilverChestButton();
    void GoldenChestButton() { CashChest(2); }
    void PlatinumChestButton() { CashChest(3); }
    void DiamondChestButton() { CashChest(4); }

    void CoinsButton1Completed();
    void RewardChestCompleted();

    // Draws, credits and shows a chest of tier 1 (silver) to 4 (diamond); the list, or nothing
    // for a tier outside 1..4. Virtual so tests can stand in for the store.
    virtual std::optional<std::vector<ChestReward>> OpenChest(int chest);
    void OnStoreClick();
    void CheckFreeRewardsAvailable();

    std::optional<StoreModel> LoadDataParams();
    void SaveDataParams() override;
    void GetDataParams() override;

    // The coins of a factor (early or late by the rooms unlocked) of the earning per second now.
    CurrencyUnit Scaled(const EarlyLate& factor) const;
    bool IsLateGame() const;
    // "h:mm:ss" left until `deadline`, or "Free!" when `available`.
    std::string TimerText(const DateTime& deadline, bool available) const;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine EverySecond();
    void RefreshMarkers();
    void CashChest(int tier);
    void MendLoaded(StoreModel& m, const DateTime& now) const;
};

// Shown when the store screen is: refreshes the store's price labels.
class StoreEnabler : public engine::Component {
public:
    engine::Ref<StoreManager> storeManager;

protected:
    void OnEnable() override;
};

}  // namespace brindlewick
