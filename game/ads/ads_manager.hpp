#pragma once
// The rewarded-video gateway and the analytics sink. One instance for the whole run: the first
// wins, a later one hands its watch-video buttons to it and removes itself, and the winner's
// object is kept across scene loads.
//
// Analytics: AddEvent logs one event by name (an AnalyticsEvents value's name, or one of the
// fixed names "TutorialCompleted" and "Test_SuccessFul") to the installed analytics sink,
// engine::services().analytics: the game writes "analytics.log" in its data folder.
//
// How a feature asks for a video (the request protocol):
//   1. AdsManager::instance->RewardedOfCalled = <its purpose>;   (skip when no instance)
//   2. show DialogPanelHandler::instance->WatchAdsPopup;
//   3. the popup's accept button calls DialogPanelHandler::YesForVideoAds, which runs
//      AdsShower::Instance->ShowRewardedvideo(): the networks in AdsProrities order, the first
//      with a video ready plays it on the sponsor break.
// Nothing else is prepared and no availability check comes first. A video grants only when its
// network reports a completed view of a show the walk started, and only once: the first such
// report calls RewardedVideoSuccessful, which takes the pending purpose (setting it back to
// none) and calls that purpose's completion. Incomplete views, second reports and reports of
// no show of ours grant nothing. A new request simply overwrites the purpose.
//
// The completion of each purpose, reached through the shared instances and skipped when absent:
//   upgrades        DialogPanelHandler::instance->OnUpgradingAdCompleted()
//   Truck           UnitController::instance->deliveryManager->VideoForTruckCompleted()
//   powerups        DialogPanelHandler::instance->OnPowerupAdCompleted()
//   OfflineEarning  GameStateController::instance->OnEarningDoubled()
//   CoinsPopup      DialogPanelHandler::instance->VideoForCoinsCompleted()
//   CashPopup       DialogPanelHandler::instance->VideoForCashCompleted()
//   chests          StoreManager::Instance->RewardChestCompleted()
//   Coins           StoreManager::Instance->CoinsButton1Completed()
//
// Remote switches (GetDeepLink, started when the scene starts): videos are on when
// AdsEnabledlink is empty, or when its answer is a number not below buildNo; then the priority
// text and network 1's ad unit come from their own answers, each kept as built in when its
// answer is unusable (an unusable priority text keeps AdsProrities; a failed fetch of it gives
// "12345"). Answers arrive on the main thread; nothing waits for them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

namespace ads {
struct AdRequest;
class RewardBasedVideoAd;
class ZoneAd;
class RewardedVideoNetwork;
class PlacementService;
class LocationCache;
class ZoneService;
class PlacementPlayer;
enum class ShowResult;
}  // namespace ads

// Events are logged under the value's name; the numbers are not stored anywhere.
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
    FreeStoreCoins,
    TruckReturnAd,
    FreeCash,
    FreeCoins,
    FreeStoreCash,
    FreeStoreChest,
    SilverChest,
    GoldChest,
    DiamondChest,
    PlatiniumChest,
    BellEnableAd,
    BellEnableCash,
    DoublerEnableAd,
    DoublerEnableCash,
    CoinsPack1,
    CoinsPack2,
    CoinsPack3,
    CoinsPack4,
    CoinsPack5,
    CoinsPack6,
    GameOpen,
    RateUs,
    ResetGame,
    QuitGame,
    AchievementCollect,
    DailyRewardCollect,
    ManagerUpgradeComplete,
    VetUpgradeComplete,
    DeliveryUpgradeComplete,
    FoodUpgradeComplete,
    FieldUnlock,
    FieldUpgrade,
    DoubleOfflineEarning,
};
// The value's name ("ManagerUpgradeAd"); "?" for a number outside the list.
const char* AnalyticsEventName(AnalyticsEvents analyticsEvent);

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
const char* RewardedAdsCallName(RewardedAdsCall purpose);

// The phone platforms the network identifiers are kept for; the desktop runs with the
// Android ones.
enum class AdPlatform { Android, Ios, Desktop };
inline constexpr AdPlatform kAdPlatform = AdPlatform::Desktop;
const std::string& AppIdForPlatform(AdPlatform platform, const std::string& androidAppID, const std::string& iosAppID);

class AdsManager : public engine::Component {
public:
    static inline engine::SharedInstance<AdsManager> instance;
    // The remote switch that enables videos; none is offered while it is off.
    static inline bool showad = false;
    static constexpr std::string_view kFallbackPriorities = "12345";
    static constexpr std::string_view kEmulatorTestDevice = "EMULATOR";

    // The pending purpose, written by a requester just before it opens the confirmation.
    RewardedAdsCall RewardedOfCalled = RewardedAdsCall::none;

    // Settings (data/remote.json).
    std::string AdsEnabledlink;    // the video switch's address; empty: no web calls, videos on
    std::string RewardedLink;      // network 1's ad unit: its address, or the unit itself when AdsEnabledlink is empty
    std::string AdsProritiesLink;  // the priority text's address
    std::string androidRewarded;   // network 1's ad unit in use
    std::string androidAppID, iosAppID;
    std::string appID;             // network 5's application identifier in use
    std::string placementID;       // network 5's placement
    std::string zoneAppID, zoneID; // network 4's application and its one zone
    std::string placementGameID;   // network 2's game
    std::string testDeviceID;      // registered with network 1 in developer builds only
    int buildNo = 0;

    std::vector<int> AdsProrities;                     // network numbers, in the order tried
    std::vector<engine::Ref<engine::GameObject>> buttons;  // watch-video buttons, shown and hidden together
    std::shared_ptr<ads::RewardBasedVideoAd> rewardBasedVideo;  // network 1's current object
    std::shared_ptr<ads::ZoneAd> _ad;                           // network 4's delivered ad

    AdsManager();
    ~AdsManager() override;

    virtual void AddEvent(AnalyticsEvents analyticsEvent);
    void AddEvent(std::string_view Data);

    // Takes the pending purpose and calls its completion (see above). Networks' reports reach it
    // through VideoReported only.
    void RewardedVideoSuccessful();
    // A network's report on the view it showed: `completedView` for a watched-through video.
    void VideoReported(int network, bool completedView);

    // The networks' show operations, as the priority walk uses them. Each records the show so
    // that its report can grant.
    bool ShowRewardBasedVideo();  // 1: false (and a new load) when not loaded
    void ShowRewardedAd();        // 2: the placement "rewardedVideo"
    void HandleShowResult(ads::ShowResult result);
    bool ShowCachedVideo();       // 3: false (and a cache request) when none is cached
    bool ShowZoneAd();            // 4: false without a delivered ad
    bool ShowPlacementAd();       // 5: false when the placement has no ad

    // Rebuilds AdsProrities: a digit gives its value, any other character its position.
    void CalculateAdsProrities(std::string_view text);
    void DisableBtns();
    void EnableBtns();
    // Network 1: a new rewarded-video object for androidRewarded, its handlers, its load.
    void RequestRewardBasedVideo();
    engine::Routine GetDeepLink();

    // The stand-in networks (tests set their behaviour).
    ads::RewardedVideoNetwork& network1();
    ads::PlacementService& network2();
    ads::LocationCache& network3();
    ads::ZoneService& network4();
    ads::PlacementPlayer& network5();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Networks;
    struct Show {
        int network = 0;
        bool open = false;
        bool granted = false;
    };
    void Begin(int network) { show_ = {network, true, false}; }
    void SetButtons(bool shown);
    void AdoptButtons(const std::vector<engine::Ref<engine::GameObject>>& more);
    void RequestZoneAd(const std::string& zone);
    // Network 1's test devices (game/shell/developer_tools.cpp): none in a release build.
    void AddTestDevices(ads::AdRequest& request) const;

    std::unique_ptr<Networks> networks_;
    Show show_;
    std::optional<bool> buttonsShown_;  // what the switch decided, for buttons adopted later
};

// Logs through the scene's ads manager; a scene without one (tests, tools) logs nothing.
void LogEvent(AnalyticsEvents analyticsEvent);

}  // namespace brindlewick
