#pragma once
// The five rewarded-video networks, as local stand-ins of ours: each offers the few operations
// the gateway uses of a real network (create, load or cache, ready checks, show, and its
// loaded / failed / opened / closed / completed events, by ad unit, placement, location or
// zone), and each plays its videos on the game's own sponsor break (a VideoPlayer). Nothing
// leaves the machine.
//
// A stand-in's clock is real time, ticked by its owner (AdsManager::Update): a load is filled
// after `fillSeconds`. Its behaviour has switches for tests, all off in the game:
//   failsToLoad             every load reports a failure (where the network has such an event)
//   neverFills              loads never finish and never fail
//   reportsCompletionTwice  a view's completion report comes twice
//   reportsAfterClose       the completion report comes one tick after the close
//   closesEarly             the video stops itself before its end: an incomplete view
// What a network reports for an incomplete view is what such a network reports: no reward event
// (1, 3), a skipped result (2), a reward report with its success flag clear (4), a finished
// report with its completed-view flag clear (5). The gateway decides from those what to grant.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlewick::ads {

// Plays one video and says at its end whether it was watched through.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    // False when a video is already playing. `stopEarly` cuts it short (an incomplete view).
    virtual bool PlayVideo(std::string_view sponsor, bool stopEarly, std::function<void(bool completed)> ended) = 0;
};

struct StandInBehaviour {
    bool failsToLoad = false;
    bool neverFills = false;
    bool reportsCompletionTwice = false;
    bool reportsAfterClose = false;
    bool closesEarly = false;
    double fillSeconds = 0.5;
};

// What every stand-in shares: timed fills, delayed reports, and playing on the player.
class StandInCore {
public:
    StandInCore(std::string sponsor, std::function<VideoPlayer*()> player);
    StandInCore(const StandInCore&) = delete;
    StandInCore& operator=(const StandInCore&) = delete;

    StandInBehaviour behaviour;
    const std::string& sponsor() const { return sponsor_; }

    // Calls `filled` after fillSeconds, or `failed` then when the behaviour says so; never
    // either while it never fills.
    void Fill(std::function<void()> filled, std::function<void(const std::string&)> failed);
    // Plays a video. At its end `report(completed)` and `closed()` run in the order and number
    // the behaviour says. False, with nothing reported, when there is no player or it is busy.
    bool Play(std::function<void(bool completed)> report, std::function<void()> closed);
    // Runs `run` after `seconds` of this network's clock (at the earliest on the next tick).
    void Later(double seconds, std::function<void()> run);
    void Tick(double realSeconds);
    bool paused = false;  // a paused network's clock stands still

private:

    std::string sponsor_;
    std::function<VideoPlayer*()> player_;
    struct Due {
        double at;
        std::function<void()> run;
    };
    std::vector<Due> due_;
    double now_ = 0.0;
    std::shared_ptr<StandInCore*> self_;  // the player's callback reaches the core through it
};

// Network 1: rewarded-video objects loaded by ad unit.
struct AdRequest {
    std::vector<std::string> keywords;
    std::string gender;
    std::string birthday;  // yyyy-mm-dd
    bool tagForChildDirectedTreatment = false;
    std::vector<std::pair<std::string, std::string>> extras;
    std::vector<std::string> testDevices;
};

class RewardBasedVideoAd {
public:
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdRewarded;
    std::function<void()> OnAdLeavingApplication;

    explicit RewardBasedVideoAd(StandInCore& core) : core_(&core) {}
    void LoadAd(const AdRequest& request, std::string adUnitId);
    bool IsLoaded() const { return loaded_; }
    // Shows the loaded video; it is used up by the show. False when none is loaded.
    bool Show();
    const AdRequest& request() const { return request_; }
    const std::string& adUnitId() const { return adUnitId_; }

private:
    StandInCore* core_;
    AdRequest request_;
    std::string adUnitId_;
    bool loaded_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class RewardedVideoNetwork {
public:
    explicit RewardedVideoNetwork(std::function<VideoPlayer*()> player) : core("Clover Feed Co.", std::move(player)) {}
    StandInCore core;
    std::shared_ptr<RewardBasedVideoAd> CreateRewardedVideo() { return std::make_shared<RewardBasedVideoAd>(core); }
};

// Network 2: a placement service; its show reports one result.
enum class ShowResult { Failed, Skipped, Finished };

class PlacementService {
public:
    static constexpr std::string_view kPlacement = "rewardedVideo";

    explicit PlacementService(std::function<VideoPlayer*()> player) : core("Puddle Boots", std::move(player)) {}
    StandInCore core;

    // Starts filling the placement; it fills again after every show.
    void Initialize(std::string gameId);
    bool IsReady(std::string_view placement) const { return ready_ && placement == kPlacement; }
    void Show(std::string_view placement, std::function<void(ShowResult)> resultCallback);
    const std::string& gameId() const { return gameId_; }

private:
    void Refill();
    std::string gameId_;
    bool initialized_ = false;
    bool ready_ = false;
};

// Network 3: a cache of videos by location.
class LocationCache {
public:
    static constexpr std::string_view kDefaultLocation = "Default";

    explicit LocationCache(std::function<VideoPlayer*()> player) : core("Sunny Seeds", std::move(player)) {}
    StandInCore core;

    std::function<void(const std::string& location, int reward)> didCompleteRewardedVideo;
    std::function<void(const std::string& location)> didDismissRewardedVideo;
    std::function<void(const std::string& location, const std::string& error)> didFailToLoadRewardedVideo;

    bool HasRewardedVideo(std::string_view location) const;
    // Shows the cached video there, using it up; false when none is cached.
    bool ShowRewardedVideo(std::string_view location);
    void CacheRewardedVideo(std::string_view location);

private:
    std::vector<std::string> cached_;
    std::vector<std::string> caching_;
};

// Network 4: ads delivered per zone, each shown at most once, expiring after a while.
struct ZoneAdOptions {
    bool showPrePopup = false;
    bool showPostPopup = false;
};

class ZoneService;

class ZoneAd {
public:
    ZoneAd(ZoneService& service, std::string zoneId, ZoneAdOptions options)
        : service_(&service), zoneId_(std::move(zoneId)), options_(options) {}
    const std::string& zoneId() const { return zoneId_; }
    const ZoneAdOptions& options() const { return options_; }
    bool expired() const { return expired_; }
    bool used() const { return used_; }
    // Plays the ad; false once used or expired.
    bool Show();

private:
    friend class ZoneService;
    ZoneService* service_;
    std::string zoneId_;
    ZoneAdOptions options_;
    bool expired_ = false;
    bool used_ = false;
};

class ZoneService {
public:
    explicit ZoneService(std::function<VideoPlayer*()> player) : core("Haystack Hats", std::move(player)) {}
    StandInCore core;
    double expireSeconds = 3600.0;

    std::function<void(const std::shared_ptr<ZoneAd>& ad)> OnRequestInterstitial;  // delivered
    std::function<void(const std::string& zoneId)> OnRequestInterstitialFailed;
    std::function<void(const std::shared_ptr<ZoneAd>& ad)> OnExpiring;
    std::function<void(const std::string& zoneId)> OnClosed;
    std::function<void(const std::string& zoneId, bool success, const std::string& name, int amount)> OnReward;

    void Configure(std::string appId, std::vector<std::string> zoneIds);
    void RequestInterstitial(std::string zoneId, ZoneAdOptions options);
    const std::string& appId() const { return appId_; }

private:
    friend class ZoneAd;
    bool Play(ZoneAd& ad);
    std::string appId_;
    std::vector<std::string> zones_;
};

// Network 5: a player of placements loaded by name.
class PlacementPlayer {
public:
    explicit PlacementPlayer(std::function<VideoPlayer*()> player) : core("Wooly Socks", std::move(player)) {}
    StandInCore core;

    std::function<void(const std::string& placement)> OnAdStart;
    std::function<void(const std::string& placement, bool callToActionClicked, bool completedView)> OnAdFinished;
    std::function<void(const std::string& placement, bool playable)> OnPlayableChanged;
    std::function<void()> OnInitialized;

    void Initialize(std::string appId);
    // Loads the placement now and again after each play.
    void Load(std::string placement);
    bool IsAdAvailable(std::string_view placement) const;
    bool Play(std::string_view placement);
    void SetPaused(bool paused) { core.paused = paused; }
    const std::string& appId() const { return appId_; }

private:
    void Fill(const std::string& placement);
    std::string appId_;
    bool initialized_ = false;
    std::vector<std::string> loaded_;
    std::vector<std::string> available_;
};

}  // namespace brindlewick::ads
