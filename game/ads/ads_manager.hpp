#pragma once
// The analytics sink and the rewarded-video purpose as the rest of the game reaches them:
// events logged by name, and a requester records why it wants a video before it opens the
// confirmation popup. The first instance wins; a later one removes itself. Abstract until the
// ad gateway is built on it.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

// Events are logged under the value's name; the numbers are not stored anywhere. The values
// keep the order of the game's full list, whose other members come with their callers.
enum class AnalyticsEvents : std::int32_t {
    ManagerUpgradeAd,
    ManagerUpgradeCash,
    VetUpgradeAd,
    VetUpgradeCash,
    DeliveryUpgradeAd,
    DeliveryUpgradeCash,
    FoodUpgradeAd,
    FoodUpgradeCash,
    UnitUnlock,
    MapOpen,
    WarehouseOpen,
    WarehouseAnimalBuy,
    TruckReturnAd,
    FreeCash,
    FreeCoins,
    BellEnableAd,
    BellEnableCash,
    DoublerEnableAd,
    ManagerUpgradeComplete,
    VetUpgradeComplete,
    DeliveryUpgradeComplete,
    FoodUpgradeComplete,
    FieldUnlock,
    FieldUpgrade,
    DoubleOfflineEarning,
};

// Why a rewarded video is wanted; each names the completion a watched video calls.
enum class RewardedAdsCall : std::int32_t {
    none = 0,
    powerups = 1,
    upgrades = 2,
    chests = 3,
    OfflineEarning = 4,
    Coins = 5,
    CoinsPopup = 6,
    CashPopup = 7,
    Truck = 8,
};

class AdsManager : public engine::Component {
public:
    static inline engine::SharedInstance<AdsManager> instance;
    // The remote switch that enables videos; none is offered while it is off.
    static inline bool showad = false;

    // The pending purpose, written by a requester just before it opens the confirmation.
    RewardedAdsCall RewardedOfCalled = RewardedAdsCall::none;

    virtual void AddEvent(AnalyticsEvents analyticsEvent) = 0;

protected:
    void Awake() override { instance.Register(*this, engine::SharedPolicy::FirstWins); }
};

}  // namespace brindlewick
