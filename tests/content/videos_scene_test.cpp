// Rewarded videos in the real game scene: the shipped switches (tutorials from the content
// folder's file, videos without a web call), the confirmation and the sponsor break built over
// everything, and the road from the upgrading popup's video button through the break to the
// shortcut, by taps, watched through and closed early.
#include "content/screens/videos.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "game/ads/sponsor_break.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/vet_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::AdsManager;
using brindlewick::DialogPanelHandler;

// These prefixes end in a slash so that a child's name can be appended directly. kBreak is also
// passed whole to Shown, so the path lookup has to accept the trailing slash.
constexpr const char* kDialogs = "Canvas/Dialogs/";
constexpr const char* kBreak = "Canvas/SponsorBreak/Screen/";
constexpr const char* kVet = "Canvas/RoomView/RoomContainer/Room_Cat/Offices/Vet/";

// Googletest builds a new fixture for each test, so no session is shared. Static members such as
// showad do outlive it, which is why both SetUp and TearDown reset that one.
class VideosSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before Launch, so a true value seen later must come from the launch itself and
        // not from an earlier test.
        AdsManager::showad = false;
        session_.Launch();
        session_.runner().RunSeconds(1.0);  // the networks fill
    }
    // Leaves the static switch off for whatever test runs next in the same process.
    void TearDown() override { AdsManager::showad = false; }
    engine::GameObject* Find(const std::string& path) { return session_.Find(path); }
    bool Shown(const std::string& path) { return session_.Shown(path); }
    bool Tap(const std::string& path) { return session_.Tap(path); }
    // The path must exist and its object must carry a Text, since neither pointer is checked
    // before use.
    const std::string& TextOf(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }
    // Goes through the static unit instance at each call, so it can be used once Launch has set
    // that up.
    static brindlewick::VetController& Vet() { return *brindlewick::UnitController::instance->vetController; }

    // A vet upgrade under way, its popup open: the upgrade shortcut's video is one tap away.
    void OpenVetUpgrade() {
        *brindlewick::CurrencyManager::Instance->currencyModel.CurrentAmount = brindlewick::CurrencyUnit(1.0f, brindlewick::Notations::T);
        // Unlocks by a direct call rather than through the screen. The large balance set just
        // above keeps the price of the upgrade from getting in the way of the taps below.
        Vet().UnlockVet();
        // A failed ASSERT returns from this helper alone, so the calling test would still run on
        // to its own next check.
        ASSERT_TRUE(Tap(std::string(kVet) + "Unlocked/VetBtn"));
        ASSERT_TRUE(Tap(std::string(kVet) + "Unlocked/VetUpgrading"));
        ASSERT_TRUE(Shown(std::string(kDialogs) + "UpgradingPopup"));
    }
    // Time left on the local clock, which moves as frames run: 20 seconds of play lower the result
    // by 20/60, about 0.33.
    double MinutesLeft() { return (Vet().vetModel->UpgradeEndTime - session_.clock.NowLocal()).TotalMinutes(); }

    bwtest::GameSession session_;
};

// SetUp switched showad off and launched, so this test looks at what the launch alone has done.
TEST_F(VideosSceneTest, TheShippedSwitchesTurnTutorialsAndVideosOnWithoutAWebCall) {
    ASSERT_TRUE(brindlewick::DeepLinkManager::Instance);
    EXPECT_TRUE(brindlewick::DeepLinkManager::Instance->show);
    EXPECT_TRUE(AdsManager::showad);
    EXPECT_EQ(session_.web.WebCalls(), 0);
    // Comparing the whole list also catches an extra or repeated request, not just a missing one.
    EXPECT_EQ(session_.web.Requested(), (std::vector<std::string>{"file:remote/tutorials.txt"}));
    EXPECT_TRUE(session_.log.Contains("webcalls skipped"));
    // Both are kept across scene loads, on objects of their own.
    EXPECT_EQ(Find("AdsManager")->GetComponent<AdsManager>(), AdsManager::instance.get());
    EXPECT_EQ(Find("DeepLinkManager")->GetComponent<brindlewick::DeepLinkManager>(),
              brindlewick::DeepLinkManager::Instance.get());
}

TEST_F(VideosSceneTest, ThePopupsAreTheDialogsOwnAndTheBreakCoversEverything) {
    const DialogPanelHandler& d = *DialogPanelHandler::instance;
    // Compares addresses: the handler must refer to the very objects in the scene, not to others
    // that look the same.
    EXPECT_EQ(d.WatchAdsPopup.get(), Find(std::string(kDialogs) + "WatchAdsPopup"));
    EXPECT_EQ(d.AdsNotAvailablePopup.get(), Find(std::string(kDialogs) + "AdsNotAvailablePopup"));
    EXPECT_FALSE(Shown(std::string(kDialogs) + "WatchAdsPopup"));
    EXPECT_FALSE(Shown(std::string(kDialogs) + "AdsNotAvailablePopup"));
    engine::GameObject& canvas = *Find("Canvas");
    // The break has to stay the last child of the Canvas; adding another child after it fails this
    // check.
    EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1), Find("Canvas/SponsorBreak"));
    EXPECT_FALSE(Shown(kBreak));
    // Every watch-video button the switch hides, each found where it is built.
    const std::vector<std::string> buttons = {
        std::string(kDialogs) + "UpgradingPopup/Card/VideoBtn", std::string(kDialogs) + "PowerupPopup/Card/VideoBtn",
        std::string(kDialogs) + "NoCoinsPopup/Card/Offer/VideoBtn",
        std::string(kDialogs) + "BuyMoreCashPopup/Card/VideoBtn", "Canvas/OfflineEarningPopup/Card/DoubleBtn"};
    // An ASSERT, because the loop below indexes the manager's list by this test's count. It also
    // fails when a button is added to the switch without being listed here.
    ASSERT_EQ(AdsManager::instance->buttons.size(), buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The match is position by position, so the order of the two lists matters as well as
        // their contents.
        EXPECT_EQ(AdsManager::instance->buttons[i].get(), Find(buttons[i])) << buttons[i];
    }
}

TEST_F(VideosSceneTest, AVideoWatchedThroughTakesHalfAnHourOffTheUpgradeOnce) {
    OpenVetUpgrade();
    // Read before the video is started, so that it is the full remaining time the reward is
    // measured against.
    const double before = MinutesLeft();
    ASSERT_TRUE(Tap(std::string(kDialogs) + "UpgradingPopup/Card/VideoBtn"));
    ASSERT_TRUE(Shown(std::string(kDialogs) + "WatchAdsPopup"));
    ASSERT_TRUE(Tap(std::string(kDialogs) + "WatchAdsPopup/Card/WatchBtn"));
    // No frame runs between the tap and these checks: the confirmation closes and the break opens
    // within the tap itself.
    EXPECT_FALSE(Shown(std::string(kDialogs) + "WatchAdsPopup"));
    ASSERT_TRUE(Shown(kBreak));
    EXPECT_EQ(TextOf(std::string(kBreak) + "Sponsor"), "A word from Clover Feed Co.");
    EXPECT_EQ(TextOf(std::string(kBreak) + "Countdown"), "Your reward in 15 s");

    // Just past the 15 seconds of the countdown, so the break ends by itself and nothing is tapped
    // to collect the reward.
    session_.runner().RunSeconds(15.1);
    EXPECT_FALSE(Shown(kBreak));
    EXPECT_EQ(session_.analytics.Count("VetUpgradeAd"), 1);
    EXPECT_FALSE(Shown(std::string(kDialogs) + "UpgradingPopup"));
    // A first-level upgrade is shorter than half an hour: it is over at the next check.
    ASSERT_LT(before, 30.0);
    // Long enough for a check that comes once a second to see that the end time has passed.
    session_.runner().RunSeconds(1.1);
    EXPECT_EQ(Vet().currentLevel, 2);
    // Counted again after the extra second to show that the reward is not given twice.
    EXPECT_EQ(session_.analytics.Count("VetUpgradeAd"), 1);
}

TEST_F(VideosSceneTest, ClosingTheBreakEarlyGivesNothingAndTheRequestStands) {
    OpenVetUpgrade();
    const double before = MinutesLeft();
    ASSERT_TRUE(Tap(std::string(kDialogs) + "UpgradingPopup/Card/VideoBtn"));
    ASSERT_TRUE(Tap(std::string(kDialogs) + "WatchAdsPopup/Card/WatchBtn"));
    // Stops a third of the way through the 15 seconds, before the reward is due.
    session_.runner().RunSeconds(5.0);
    ASSERT_TRUE(Tap(std::string(kBreak) + "CloseBtn"));
    EXPECT_FALSE(Shown(kBreak));
    // Runs on to 20 seconds in all, past the moment when an uninterrupted break would have paid
    // out, so a reward merely delayed by closing would show.
    session_.runner().RunSeconds(15.0);
    // Just the 20 seconds played have gone, 0.33 of a minute. The tolerance of 0.01 is 0.6
    // seconds, so a half-hour cut could not slip through.
    EXPECT_NEAR(MinutesLeft(), before - 20.0 / 60.0, 0.01);
    EXPECT_EQ(session_.analytics.Count("VetUpgradeAd"), 0);
    // Closing early does not clear what the video was asked for.
    EXPECT_EQ(AdsManager::instance->RewardedOfCalled, brindlewick::RewardedAdsCall::upgrades);
}

TEST_F(VideosSceneTest, TheTruckComesBackAtOnceAfterItsVideo) {
    brindlewick::DeliveryManager& truck = *brindlewick::UnitController::instance->deliveryManager;
    truck.deliveryModel.TruckReturnTime = 600;  // away long enough to tell a video's return
    // The limit makes the test fail rather than wait forever if the truck does not leave.
    ASSERT_TRUE(session_.runner().RunUntil([&] { return !truck.deliveryModel.isArrived; }, 60 * 600));
    session_.runner().RunSeconds(5.0);  // the video button follows a few seconds after it leaves
    ASSERT_TRUE(truck.WatchVideoButton && truck.WatchVideoButton->activeInHierarchy());
    // Clicked through the manager's own reference instead of by path, so the button checked above
    // is the one pressed.
    ASSERT_TRUE(truck.WatchVideoButton->GetComponent<engine::Button>()->Click());
    ASSERT_TRUE(Tap(std::string(kDialogs) + "WatchAdsPopup/Card/WatchBtn"));
    ASSERT_TRUE(Shown(kBreak));
    session_.runner().RunSeconds(15.1);
    EXPECT_EQ(session_.analytics.Count("TruckReturnAd"), 1);
    session_.runner().RunSeconds(1.1);
    // Some 21 seconds after the departure was seen (5 + 15.1 + 1.1) the truck is back, far sooner
    // than the 600 set above allows, so the video must have brought it.
    EXPECT_TRUE(truck.deliveryModel.isArrived);
}

TEST_F(VideosSceneTest, TheConfirmationCanBeDeclined) {
    OpenVetUpgrade();
    ASSERT_TRUE(Tap(std::string(kDialogs) + "UpgradingPopup/Card/VideoBtn"));
    ASSERT_TRUE(Tap(std::string(kDialogs) + "WatchAdsPopup/Card/NotNowBtn"));
    EXPECT_FALSE(Shown(std::string(kDialogs) + "WatchAdsPopup"));
    EXPECT_FALSE(Shown(kBreak));
    // Declining leads back to the upgrade popup, whereas a video watched through closes it.
    EXPECT_TRUE(Shown(std::string(kDialogs) + "UpgradingPopup"));
}

}  // namespace
