/*
 * Imitates the load, show and report cycle of five video networks on top of a timer queue and a
 * video player. A load becomes a StandInCore::Fill entry in the queue; when its time comes, Tick
 * runs it, which marks a video ready and raises the network's event, if it has one. A show goes
 * through StandInCore::Play: if the player takes it, the network marks its video used, and the
 * player's end callback later delivers the completion report and the close. Without ticks from the
 * owner, loads, delayed reports and expiries stay waiting.
 */
#include "game/ads/ad_networks.hpp"

#include <algorithm>
#include <iterator>

namespace brindlewick::ads {

namespace {

bool Has(const std::vector<std::string>& list, std::string_view s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

void Erase(std::vector<std::string>& list, std::string_view s) {
    const auto it = std::find(list.begin(), list.end(), s);
    if (it != list.end()) list.erase(it);
}

}  // namespace

StandInCore::StandInCore(std::string sponsor, std::function<VideoPlayer*()> player)
    : sponsor_(std::move(sponsor)), player_(std::move(player)), self_(std::make_shared<StandInCore*>(this)) {}

void StandInCore::Later(double seconds, std::function<void()> run) { due_.push_back({now_ + seconds, std::move(run)}); }

// A pause stops the clock itself, so a wait keeps its remaining time: a load with 0.2 s left still
// needs 0.2 s after the pause.
void StandInCore::Tick(double realSeconds) {
    if (paused) return;
    now_ += realSeconds;
    // Most frames nothing falls due: no partition, no buffer for one.
    if (std::none_of(due_.begin(), due_.end(), [this](const Due& d) { return d.at <= now_; })) return;
    // What falls due now runs in the order it was asked for; what it asks for waits a tick.
    std::vector<Due> ready;
    const auto firstLater = std::stable_partition(due_.begin(), due_.end(), [this](const Due& d) { return d.at <= now_; });
    std::move(due_.begin(), firstLater, std::back_inserter(ready));
    due_.erase(due_.begin(), firstLater);
    // The entries run from `ready`, after `due_` has been trimmed, because a callback may call
    // Later and append to `due_`, which could reallocate that vector under the loop.
    for (Due& d : ready) d.run();
}

void StandInCore::Fill(std::function<void()> filled, std::function<void(const std::string&)> failed) {
    // fillSeconds is read when the load is asked for, but the failure switches are read when it
    // falls due, so flipping one affects loads already waiting. neverFills is tested first and
    // wins over failsToLoad.
    Later(behaviour.fillSeconds, [this, filled = std::move(filled), failed = std::move(failed)] {
        if (behaviour.neverFills) return;
        if (behaviour.failsToLoad) {
            if (failed) failed("no fill: " + sponsor_ + " is set to fail its loads");
            return;
        }
        if (filled) filled();
    });
}

bool StandInCore::Play(std::function<void(bool completed)> report, std::function<void()> closed) {
    VideoPlayer* player = player_ ? player_() : nullptr;
    if (!player) return false;
    // The player may still hold the callback after this core is gone, so it carries a weak pointer
    // and does nothing once lock() fails.
    const std::weak_ptr<StandInCore*> self = self_;
    return player->PlayVideo(sponsor_, behaviour.closesEarly,
                             [self, report = std::move(report), closed = std::move(closed)](bool completed) {
                                 const std::shared_ptr<StandInCore*> alive = self.lock();
                                 if (!alive) return;
                                 StandInCore& core = **alive;
                                 const int reports = core.behaviour.reportsCompletionTwice ? 2 : 1;
                                 const auto tell = [report, completed, reports] {
                                     for (int i = 0; i < reports && report; ++i) report(completed);
                                 };
                                 if (core.behaviour.reportsAfterClose) {
                                     if (closed) closed();
                                     // The delay of 0.0 still goes through the queue, so the
                                     // report comes with the next unpaused tick.
                                     core.Later(0.0, tell);
                                 } else {
                                     tell();
                                     if (closed) closed();
                                 }
                             });
}

// ---- Network 1 ----

void RewardBasedVideoAd::LoadAd(const AdRequest& request, std::string adUnitId) {
    request_ = request;
    adUnitId_ = std::move(adUnitId);
    loaded_ = false;
    // The fill can fall due after this ad object has been replaced and freed, so `alive` is tested
    // before a member is touched. An empty unit identifier is reported at that time too, through
    // the same event as a failed load.
    const std::weak_ptr<int> alive = alive_;
    core_->Fill(
        [this, alive] {
            if (alive.expired()) return;
            if (adUnitId_.empty()) {
                if (OnAdFailedToLoad) OnAdFailedToLoad("no ad unit identifier");
                return;
            }
            loaded_ = true;
            if (OnAdLoaded) OnAdLoaded();
        },
        [this, alive](const std::string& message) {
            if (!alive.expired() && OnAdFailedToLoad) OnAdFailedToLoad(message);
        });
}

bool RewardBasedVideoAd::Show() {
    if (!loaded_) return false;
    // The handlers are taken now: the object may be replaced by a new one while its video plays.
    auto rewarded = OnAdRewarded;
    auto closed = OnAdClosed;
    const bool shown = core_->Play([rewarded](bool completed) { if (completed && rewarded) rewarded(); },
                                   [closed] { if (closed) closed(); });
    if (!shown) return false;
    loaded_ = false;
    if (OnAdOpening) OnAdOpening();
    return true;
}

// ---- Network 2 ----

void PlacementService::Initialize(std::string gameId) {
    gameId_ = std::move(gameId);
    initialized_ = true;
    Refill();
}

void PlacementService::Refill() {
    ready_ = false;
    if (!initialized_) return;
    core.Fill([this] { ready_ = true; }, nullptr);
}

// Failed arrives before this call returns; Finished or Skipped arrives from the player at the end
// of the video, after which the close starts the next fill.
void PlacementService::Show(std::string_view placement, std::function<void(ShowResult)> resultCallback) {
    if (!IsReady(placement)) {
        if (resultCallback) resultCallback(ShowResult::Failed);
        return;
    }
    const bool shown = core.Play(
        [resultCallback](bool completed) {
            if (resultCallback) resultCallback(completed ? ShowResult::Finished : ShowResult::Skipped);
        },
        [this] { Refill(); });
    if (!shown) {
        if (resultCallback) resultCallback(ShowResult::Failed);
        return;
    }
    ready_ = false;
}

// ---- Network 3 ----

bool LocationCache::HasRewardedVideo(std::string_view location) const { return Has(cached_, location); }

void LocationCache::CacheRewardedVideo(std::string_view location) {
    // A location sits in at most one of the two lists: caching_ while its load waits, cached_ once
    // filled. A repeated request is therefore dropped, while a failed load clears the entry so
    // that a later request can try again.
    if (Has(cached_, location) || Has(caching_, location)) return;
    std::string where(location);
    caching_.push_back(where);
    core.Fill(
        [this, where] {
            Erase(caching_, where);
            cached_.push_back(where);
        },
        [this, where](const std::string& error) {
            Erase(caching_, where);
            if (didFailToLoadRewardedVideo) didFailToLoadRewardedVideo(where, error);
        });
}

bool LocationCache::ShowRewardedVideo(std::string_view location) {
    if (!HasRewardedVideo(location)) return false;
    std::string where(location);
    const bool shown = core.Play(
        [this, where](bool completed) {
            if (completed && didCompleteRewardedVideo) didCompleteRewardedVideo(where, 1);
        },
        [this, where] {
            if (didDismissRewardedVideo) didDismissRewardedVideo(where);
        });
    if (shown) Erase(cached_, where);
    return shown;
}

// ---- Network 4 ----

bool ZoneAd::Show() { return service_->Play(*this); }

void ZoneService::Configure(std::string appId, std::vector<std::string> zoneIds) {
    appId_ = std::move(appId);
    zones_ = std::move(zoneIds);
}

void ZoneService::RequestInterstitial(std::string zoneId, ZoneAdOptions options) {
    if (appId_.empty() || !Has(zones_, zoneId)) {
        // Even an immediate refusal waits for the next tick, so the failure handler is not called
        // from inside the request.
        core.Later(0.0, [this, zoneId] {
            if (OnRequestInterstitialFailed) OnRequestInterstitialFailed(zoneId);
        });
        return;
    }
    core.Fill(
        [this, zoneId, options] {
            auto ad = std::make_shared<ZoneAd>(*this, zoneId, options);
            // The timer holds a weak pointer so that it does not keep a dropped ad alive. An ad
            // already shown is skipped; with the default of 3600.0, an unused one expires an hour
            // after its fill.
            core.Later(expireSeconds, [this, weak = std::weak_ptr<ZoneAd>(ad)] {
                const std::shared_ptr<ZoneAd> a = weak.lock();
                if (!a || a->used_) return;
                a->expired_ = true;
                if (OnExpiring) OnExpiring(a);
            });
            if (OnRequestInterstitial) OnRequestInterstitial(ad);
        },
        [this, zoneId](const std::string&) {
            if (OnRequestInterstitialFailed) OnRequestInterstitialFailed(zoneId);
        });
}

bool ZoneService::Play(ZoneAd& ad) {
    if (ad.used_ || ad.expired_) return false;
    // The zone is copied because the ad may be freed before its video ends.
    const std::string zone = ad.zoneId_;
    const bool shown = core.Play(
        [this, zone](bool completed) {
            if (OnReward) OnReward(zone, completed, "reward", 1);
        },
        [this, zone] {
            if (OnClosed) OnClosed(zone);
        });
    if (shown) ad.used_ = true;
    return shown;
}

// ---- Network 5 ----

void PlacementPlayer::Initialize(std::string appId) {
    appId_ = std::move(appId);
    initialized_ = !appId_.empty();
    if (!initialized_) return;
    // Sent on the next tick, so a handler assigned after Initialize returns still receives it.
    core.Later(0.0, [this] {
        if (OnInitialized) OnInitialized();
    });
}

void PlacementPlayer::Load(std::string placement) {
    if (!initialized_ || placement.empty()) return;
    if (!Has(loaded_, placement)) loaded_.push_back(placement);
    Fill(placement);
}

void PlacementPlayer::Fill(const std::string& placement) {
    core.Fill(
        [this, placement] {
            // Two loads of one placement can be waiting at once; the second fill finds the name
            // present and raises no second event.
            if (Has(available_, placement)) return;
            available_.push_back(placement);
            if (OnPlayableChanged) OnPlayableChanged(placement, true);
        },
        nullptr);
}

bool PlacementPlayer::IsAdAvailable(std::string_view placement) const { return Has(available_, placement); }

bool PlacementPlayer::Play(std::string_view placement) {
    if (!IsAdAvailable(placement)) return false;
    std::string name(placement);
    const bool shown = core.Play(
        [this, name](bool completed) {
            if (OnAdFinished) OnAdFinished(name, false, completed);
        },
        [this, name] { Fill(name); });
    if (!shown) return false;
    // The name goes before the events are raised, so a handler that asks IsAdAvailable gets false.
    Erase(available_, name);
    if (OnPlayableChanged) OnPlayableChanged(name, false);
    if (OnAdStart) OnAdStart(name);
    return true;
}

}  // namespace brindlewick::ads
