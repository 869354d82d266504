/*
 * Runs the rewarded-video side of the game: decides whether videos are offered, shows one on
 * request, and turns a completed view into a grant. Awake and Start set up the five networks and
 * their handlers, Update drives their clocks, and GetDeepLink fetches the on/off switch, the
 * priorities and network 1's ad unit. Each show method calls Begin before the network's own show;
 * the report comes back to VideoReported, which checks it against show_ and passes a completed one
 * to RewardedVideoSuccessful. That spends RewardedOfCalled, so the purpose must be set by the time
 * the report arrives.
 */
#include "game/ads/ads_manager.hpp"

#include <iterator>
#include <utility>

#include "engine/game_object.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/services.hpp"
#include "engine/platform/web_loader.hpp"
#include "engine/world.hpp"
#include "game/ads/ad_networks.hpp"
#include "game/ads/remote_answers.hpp"
#include "game/ads/sponsor_break.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/rewards/store_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {

namespace {

constexpr const char* kEventNames[] = {
    "ManagerUpgradeAd", "ManagerUpgradeCash", "VetUpgradeAd", "VetUpgradeCash", "DeliveryUpgradeAd",
    "DeliveryUpgradeCash", "FoodUpgradeAd", "FoodUpgradeCash", "UnitUnlock", "MapOpen", "WarehouseOpen",
    "WarehouseAnimalBuy", "FreeStoreCoins", "TruckReturnAd", "FreeCash", "FreeCoins", "FreeStoreCash",
    "FreeStoreChest", "SilverChest", "GoldChest", "DiamondChest", "PlatiniumChest", "BellEnableAd",
    "BellEnableCash", "DoublerEnableAd", "DoublerEnableCash", "CoinsPack1", "CoinsPack2", "CoinsPack3",
    "CoinsPack4", "CoinsPack5", "CoinsPack6", "GameOpen", "RateUs", "ResetGame", "QuitGame",
    "AchievementCollect", "DailyRewardCollect", "ManagerUpgradeComplete", "VetUpgradeComplete",
    "DeliveryUpgradeComplete", "FoodUpgradeComplete", "FieldUnlock", "FieldUpgrade", "DoubleOfflineEarning",
};
// The table is indexed by the enum value, so its order must follow the enum. This check catches a
// missing or extra name but not two swapped ones. With 45 names, DoubleOfflineEarning must have
// the value 44.
static_assert(std::size(kEventNames) == static_cast<std::size_t>(AnalyticsEvents::DoubleOfflineEarning) + 1);

ads::VideoPlayer* CurrentPlayer() { return SponsorBreak::Instance.get(); }

// Without a web loader the caller gets a request that has already finished as failed, so
// GetDeepLink handles it on the same path as a failed fetch.
std::shared_ptr<const engine::WebRequest> Fetch(const std::string& address) {
    if (engine::WebLoader* web = engine::services().web) return web->Get(address);
    auto none = std::make_shared<engine::WebRequest>(address);
    none->Finish({engine::WebOutcome::Failed, {}, "no web loader"});
    return none;
}

std::string Why(const engine::WebAnswer& a) { return std::string(engine::WebOutcomeName(a.outcome)) + ": " + a.message; }

}  // namespace

const char* AnalyticsEventName(AnalyticsEvents analyticsEvent) {
    const auto i = static_cast<std::size_t>(analyticsEvent);
    return i < std::size(kEventNames) ? kEventNames[i] : "?";
}

const char* RewardedAdsCallName(RewardedAdsCall purpose) {
    switch (purpose) {
        case RewardedAdsCall::none: return "none";
        case RewardedAdsCall::powerups: return "powerups";
        case RewardedAdsCall::upgrades: return "upgrades";
        case RewardedAdsCall::chests: return "chests";
        case RewardedAdsCall::OfflineEarning: return "OfflineEarning";
        case RewardedAdsCall::Coins: return "Coins";
        case RewardedAdsCall::CoinsPopup: return "CoinsPopup";
        case RewardedAdsCall::CashPopup: return "CashPopup";
        case RewardedAdsCall::Truck: return "Truck";
    }
    return "?";
}

// Returns a reference to one of the arguments, so the strings passed must outlive its use. A
// platform other than Ios takes the Android identifier.
const std::string& AppIdForPlatform(AdPlatform platform, const std::string& androidAppID, const std::string& iosAppID) {
    return platform == AdPlatform::Ios ? iosAppID : androidAppID;
}

// Each network gets the function CurrentPlayer rather than a player, so SponsorBreak::Instance is
// looked up at each show: a break that appears later is found, and a missing one makes the play
// fail.
struct AdsManager::Networks {
    ads::RewardedVideoNetwork n1{CurrentPlayer};
    ads::PlacementService n2{CurrentPlayer};
    ads::LocationCache n3{CurrentPlayer};
    ads::ZoneService n4{CurrentPlayer};
    ads::PlacementPlayer n5{CurrentPlayer};
};

AdsManager::AdsManager() : networks_(std::make_unique<Networks>()) {}
// Defined here, where Networks is a complete type, as unique_ptr needs that to delete it.
AdsManager::~AdsManager() = default;

ads::RewardedVideoNetwork& AdsManager::network1() { return networks_->n1; }
ads::PlacementService& AdsManager::network2() { return networks_->n2; }
ads::LocationCache& AdsManager::network3() { return networks_->n3; }
ads::ZoneService& AdsManager::network4() { return networks_->n4; }
ads::PlacementPlayer& AdsManager::network5() { return networks_->n5; }

void AdsManager::AddEvent(AnalyticsEvents analyticsEvent) { AddEvent(std::string_view(AnalyticsEventName(analyticsEvent))); }

void AdsManager::AddEvent(std::string_view Data) {
    if (engine::Analytics* sink = engine::services().analytics) sink->LogEvent(Data);
}

void LogEvent(AnalyticsEvents analyticsEvent) {
    if (AdsManager* ads = AdsManager::instance.get()) ads->AddEvent(analyticsEvent);
}

void AdsManager::Awake() {
    // A later gateway (a scene built again) hands its scene's buttons to the one kept.
    if (AdsManager* kept = instance.get(); kept && kept != this) kept->AdoptButtons(buttons);
    if (!instance.Register(*this, engine::SharedPolicy::FirstWins)) return;
    world().KeepAcrossSceneLoads(gameObject());

    Networks& n = *networks_;
    n.n4.Configure(zoneAppID, {zoneID});
    appID = AppIdForPlatform(kAdPlatform, androidAppID, iosAppID);
    // The initialized event waits for the network's next tick, which Update gives after Start has
    // run, so the handler assigned in Start still receives it.
    n.n5.Initialize(appID);
    n.n2.Initialize(placementGameID);

    // Networks 3 and 4 report their views to the same checks as the others.
    n.n3.didCompleteRewardedVideo = [this](const std::string&, int) { VideoReported(3, true); };
    // Closing says nothing of the view: its completion may still come after it.
    n.n3.didDismissRewardedVideo = [](const std::string& location) {
        engine::log().Message("Rewarded video dismissed at " + location);
    };
    n.n3.didFailToLoadRewardedVideo = [](const std::string& location, const std::string& error) {
        engine::log().Message("Rewarded video did not cache at " + location + ": " + error);
    };
    n.n4.OnReward = [this](const std::string& zone, bool success, const std::string& name, int amount) {
        engine::log().Message("Zone " + zone + " reward " + name + " x" + std::to_string(amount) +
                              (success ? ", granted" : ", not granted"));
        VideoReported(4, success);
    };
}

void AdsManager::Start() {
    StartCoroutine(GetDeepLink());
    Networks& n = *networks_;
    n.n3.CacheRewardedVideo(ads::LocationCache::kDefaultLocation);

    n.n4.OnRequestInterstitial = [this](const std::shared_ptr<ads::ZoneAd>& ad) { _ad = ad; };
    n.n4.OnExpiring = [this](const std::shared_ptr<ads::ZoneAd>& ad) {
        // The ad that expires need not be the one held, so _ad is cleared only on a match; a
        // replacement is requested either way.
        if (_ad == ad) _ad.reset();
        RequestZoneAd(ad->zoneId());
    };
    n.n4.OnRequestInterstitialFailed = [](const std::string& zone) {
        engine::log().Message("No ad delivered for zone " + zone);
    };
    // A shown ad is used up: the next one is asked for as soon as it closes.
    n.n4.OnClosed = [this](const std::string& zone) { RequestZoneAd(zone); };
    RequestZoneAd(zoneID);

    n.n5.Load(placementID);
    n.n5.OnAdStart = [](const std::string& placement) {
        engine::log().Message("Ad " + placement + " is starting!  Pause your game  animation or sound here.");
    };
    n.n5.OnAdFinished = [this](const std::string& placement, bool clicked, bool completed) {
        engine::log().Message("Ad finished - placementID " + placement + ", was call to action clicked:" +
                              (clicked ? "True" : "False") + ", is completed view:" + (completed ? "True" : "False"));
        VideoReported(5, completed);
    };
    n.n5.OnPlayableChanged = [](const std::string& placement, bool playable) {
        engine::log().Message("Ad's playable state has been changed! placementID " + placement + ". Now: " +
                              (playable ? "True" : "False"));
    };
    n.n5.OnInitialized = [] { engine::log().Message("SDK initialized"); };
}

void AdsManager::RequestZoneAd(const std::string& zone) {
    // A popup before and after the ad, as every zone request asks.
    networks_->n4.RequestInterstitial(zone, ads::ZoneAdOptions{true, true});
}

void AdsManager::Update() {
    // Real time is used so that loads and expiries go on while the time scale is 0 and game time
    // stands still.
    const double dt = time().unscaledDeltaTime;
    Networks& n = *networks_;
    n.n1.core.Tick(dt);
    n.n2.core.Tick(dt);
    n.n3.core.Tick(dt);
    n.n4.core.Tick(dt);
    n.n5.core.Tick(dt);
}

void AdsManager::OnApplicationPause(bool paused) { networks_->n5.SetPaused(paused); }

void AdsManager::RequestRewardBasedVideo() {
    // A new object is made for each load. Replacing the pointer can free the old one: a load still
    // waiting on it then does nothing, and a video it is playing has its own copies of the reward
    // and close handlers.
    rewardBasedVideo = networks_->n1.CreateRewardedVideo();
    ads::RewardBasedVideoAd& ad = *rewardBasedVideo;
    ad.OnAdLoaded = [] { engine::log().Message("HandleRewardBasedVideoLoaded event received"); };
    ad.OnAdFailedToLoad = [](const std::string& message) {
        engine::log().Message("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    };
    ad.OnAdOpening = [] { engine::log().Message("HandleRewardBasedVideoOpened event received"); };
    ad.OnAdClosed = [] { engine::log().Message("HandleRewardBasedVideoClosed event received"); };
    ad.OnAdRewarded = [this] { VideoReported(1, true); };
    ad.OnAdLeavingApplication = [] { engine::log().Message("HandleRewardBasedVideoLeftApplication event received"); };

    ads::AdRequest request;
    request.keywords = {"game"};
    request.gender = "male";
    request.birthday = "1985-01-01";
    request.tagForChildDirectedTreatment = false;
    request.extras = {{"color_bg", "9B30FF"}};
    AddTestDevices(request);
    ad.LoadAd(request, androidRewarded);
}

// Decides whether a report earns a reward. show_ names the network whose video is awaited, so a
// report from another one is ignored. An incomplete view closes the show without a grant; a
// complete one sets granted but leaves the show open, which lets a repeat be told apart from a
// stray report. If network 4 reports the same complete view twice, the first call grants and the
// second stops at the granted test.
void AdsManager::VideoReported(int network, bool completedView) {
    if (!show_.open || show_.network != network) {
        engine::log().Message("Network " + std::to_string(network) + " reported a view of no video of ours: ignored");
        return;
    }
    if (!completedView) {
        show_.open = false;
        engine::log().Message("Network " + std::to_string(network) + " reported an incomplete view: no reward");
        return;
    }
    if (show_.granted) {
        engine::log().Message("Network " + std::to_string(network) + " reported the same view again: granted once");
        return;
    }
    // Set before the grant, so that a report arriving while the reward is being paid out counts as
    // a repeat.
    show_.granted = true;
    RewardedVideoSuccessful();
}

void AdsManager::RewardedVideoSuccessful() {
    // Taken first: one request, one grant, whatever the completion or a network does next.
    const RewardedAdsCall purpose = std::exchange(RewardedOfCalled, RewardedAdsCall::none);
    // The request is already cleared here, so it is spent even if the object that would pay the
    // reward is absent.
    switch (purpose) {
        case RewardedAdsCall::none:
            return;
        case RewardedAdsCall::upgrades:
            if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->OnUpgradingAdCompleted();
            return;
        case RewardedAdsCall::Truck:
            if (UnitController* unit = UnitController::instance.get()) {
                if (DeliveryManager* truck = unit->deliveryManager.get()) truck->VideoForTruckCompleted();
            }
            return;
        case RewardedAdsCall::powerups:
            if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->OnPowerupAdCompleted();
            return;
        case RewardedAdsCall::OfflineEarning:
            if (GameStateController* state = GameStateController::instance.get()) state->OnEarningDoubled();
            return;
        case RewardedAdsCall::CoinsPopup:
            if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->VideoForCoinsCompleted();
            return;
        case RewardedAdsCall::CashPopup:
            if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->VideoForCashCompleted();
            return;
        case RewardedAdsCall::chests:
            if (StoreManager* store = StoreManager::Instance.get()) store->RewardChestCompleted();
            return;
        case RewardedAdsCall::Coins:
            if (StoreManager* store = StoreManager::Instance.get()) store->CoinsButton1Completed();
            return;
    }
}

bool AdsManager::ShowRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        // Begin comes before Show so that show_ is ready whenever the report arrives. If no video
        // starts, show_.open is cleared again and a later report is ignored.
        Begin(1);
        if (rewardBasedVideo->Show()) {
            // Replaces rewardBasedVideo while its video is still playing; Show has copied the
            // handlers, so the reward still reaches VideoReported.
            RequestRewardBasedVideo();
            return true;
        }
        show_.open = false;
    }
    engine::log().Message("rewarded video is not ready yet");
    RequestRewardBasedVideo();
    return false;
}

// There is no return value: a placement that is not ready reports Failed before the network's Show
// returns, so Begin has to run first.
void AdsManager::ShowRewardedAd() {
    Begin(2);
    networks_->n2.Show(ads::PlacementService::kPlacement, [this](ads::ShowResult result) { HandleShowResult(result); });
}

void AdsManager::HandleShowResult(ads::ShowResult result) {
    switch (result) {
        case ads::ShowResult::Failed:
            engine::log().Error("The ad failed to be shown.");
            VideoReported(2, false);
            return;
        case ads::ShowResult::Skipped:
            engine::log().Warning("The ad was skipped before reaching the end.");
            VideoReported(2, false);
            return;
        case ads::ShowResult::Finished:
            engine::log().Message("The ad was successfully shown.");
            VideoReported(2, true);
            return;
    }
}

bool AdsManager::ShowCachedVideo() {
    ads::LocationCache& cache = networks_->n3;
    if (cache.HasRewardedVideo(ads::LocationCache::kDefaultLocation)) {
        Begin(3);
        if (cache.ShowRewardedVideo(ads::LocationCache::kDefaultLocation)) return true;
        show_.open = false;
    }
    cache.CacheRewardedVideo(ads::LocationCache::kDefaultLocation);
    return false;
}

bool AdsManager::ShowZoneAd() {
    if (!_ad) return false;
    // Moved out of _ad before the show, so the member is free for the next delivered ad and this
    // one cannot be picked again. The local pointer keeps it alive during Show.
    const std::shared_ptr<ads::ZoneAd> ad = std::exchange(_ad, nullptr);
    Begin(4);
    if (ad->Show()) return true;
    show_.open = false;
    RequestZoneAd(ad->zoneId());
    return false;
}

bool AdsManager::ShowPlacementAd() {
    ads::PlacementPlayer& player = networks_->n5;
    // No reload is requested here or after a play: the player fills the placement again itself
    // when its video closes.
    if (!player.IsAdAvailable(placementID)) return false;
    Begin(5);
    if (player.Play(placementID)) return true;
    show_.open = false;
    return false;
}

// Turns the text into one entry per character: a digit gives its value, another character gives
// its own position. "2x1" becomes 2, 1, 1, as 'x' stands at index 1. The old list is dropped
// first, so empty text leaves it empty.
void AdsManager::CalculateAdsProrities(std::string_view text) {
    AdsProrities.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        AdsProrities.push_back(c >= '0' && c <= '9' ? c - '0' : static_cast<int>(i));
    }
}

void AdsManager::SetButtons(bool shown) {
    // The state is remembered so that AdoptButtons can apply it to the buttons of a scene loaded
    // later.
    buttonsShown_ = shown;
    for (const engine::Ref<engine::GameObject>& b : buttons) {
        if (b) b->SetActive(shown);
    }
}

void AdsManager::DisableBtns() { SetButtons(false); }
void AdsManager::EnableBtns() { SetButtons(true); }

void AdsManager::AdoptButtons(const std::vector<engine::Ref<engine::GameObject>>& more) {
    // References to destroyed buttons of earlier scenes are dropped here, so the list does not
    // grow with each load.
    std::erase_if(buttons, [](const engine::Ref<engine::GameObject>& b) { return !b; });
    for (const engine::Ref<engine::GameObject>& b : more) {
        if (!b) continue;
        buttons.push_back(b);
        // Until SetButtons has run, buttonsShown_ is empty and the new buttons stay as their scene
        // set them.
        if (buttonsShown_) b->SetActive(*buttonsShown_);
    }
}

// Waits for up to three answers in turn: the switch, the priorities and network 1's ad unit. It
// can end early: no switch address skips the web, a blank switch answer or a build number above
// the published one turns videos off, and an unreadable switch leaves the state as it was. Network
// 1's video is requested only once its ad unit is settled, because the request reads
// androidRewarded at that moment.
engine::Routine AdsManager::GetDeepLink() {
    if (AdsEnabledlink.empty()) {
        showad = true;
        // With no switch address, RewardedLink is taken as the ad unit identifier itself; further
        // down it is an address to fetch.
        if (const std::optional<std::string> unit = ParseIdentifier(RewardedLink)) {
            androidRewarded = *unit;
        } else if (!RewardedLink.empty()) {
            engine::log().Warning("Network 1's ad unit " + ShortForLog(RewardedLink) + " is not an identifier; " +
                                  ShortForLog(androidRewarded) + " is kept");
        }
        RequestRewardBasedVideo();
        engine::log().Message("webcalls skipped");
        EnableBtns();
        co_return;
    }

    const std::shared_ptr<const engine::WebRequest> enabled = Fetch(AdsEnabledlink);
    // Each wait's condition owns nothing: the routine's frame keeps the request, and GCC 12
    // destroys a co_await's temporaries twice when a routine is stopped while it waits.
    if (!enabled->done()) co_await engine::WaitUntil([r = enabled.get()] { return r->done(); });
    // The reference stays valid over the later waits because `enabled` lives in the routine's
    // frame; the final log line reads it again.
    const engine::WebAnswer& answer = enabled->answer();
    // A blank answer is tested before the number is parsed, as it means off, whereas other text
    // without a number changes nothing.
    if (answer.ok() && TrimWhiteSpace(answer.text).empty()) {
        showad = false;
        engine::log().Warning("Ad Found true " + ShortForLog(answer.text));
        DisableBtns();
        co_return;
    }
    const std::optional<int> published = answer.ok() ? ParseSwitchNumber(answer.text) : std::nullopt;
    if (!published) {
        engine::log().Error("The video switch gave no number (" +
                            (answer.ok() ? "the answer " + ShortForLog(answer.text) : Why(answer)) + "); videos stay " +
                            (showad ? "on" : "off"));
        co_return;
    }
    // The published number is the highest build that shows videos: with 12 published, build 12
    // goes on and build 13 turns them off.
    if (buildNo > *published) {
        showad = false;
        DisableBtns();
        co_return;
    }
    showad = true;

    const std::shared_ptr<const engine::WebRequest> priorities = Fetch(AdsProritiesLink);
    if (!priorities->done()) co_await engine::WaitUntil([r = priorities.get()] { return r->done(); });
    const engine::WebAnswer& order = priorities->answer();
    // A failed fetch installs the fallback order, whereas an answer that cannot be parsed keeps
    // the list already in force.
    if (!order.ok()) {
        engine::log().Error("Video priorities not fetched (" + Why(order) + "): " + std::string(kFallbackPriorities));
        CalculateAdsProrities(kFallbackPriorities);
    } else if (const std::optional<std::string> text = ParsePriorityText(order.text)) {
        engine::log().Error("Video priorities " + ShortForLog(*text));
        CalculateAdsProrities(*text);
    } else {
        engine::log().Error("Video priorities " + ShortForLog(order.text) + " are not network digits; the built-in order is kept");
    }

    const std::shared_ptr<const engine::WebRequest> unit = Fetch(RewardedLink);
    if (!unit->done()) co_await engine::WaitUntil([r = unit.get()] { return r->done(); });
    const engine::WebAnswer& unitAnswer = unit->answer();
    const std::optional<std::string> id = unitAnswer.ok() ? ParseIdentifier(unitAnswer.text) : std::nullopt;
    if (id) {
        androidRewarded = *id;
    } else {
        engine::log().Warning("Network 1's ad unit not usable (" +
                              (unitAnswer.ok() ? "the answer " + ShortForLog(unitAnswer.text) : Why(unitAnswer)) + "); " +
                              ShortForLog(androidRewarded) + " is kept");
    }
    RequestRewardBasedVideo();
    engine::log().Message("Ad Found true " + ShortForLog(answer.text));
    EnableBtns();
}

}  // namespace brindlewick
