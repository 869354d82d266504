// The rewarded-video gateway: every requester of this game (the upgrade shortcut, doubled
// offline earnings, the truck, the coins and cash shortage popups, the bell and the doubler)
// against every stand-in behaviour of every network grants exactly once or not at all; the priority walk; the checks on what the
// networks report; the analytics events; the gateway kept across scene loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_networks.hpp"
#include "game/ads/ads_manager.hpp"
#include "tests/game/ads/video_rig.hpp"

namespace brindlewick {
namespace {

using video_test::VideoRig;

ads::StandInCore& Core(AdsManager& ads, int network) {
    switch (network) {
        case 1: return ads.network1().core;
        case 2: return ads.network2().core;
        case 3: return ads.network3().core;
        case 4: return ads.network4().core;
        default: return ads.network5().core;
    }
}

// Indexed directly by network number, 1 to 5; the blank entry at 0 keeps the two aligned.
const char* const kSponsors[] = {"", "Clover Feed Co.", "Puddle Boots", "Sunny Seeds", "Haystack Hats", "Wooly Socks"};

struct Behaviour {
    const char* name;
    void (*apply)(ads::StandInBehaviour&);
    // Set when the test itself presses the sponsor screen's close button, as opposed to the
    // network's own closesEarly.
    bool playerClosesEarly;
    // Whether a video starts at all; it is separate from grants because a video closed early plays
    // and still grants nothing.
    bool plays;
    int grants;
};

// Completion reported twice must still grant once, and completion reported after the close must
// still count. Closing early outweighs both: with all three flags set the expected grant is 0.
const Behaviour kBehaviours[] = {
    {"healthy", [](ads::StandInBehaviour&) {}, false, true, 1},
    {"fails to load", [](ads::StandInBehaviour& b) { b.failsToLoad = true; }, false, false, 0},
    {"never fills", [](ads::StandInBehaviour& b) { b.neverFills = true; }, false, false, 0},
    {"reports completion twice", [](ads::StandInBehaviour& b) { b.reportsCompletionTwice = true; }, false, true, 1},
    {"reports after close", [](ads::StandInBehaviour& b) { b.reportsAfterClose = true; }, false, true, 1},
    {"twice, after close",
     [](ads::StandInBehaviour& b) {
         b.reportsCompletionTwice = true;
         b.reportsAfterClose = true;
     },
     false, true, 1},
    {"closes early", [](ads::StandInBehaviour& b) { b.closesEarly = true; }, false, true, 0},
    {"closes early, reports twice after close",
     [](ads::StandInBehaviour& b) {
         b.closesEarly = true;
         b.reportsCompletionTwice = true;
         b.reportsAfterClose = true;
     },
     false, true, 0},
    {"the player closes it early", [](ads::StandInBehaviour&) {}, true, true, 0},
};

// Each requester as the player starts it, its grants counted by what they do, and what one
// grant (or none) leaves behind.
struct Requester {
    const char* name;
    void (VideoRig::*ask)();
    int (VideoRig::*grants)() const;
    // Checks the state left behind for 0 or 1 grants, so the same function also proves that a
    // refused reward changed nothing.
    void (*leaves)(const VideoRig&, int grants);
};

const Requester kRequesters[] = {
    {"upgrade shortcut", &VideoRig::AskForUpgradeShortcut, &VideoRig::UpgradeGrants,
     [](const VideoRig& rig, int grants) {
         // One grant takes 30 minutes off 45. The test body lets 21 seconds pass, or 24 when the
         // player closes early; the 22 here with a tolerance of 0.05 minutes, which is 3 seconds,
         // accepts both. After a grant about 14.63 minutes should remain.
         const auto left = rig.food->end - rig.clock.NowLocal();
         EXPECT_NEAR(left.TotalMinutes(), 45.0 - 30.0 * grants - 22.0 / 60.0, 0.05);
     }},
    {"doubled offline earnings", &VideoRig::AskForOfflineDoubling, &VideoRig::OfflineGrants,
     [](const VideoRig& rig, int grants) {
         EXPECT_EQ(rig.state->isOfflineEarningDoubled, grants == 1);
         // The expected text is worked out on a local amount, doubled just when a grant is due,
         // and compared with what the label shows.
         CurrencyUnit shown(rig.state->OfflineEarning);
         if (grants == 1) (void)shown.MultiplyCurrency(2.0F);
         EXPECT_EQ(rig.offlineAmount->text, "x" + shown.ToDisplayString());
     }},
    {"truck back at once", &VideoRig::AskForTruck, &VideoRig::TruckGrants,
     [](const VideoRig& rig, int grants) { EXPECT_EQ(rig.truck->CurrentReturnTime, grants ? 60 : 5); }},
    {"coins shortage popup", &VideoRig::AskForCoins, &VideoRig::CoinsGrants,
     [](const VideoRig& rig, int grants) {
         EXPECT_EQ(rig.analytics.Count("FreeCoins"), grants);
         EXPECT_EQ(rig.Shown(rig.dialogs->BuyMoreCoinPopup), grants == 0);
     }},
    {"cash shortage popup", &VideoRig::AskForCash, &VideoRig::CashGrants,
     [](const VideoRig& rig, int grants) {
         EXPECT_EQ(rig.wallet->GetCash(), VideoRig::kStartingCash + 2 * grants);
         EXPECT_EQ(rig.analytics.Count("FreeCash"), grants);
         EXPECT_EQ(rig.Shown(rig.dialogs->BuyMoreCashPopup), grants == 0);
     }},
    {"bell powerup", &VideoRig::AskForBell, &VideoRig::BellGrants,
     [](const VideoRig& rig, int grants) {
         // The bell's effect is the world's time scale, so a grant must turn it from 1 to 2 as
         // well as set the flag.
         EXPECT_EQ(rig.bell->isEnabled, grants == 1);
         EXPECT_EQ(rig.runner->world().time().timeScale, grants ? 2.0 : 1.0);
         EXPECT_EQ(rig.analytics.Count("BellEnableAd"), grants);
         EXPECT_EQ(rig.Shown(rig.dialogs->PowerupPopup), grants == 0);
     }},
    {"doubler powerup", &VideoRig::AskForDoubler, &VideoRig::DoublerGrants,
     [](const VideoRig& rig, int grants) {
         EXPECT_EQ(rig.doubler->isEnabled, grants == 1);
         EXPECT_EQ(rig.analytics.Count("DoublerEnableAd"), grants);
         EXPECT_EQ(rig.Shown(rig.dialogs->PowerupPopup), grants == 0);
     }},
};

// Seven requesters, five networks and nine behaviours make 315 runs. The trace names the
// combination, since the assertions are shared by them all.
TEST(RewardedVideo, EveryRequesterAgainstEveryNetworkAndBehaviourGrantsExactlyOnceOrNever) {
    for (const Requester& requester : kRequesters) {
        for (int network = 1; network <= 5; ++network) {
            for (const Behaviour& behaviour : kBehaviours) {
                SCOPED_TRACE(std::string(requester.name) + ", network " + std::to_string(network) + ", " + behaviour.name);
                // A fresh rig for each combination keeps grants, wallet and time scale from
                // leaking into the next one.
                VideoRig rig;
                // With a single entry the priority walk cannot fall back to another network and
                // hide a failure of this one.
                rig.priorities = {network};
                rig.Launch();
                // The networks are reached through the launched gateway, so this comes after
                // Launch; it must also come before the next second, in which they fill.
                behaviour.apply(Core(*rig.ads, network).behaviour);
                rig.Seconds(1.0);  // the networks fill; the offline earnings are offered

                (rig.*requester.ask)();
                ASSERT_TRUE(rig.Shown(rig.dialogs->WatchAdsPopup));
                rig.Accept();
                EXPECT_EQ(rig.sponsor->playing(), behaviour.plays);
                if (behaviour.plays) {
                    EXPECT_EQ(rig.sponsor->sponsorText->text, std::string("A word from ") + kSponsors[network]);
                }
                if (behaviour.playerClosesEarly) {
                    // Three seconds in, the video is still running, so the close button cuts it
                    // short.
                    rig.Seconds(3.0);
                    rig.sponsor->CloseBtn();
                }
                // Long enough for the video to end and for reports sent after the close to arrive,
                // so a late second grant would be counted.
                rig.Seconds(20.0);
                EXPECT_FALSE(rig.sponsor->playing());

                EXPECT_EQ((rig.*requester.grants)(), behaviour.grants);
                int everyGrant = 0;
                // Summing the grants of all requesters catches a reward that went to the wrong
                // one, which the check above would miss.
                for (const Requester& any : kRequesters) everyGrant += (rig.*any.grants)();
                EXPECT_EQ(everyGrant, behaviour.grants);
                requester.leaves(rig, behaviour.grants);
                // Granted, the request is used up and its confirmation closed; not granted, both
                // still stand.
                EXPECT_EQ(rig.ads->RewardedOfCalled == RewardedAdsCall::none, behaviour.grants == 1);
                EXPECT_EQ(rig.Shown(rig.dialogs->WatchAdsPopup), behaviour.grants == 0);
            }
        }
    }
}

// Holds a rig that is not yet launched, so a test can still set fields such as videoSeconds before
// calling Launch.
class GatewayTest : public ::testing::Test {
protected:
    void Launch(std::vector<int> priorities) {
        rig.priorities = std::move(priorities);
        rig.Launch();
    }
    VideoRig rig;
};

TEST_F(GatewayTest, TheFirstReadyNetworkInPriorityOrderPlaysAndTheOthersAreNotAsked) {
    Launch({2, 1});
    rig.Seconds(1.0);
    // Network 1's current video object. If it is still the same after accepting, network 1 was not
    // asked to load again while network 2 played.
    const auto before = rig.ads->rewardBasedVideo;
    rig.AskForTruck();
    rig.Accept();
    EXPECT_EQ(rig.sponsor->sponsorText->text, "A word from Puddle Boots");
    EXPECT_EQ(rig.ads->rewardBasedVideo, before);
    EXPECT_EQ(rig.LogLines("rewarded video is not ready yet"), 0u);
    rig.Seconds(16.0);
    EXPECT_EQ(rig.TruckGrants(), 1);
}

TEST_F(GatewayTest, WithNoNetworkReadyNothingPlaysAndNetworkOneLoadsAgain) {
    Launch({2, 1});
    rig.ads->network1().core.behaviour.neverFills = true;
    rig.ads->network2().core.behaviour.neverFills = true;
    rig.Seconds(1.0);
    const auto before = rig.ads->rewardBasedVideo;
    rig.AskForTruck();
    rig.Accept();
    EXPECT_FALSE(rig.sponsor->playing());
    // A network that is merely not ready leaves this popup closed and the request standing, unlike
    // a priority entry that names no network.
    EXPECT_FALSE(rig.Shown(rig.dialogs->AdsNotAvailablePopup));
    EXPECT_NE(rig.ads->rewardBasedVideo, before);  // a new one asked for
    EXPECT_EQ(rig.LogLines("rewarded video is not ready yet"), 1u);
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::Truck);
}

TEST_F(GatewayTest, AnEntryNamingNoNetworkClearsThePurposeOpensThePopupAndTheVideoAfterItGrantsNothing) {
    // The walk does not stop at 0: it clears the purpose, opens the popup and goes on to network
    // 1, which plays. When that video completes, the purpose is already none, so nothing is
    // granted.
    Launch({0, 1});
    rig.Seconds(1.0);
    rig.AskForTruck();
    rig.Accept();
    EXPECT_TRUE(rig.Shown(rig.dialogs->AdsNotAvailablePopup));
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::none);
    EXPECT_TRUE(rig.sponsor->playing());
    rig.Seconds(16.0);
    EXPECT_EQ(rig.TruckGrants(), 0);
}

TEST_F(GatewayTest, OnlyTheLastRequestBeforeAcceptingIsGranted) {
    Launch({1});
    rig.Seconds(1.0);
    rig.AskForUpgradeShortcut();
    // The gateway remembers one purpose at a time, so this request replaces the upgrade shortcut.
    rig.AskForTruck();
    rig.Accept();
    rig.Seconds(16.0);
    EXPECT_EQ(rig.TruckGrants(), 1);
    EXPECT_EQ(rig.UpgradeGrants(), 0);
}

TEST_F(GatewayTest, AcceptingAgainWithoutANewRequestShowsNothingAndGrantsNothing) {
    Launch({1});
    rig.Seconds(1.0);
    rig.AskForTruck();
    rig.Accept();
    rig.Seconds(16.0);
    // With a video ready again, the refusal below can come only from the missing request.
    rig.Seconds(1.0);  // network 1 has loaded its next video
    rig.Accept();
    EXPECT_FALSE(rig.sponsor->playing());
    rig.Seconds(16.0);
    EXPECT_EQ(rig.TruckGrants(), 1);
    // A new request plays and grants again.
    rig.AskForTruck();
    rig.Accept();
    EXPECT_TRUE(rig.sponsor->playing());
    rig.Seconds(16.0);
    EXPECT_EQ(rig.TruckGrants(), 2);
}

TEST_F(GatewayTest, WithVideosSwitchedOffAcceptingDoesNothing) {
    Launch({1, 2, 3, 4, 5});
    rig.Seconds(1.0);
    // Switched off after the networks had time to load, so the switch and not a missing video is
    // what holds the show back.
    AdsManager::showad = false;
    rig.AskForTruck();
    rig.Accept();
    EXPECT_FALSE(rig.sponsor->playing());
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::Truck);
    EXPECT_FALSE(rig.Shown(rig.dialogs->AdsNotAvailablePopup));
}

TEST_F(GatewayTest, ReportsOfNoShowOfOursAndFromAnotherNetworkAreIgnored) {
    Launch({5});
    rig.Seconds(1.0);
    rig.AskForTruck();
    rig.ads->VideoReported(3, true);  // nothing was shown
    EXPECT_EQ(rig.TruckGrants(), 0);
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::Truck);
    rig.Accept();
    rig.ads->VideoReported(1, true);  // network 5 is the one showing
    EXPECT_EQ(rig.TruckGrants(), 0);
    // The foreign report must not use up the show either: network 5's own completion still grants.
    rig.Seconds(16.0);
    EXPECT_EQ(rig.TruckGrants(), 1);
}

TEST_F(GatewayTest, AVideoCutOffByItsScreenGoingAwayIsIncomplete) {
    Launch({1});
    rig.Seconds(1.0);
    rig.AskForTruck();
    rig.Accept();
    rig.Seconds(2.0);
    // The screen goes away two seconds into the video. The gateway has to treat that as not
    // completed, so the request stays open and the remaining wait brings no grant.
    rig.runner->world().Destroy(&rig.sponsor->gameObject());
    rig.Seconds(16.0);
    EXPECT_EQ(rig.TruckGrants(), 0);
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::Truck);
}

TEST_F(GatewayTest, TheBreakCountsDownInRealTimeShowsItsSponsorAndHidesWhenDone) {
    rig.videoSeconds = 15.0;
    Launch({3});
    rig.Seconds(1.0);
    rig.runner->world().SetTimeScale(2.0);  // the bell does not shorten a video
    rig.AskForTruck();
    rig.Accept();
    EXPECT_TRUE(rig.Shown(rig.sponsor->screen));
    EXPECT_EQ(rig.sponsor->countdownText->text, "Your reward in 15 s");
    // 9.5 seconds remain and the label rounds up to 10. If the doubled time scale counted, 11
    // seconds would have gone and the label would read 4.
    rig.Seconds(5.5);
    EXPECT_EQ(rig.sponsor->countdownText->text, "Your reward in 10 s");
    // 14.9 seconds in all, just short of the 15; the next 0.2 crosses the end.
    rig.Seconds(9.4);
    EXPECT_TRUE(rig.sponsor->playing());
    rig.Seconds(0.2);
    EXPECT_FALSE(rig.sponsor->playing());
    EXPECT_FALSE(rig.Shown(rig.sponsor->screen));
    EXPECT_EQ(rig.TruckGrants(), 1);
}

TEST_F(GatewayTest, OnlyNetworksOneAndTwoCountAsAVideoAvailable) {
    Launch({1, 2, 3, 4, 5});
    rig.ads->network1().core.behaviour.neverFills = true;
    rig.ads->network2().core.behaviour.neverFills = true;
    rig.Seconds(1.0);
    // These three checks show that networks 3, 4 and 5 do have something ready, so the false below
    // comes from the rule and not from empty networks.
    EXPECT_TRUE(rig.ads->network3().HasRewardedVideo(ads::LocationCache::kDefaultLocation));
    EXPECT_TRUE(rig.ads->_ad);
    EXPECT_TRUE(rig.ads->network5().IsAdAvailable("rewardedVideo"));
    EXPECT_FALSE(rig.shower->isRewardedVideoAvailable());
}

TEST_F(GatewayTest, NetworkTwoAloneReadyCountsAsAVideoAvailable) {
    Launch({2});
    // Network 1 counts too, so it is kept empty to leave network 2 as the sole source of the
    // answer.
    rig.ads->network1().core.behaviour.neverFills = true;
    EXPECT_FALSE(rig.shower->isRewardedVideoAvailable());
    rig.Seconds(1.0);
    EXPECT_TRUE(rig.shower->isRewardedVideoAvailable());
}

TEST_F(GatewayTest, NetworkOneAloneLoadedCountsAsAVideoAvailable) {
    Launch({1});
    rig.ads->network2().core.behaviour.failsToLoad = true;
    EXPECT_FALSE(rig.shower->isRewardedVideoAvailable());
    rig.Seconds(1.0);
    EXPECT_TRUE(rig.shower->isRewardedVideoAvailable());
}

TEST_F(GatewayTest, ThePriorityTextGivesDigitsAndPositions) {
    Launch({1});
    struct Case {
        const char* text;
        std::vector<int> order;
    } cases[] = {
        {"12345", {1, 2, 3, 4, 5}},
        {"21", {2, 1}},
        {"21x", {2, 1, 2}},
        {"9a", {9, 1}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // A digit gives its own value, while another character gives its zero-based position in
        // the text: the x in "21x" stands at index 2 and yields 2, the a in "9a" at index 1 yields
        // 1. The value is not limited to existing networks, as the 9 shows.
        rig.ads->CalculateAdsProrities(c.text);
        EXPECT_EQ(rig.ads->AdsProrities, c.order) << c.text;
    }
    // An empty list: the walk tries nothing.
    rig.Seconds(1.0);
    rig.AskForTruck();
    rig.Accept();
    EXPECT_FALSE(rig.sponsor->playing());
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::Truck);
}

TEST_F(GatewayTest, ZoneAdsAreUsedOnceAndReplacedWhenShownOrExpiring) {
    Launch({4});
    rig.ads->network4().expireSeconds = 5.0;
    rig.Seconds(1.0);
    // Keeps hold of the first ad so that it can be compared and asked whether it expired after the
    // gateway has replaced it.
    const auto first = rig.ads->_ad;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->options().showPrePopup && first->options().showPostPopup);
    rig.Seconds(6.0);  // expired, and a fresh one delivered
    ASSERT_TRUE(rig.ads->_ad);
    EXPECT_NE(rig.ads->_ad, first);
    EXPECT_TRUE(first->expired());

    rig.AskForTruck();
    rig.Accept();
    // The ad leaves the gateway as soon as it is shown, not when it closes, so it cannot be shown
    // twice.
    EXPECT_FALSE(rig.ads->_ad);
    rig.Seconds(16.0);
    EXPECT_EQ(rig.TruckGrants(), 1);
    rig.Seconds(1.0);
    EXPECT_TRUE(rig.ads->_ad);  // the next one, asked for when the last closed
}

TEST_F(GatewayTest, NetworkFiveWaitsWhileTheGameIsPaused) {
    Launch({5});
    // Paused straight after launch, before network 5 has had time to start. Once resumed it must
    // become ready, and the log must show a single initialization.
    rig.runner->Pause();
    rig.Seconds(2.0);
    EXPECT_FALSE(rig.ads->network5().IsAdAvailable("rewardedVideo"));
    rig.runner->Resume();
    rig.Seconds(1.0);
    EXPECT_TRUE(rig.ads->network5().IsAdAvailable("rewardedVideo"));
    EXPECT_EQ(rig.LogLines("SDK initialized"), 1u);
}

TEST_F(GatewayTest, NetworkOnesRequestCarriesItsUnitTargetingAndTheTestDevicesOfADeveloperBuild) {
    Launch({1});
    ASSERT_TRUE(rig.ads->rewardBasedVideo);
    const ads::AdRequest& request = rig.ads->rewardBasedVideo->request();
    EXPECT_EQ(rig.ads->rewardBasedVideo->adUnitId(), "clover-feed/unit-9");
    EXPECT_EQ(request.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(request.gender, "male");
    EXPECT_EQ(request.birthday, "1985-01-01");
    EXPECT_FALSE(request.tagForChildDirectedTreatment);
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(request.extras.size(), 1u);
    EXPECT_EQ(request.extras[0], (std::pair<std::string, std::string>{"color_bg", "9B30FF"}));
#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
    EXPECT_EQ(request.testDevices, std::vector<std::string>{"EMULATOR"});
#else
    EXPECT_TRUE(request.testDevices.empty());
#endif
}

TEST(AdPlatform, EachPhonePlatformGetsItsOwnIdentifierAndTheDesktopTheAndroidOne) {
    const std::string android = "a", ios = "i";
    EXPECT_EQ(AppIdForPlatform(AdPlatform::Ios, android, ios), "i");
    EXPECT_EQ(AppIdForPlatform(AdPlatform::Android, android, ios), "a");
    EXPECT_EQ(AppIdForPlatform(AdPlatform::Desktop, android, ios), "a");
    VideoRig rig;
    rig.Launch();
    // The rig takes the desktop path, so both the gateway and network 5 end up with the Android
    // identifier.
    EXPECT_EQ(rig.ads->appID, "socks-android");
    EXPECT_EQ(rig.ads->network5().appId(), "socks-android");
}

TEST(Analytics, EventsAreLoggedByNameThroughTheGateway) {
    VideoRig rig;
    rig.Launch();
    rig.ads->AddEvent(AnalyticsEvents::FieldUnlock);
    rig.ads->AddEvent(std::string_view("TutorialCompleted"));
    rig.shower->CallEvent();
    EXPECT_EQ(rig.analytics.Count("FieldUnlock"), 1);
    EXPECT_EQ(rig.analytics.Count("TutorialCompleted"), 1);
    EXPECT_EQ(rig.analytics.Count("Test_SuccessFul"), 1);
    // Exactly the three events sent here: launching must not log any of its own.
    EXPECT_EQ(rig.analytics.Lines().size(), 3u);
}

TEST(Analytics, EveryEventHasItsOwnNameInDeclarationOrder) {
    std::vector<std::string> names;
    // Walks the enumerators by number, which relies on them running from 0 without gaps up to the
    // last. Adding an event changes the count of 45, and adding it at the end also changes the
    // last name and the out-of-range value below.
    for (int i = 0; i <= static_cast<int>(AnalyticsEvents::DoubleOfflineEarning); ++i) {
        names.emplace_back(AnalyticsEventName(static_cast<AnalyticsEvents>(i)));
    }
    EXPECT_EQ(names.size(), 45u);
    EXPECT_EQ(names.front(), "ManagerUpgradeAd");
    EXPECT_EQ(std::string(AnalyticsEventName(AnalyticsEvents::TruckReturnAd)), "TruckReturnAd");
    EXPECT_EQ(std::string(AnalyticsEventName(AnalyticsEvents::PlatiniumChest)), "PlatiniumChest");
    EXPECT_EQ(std::string(AnalyticsEventName(AnalyticsEvents::CoinsPack6)), "CoinsPack6");
    EXPECT_EQ(names.back(), "DoubleOfflineEarning");
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(names[i], names[j]);
    }
    // The last event has value 44, so 45 is the first value past the end and must give the
    // placeholder name.
    EXPECT_EQ(std::string(AnalyticsEventName(static_cast<AnalyticsEvents>(45))), "?");
}

TEST(GatewayAcrossScenes, TheFirstGatewayStaysAndTakesOverTheNewScenesButtonsWithItsDecision) {
    VideoRig rig;
    rig.adsLink = "https://example.com/videos";
    rig.fakeWeb.SetText("https://example.com/videos", " ");  // an empty answer: videos off
    rig.Launch();
    EXPECT_FALSE(AdsManager::showad);
    EXPECT_FALSE(rig.Shown(rig.videoButton));
    // Taken as plain pointers before the reload, because the rig's own members no longer lead to
    // these objects afterwards.
    AdsManager* first = rig.ads.get();
    DeepLinkManager* firstSwitch = rig.tutorials.get();
    const std::size_t asked = rig.fakeWeb.Requested().size();

    ASSERT_TRUE(rig.runner->LoadScene("Game"));
    rig.Frames(2);
    EXPECT_EQ(AdsManager::instance.get(), first);
    EXPECT_FALSE(rig.ads);  // this scene's own gateway removed itself
    ASSERT_TRUE(rig.videoButton);
    // The new scene's button is a different object, yet it is hidden too: the surviving gateway
    // applies its earlier decision to it without another web request.
    EXPECT_FALSE(rig.Shown(rig.videoButton));
    EXPECT_EQ(rig.fakeWeb.Requested().size(), asked);  // decided once per run
    EXPECT_EQ(DeepLinkManager::Instance.get(), firstSwitch);
    EXPECT_FALSE(rig.tutorials);
}

}  // namespace
}  // namespace brindlewick
