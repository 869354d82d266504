/*
 * Joins the features that want a rewarded video to the networks held by the ads manager. The walk
 * reads the purpose a requester left there, then asks one network after another until one starts a
 * show. Starting a show grants nothing here: the manager does that later, when the network reports
 * the view.
 */
#include "game/ads/ads_shower.hpp"

#include "engine/game_object.hpp"
#include "engine/platform/services.hpp"
#include "game/ads/ad_networks.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/dialog_panel_handler.hpp"

namespace brindlewick {

bool AdsShower::isRewardedVideoAvailable() {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) return false;
    if (ads->network2().IsReady(ads::PlacementService::kPlacement)) return true;
    return ads->rewardBasedVideo && ads->rewardBasedVideo->IsLoaded();
}

void AdsShower::ShowRewardedvideo() {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !AdsManager::showad) return;
    // A walk with nothing pending would play a video that cannot grant.
    if (ads->RewardedOfCalled == RewardedAdsCall::none) {
        engine::log().Message("No rewarded video is asked for: none is shown");
        return;
    }
    // A copy: the list may be rebuilt by a remote answer while the walk runs.
    const std::vector<int> order = ads->AdsProrities;
    // With the order 3, 1, 2 and nothing cached, network 3 returns false after requesting a cache,
    // so network 1 is tried; if its video is loaded, the walk ends there and network 2 is not
    // asked.
    for (const int network : order) {
        switch (network) {
            case 1:
                if (ads->ShowRewardBasedVideo()) return;
                break;
            case 2:
                // ShowRewardedAd returns no result, unlike the other show calls, so readiness must
                // be tested first; otherwise the walk would stop here even with no video to play.
                if (ads->network2().IsReady(ads::PlacementService::kPlacement)) {
                    ads->ShowRewardedAd();
                    return;
                }
                break;
            case 3:
                if (ads->ShowCachedVideo()) return;
                break;
            case 4:
                if (ads->ShowZoneAd()) return;
                break;
            case 5:
                if (ads->ShowPlacementAd()) return;
                break;
            default:
                ads->RewardedOfCalled = RewardedAdsCall::none;
                if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) {
                    if (dialogs->AdsNotAvailablePopup) dialogs->AdsNotAvailablePopup->SetActive(true);
                }
                break;
        }
    }
}

void AdsShower::CallEvent() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->AddEvent(std::string_view("Test_SuccessFul"));
}

}  // namespace brindlewick
