// The remote switches: the tutorial switch and the video switch against their answers (a
// scripted loader for the tables, the real one against a loopback server of the test's own for
// what goes wrong on the wire), what a usable and an unusable answer change, and that the game
// runs on while an answer is on its way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/web_loader.hpp"
#include "game/ads/ad_networks.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "tests/game/ads/video_rig.hpp"
#include "tests/support/loopback_http_server.hpp"

namespace brindlewick {
namespace {

using engine::WebAnswer;
using engine::WebOutcome;
using video_test::VideoRig;

// The scripted loader looks its answers up by these addresses, so the table tests connect to
// nothing.
constexpr const char* kTutorials = "https://example.com/tutorials";
constexpr const char* kVideos = "https://example.com/videos";
constexpr const char* kPriorities = "https://example.com/priorities";
constexpr const char* kUnit = "https://example.com/unit";

// An answer as a table writes it: text, or a failed fetch.
struct Answer {
    // No text means the fetch failed. An empty string is different: a fetch that worked and
    // brought nothing, which the video switch treats in its own way.
    std::optional<std::string> text;
    WebAnswer AsWeb() const {
        return text ? WebAnswer{WebOutcome::Ok, *text, {}} : WebAnswer{WebOutcome::Failed, {}, "connection refused"};
    }
};
const Answer kFailed{std::nullopt};

// The rig's build is 12, so 12 and 13 show the tutorials and 11 does not. "0" is a proper number
// and is merely below the build, while the empty, unreadable and failed rows have no number to
// compare and leave the tutorials off.
TEST(TutorialSwitch, OnWhenThePublishedNumberIsNotBelowTheBuild) {
    struct Case {
        Answer answer;
        bool show;
    } cases[] = {
        {{"12"}, true},     {{"13"}, true},       {{"11"}, false},  {{" 12 "}, true},    {{"12\n"}, true},
        {{"\t13\r\n"}, true}, {{"1000000"}, true}, {{""}, false},   {{" \n"}, false},    {{"abc"}, false},
        {{"12abc"}, false}, {{"-12"}, false},     {{"12.5"}, false}, {kFailed, false},    {{"0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.text.value_or("(failed fetch)"));
        VideoRig rig;
        rig.tutorialsLink = kTutorials;
        // The answer has to be scripted before Launch, because Launch runs the first frame and the
        // result is checked straight after it.
        rig.fakeWeb.SetAnswer(kTutorials, c.answer.AsWeb());
        rig.Launch();
        EXPECT_EQ(rig.tutorials->show, c.show);
        EXPECT_EQ(rig.fakeWeb.Requested(), (std::vector<std::string>{kTutorials}));
    }
}

// Being offline turns the tutorials on, the opposite of a fetch that was tried and failed, which
// leaves them off. The reachability is set before Launch so that the component finds it when it
// starts.
TEST(TutorialSwitch, WithoutInternetOnAtOnceWithoutACall) {
    VideoRig rig;
    rig.tutorialsLink = kTutorials;
    rig.app.SetReachability(engine::Reachability::None);
    rig.Launch();
    EXPECT_TRUE(rig.tutorials->show);
    EXPECT_TRUE(rig.fakeWeb.Requested().empty());
}

// The rig's tutorial address is empty unless a test sets it. An empty address means off here,
// whereas for the video switch it means on.
TEST(TutorialSwitch, WithNoAddressOffWithoutACall) {
    VideoRig rig;
    rig.Launch();
    EXPECT_FALSE(rig.tutorials->show);
    EXPECT_TRUE(rig.fakeWeb.Requested().empty());
}

// The 12 inside the markup is not picked out: the answer as a whole must be a number.
TEST(TutorialSwitch, AnAnswerNotANumberIsLoggedAsAnError) {
    VideoRig rig;
    rig.tutorialsLink = kTutorials;
    rig.fakeWeb.SetText(kTutorials, "<html>12</html>");
    rig.Launch();
    EXPECT_FALSE(rig.tutorials->show);
    EXPECT_EQ(rig.LogLines("is not a whole number"), 1u);
}

// The video switch with every answer it may get, build 12.
struct VideoCase {
    const char* name;
    Answer videos;
    Answer priorities;
    Answer unit;
    bool showad;
    std::optional<bool> buttonShown;  // nullopt: left as it was
    std::vector<int> order;
    // Empty means that no video object may exist at all.
    std::string unitInUse;
    // The addresses in the order they must be requested; a switch that stays off ends the list
    // after the first.
    std::vector<std::string> asked;
};

// The switch is asked first, and the other two only when its number is 12 or more. A number too
// low or an empty answer hides the button, while an unreadable or failed one leaves the button
// alone, though videos stay off in all four. Priorities that failed to arrive give 1 to 5, but
// unusable or empty ones keep the built-in order. A unit that is missing or unusable keeps the
// built-in unit.
TEST(VideoSwitch, TheSwitchThePriorityTextAndTheAdUnitFromTheirAnswers) {
    // The built-in order differs from both the fallback 1 to 5 and the fetched {2, 1}, so the
    // order found afterwards tells which source was used.
    const std::vector<int> builtIn{3};
    const VideoCase cases[] = {
        {"on", {"12"}, {"21"}, {"unit/from-web"}, true, true, {2, 1}, "unit/from-web", {kVideos, kPriorities, kUnit}},
        {"newer published", {"13\n"}, {" 54321\n"}, {" unit-2 "}, true, true, {5, 4, 3, 2, 1}, "unit-2", {kVideos, kPriorities, kUnit}},
        {"older published", {"11"}, {"21"}, {"unit/from-web"}, false, false, builtIn, "", {kVideos}},
        {"empty answer", {" \r\n"}, {"21"}, {"unit/from-web"}, false, false, builtIn, "", {kVideos}},
        {"not a number", {"twelve"}, {"21"}, {"unit/from-web"}, false, std::nullopt, builtIn, "", {kVideos}},
        {"failed fetch", kFailed, {"21"}, {"unit/from-web"}, false, std::nullopt, builtIn, "", {kVideos}},
        {"priorities not fetched", {"12"}, kFailed, {"unit/from-web"}, true, true, {1, 2, 3, 4, 5}, "unit/from-web",
         {kVideos, kPriorities, kUnit}},
        {"priorities unusable", {"12"}, {"21x"}, {"unit/from-web"}, true, true, builtIn, "unit/from-web",
         {kVideos, kPriorities, kUnit}},
        {"priorities empty", {"12"}, {""}, {"unit/from-web"}, true, true, builtIn, "unit/from-web", {kVideos, kPriorities, kUnit}},
        {"unit not fetched", {"12"}, {"21"}, kFailed, true, true, {2, 1}, "built-in/unit", {kVideos, kPriorities, kUnit}},
        {"unit unusable", {"12"}, {"21"}, {"<script>"}, true, true, {2, 1}, "built-in/unit", {kVideos, kPriorities, kUnit}},
        {"unit empty", {"12"}, {"21"}, {"\n"}, true, true, {2, 1}, "built-in/unit", {kVideos, kPriorities, kUnit}},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        VideoRig rig;
        // Launch copies these settings into the components while it builds the scene, so a change
        // made later would not reach them.
        rig.adsLink = kVideos;
        rig.prioritiesLink = kPriorities;
        rig.rewardedLink = kUnit;
        rig.priorities = builtIn;
        rig.fakeWeb.SetAnswer(kVideos, c.videos.AsWeb());
        rig.fakeWeb.SetAnswer(kPriorities, c.priorities.AsWeb());
        rig.fakeWeb.SetAnswer(kUnit, c.unit.AsWeb());
        rig.Launch();
        rig.Frames(1);
        EXPECT_EQ(AdsManager::showad, c.showad);
        EXPECT_EQ(rig.Shown(rig.videoButton), c.buttonShown.value_or(true));  // the scene shows it
        EXPECT_EQ(rig.ads->AdsProrities, c.order);
        EXPECT_EQ(rig.fakeWeb.Requested(), c.asked);
        if (c.unitInUse.empty()) {
            EXPECT_FALSE(rig.ads->rewardBasedVideo);  // nothing loads while videos are off
        } else {
            // The assertion ends the test when there is no video, since the lines below
            // dereference it.
            ASSERT_TRUE(rig.ads->rewardBasedVideo);
            EXPECT_EQ(rig.ads->androidRewarded, c.unitInUse);
            EXPECT_EQ(rig.ads->rewardBasedVideo->adUnitId(), c.unitInUse);
        }
    }
}

// Without a switch address the rewarded link is not fetched but read as the unit itself.
// "clover-feed/unit-9" is a valid identifier and is used; "not an id!" fails on its spaces and
// '!', and it and the empty link fall back to the built-in unit. The order is the rig's default,
// left as it was.
TEST(VideoSwitch, WithNoAddressVideosAreOnWithoutAWebCallAndTheUnitIsWrittenInTheSettings) {
    struct Case {
        const char* rewardedLink;
        const char* unit;
    } cases[] = {{"clover-feed/unit-9", "clover-feed/unit-9"}, {"not an id!", "built-in/unit"}, {"", "built-in/unit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewardedLink);
        VideoRig rig;
        rig.rewardedLink = c.rewardedLink;
        rig.Launch();
        EXPECT_TRUE(AdsManager::showad);
        EXPECT_TRUE(rig.Shown(rig.videoButton));
        EXPECT_EQ(rig.ads->androidRewarded, c.unit);
        EXPECT_EQ(rig.fakeWeb.WebCalls(), 0);
        EXPECT_EQ(rig.LogLines("webcalls skipped"), 1u);
        EXPECT_EQ(rig.ads->AdsProrities, (std::vector<int>{1, 2, 3, 4, 5}));
    }
}

TEST(VideoSwitch, TheGameRunsOnWhileAnAnswerIsOnItsWayAndOneCallAtATime) {
    VideoRig rig;
    rig.adsLink = kVideos;
    rig.prioritiesLink = kPriorities;
    rig.rewardedLink = kUnit;
    rig.fakeWeb.SetText(kVideos, "12");
    rig.fakeWeb.SetText(kPriorities, "21");
    rig.fakeWeb.SetText(kUnit, "unit/late");
    // Two of the three answers are held back, so each step of the chain can be watched by itself.
    // The unit is not held and follows as soon as it is asked for.
    rig.fakeWeb.Hold(kVideos);
    rig.fakeWeb.Hold(kPriorities);
    rig.Launch();
    const double before = rig.runner->world().time().time;
    rig.Frames(600);
    // 600 frames at 60 a second are 10 seconds of game time, so waiting for the answer has not
    // stopped the clock.
    EXPECT_NEAR(rig.runner->world().time().time - before, 10.0, 1e-6);
    EXPECT_FALSE(AdsManager::showad);
    // The priorities are not requested until the switch has answered, even after ten seconds.
    EXPECT_EQ(rig.fakeWeb.Requested(), (std::vector<std::string>{kVideos}));

    rig.fakeWeb.Release(kVideos);
    // One frame is enough to take the released answer, turn videos on and send the next request.
    rig.Frames(1);
    EXPECT_TRUE(AdsManager::showad);  // on from here, while the rest is still fetched
    EXPECT_EQ(rig.ads->AdsProrities, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rig.fakeWeb.Requested(), (std::vector<std::string>{kVideos, kPriorities}));
    rig.fakeWeb.Release(kPriorities);
    // This single frame takes the priority text and then the unit too, since the unit's answer was
    // ready.
    rig.Frames(1);
    EXPECT_EQ(rig.ads->AdsProrities, (std::vector<int>{2, 1}));
    EXPECT_EQ(rig.ads->androidRewarded, "unit/late");
}

// The real loader against the test's own server: what happens on the wire reaches the switches
// as a usable answer or as none.
class RemoteSwitchOverTheWire : public ::testing::Test {
protected:
    // The rig starts with its scripted loader, and the pointer is swapped here because Launch
    // hands the services to the frame loop.
    RemoteSwitchOverTheWire() : web({}, Limits()) { rig.web = &web; }
    static engine::WebLimits Limits() {
        engine::WebLimits l;
        // The hanging replies are waited out in real time, so a short limit keeps those tests
        // quick.
        l.timeoutSeconds = 0.3;
        return l;
    }
    // Real answers arrive after no fixed number of frames, so these tests wait for a condition
    // instead of counting frames.
    bool Until(auto done) { return bwtest::RunFramesUntil(*rig.runner, done); }

    // Members are destroyed in reverse order: the rig with its frame loop goes first, then the
    // loader that loop points to, then the server.
    bwtest::LoopbackHttpServer server;
    engine::CurlWebLoader web;
    VideoRig rig;
};

TEST_F(RemoteSwitchOverTheWire, UsableAnswersSwitchBothOn) {
    server.Set("/videos", bwtest::LoopbackHttpServer::Text("12\n"));
    server.Set("/priorities", bwtest::LoopbackHttpServer::Text("52"));
    server.Set("/unit", bwtest::LoopbackHttpServer::Text("unit/served"));
    server.Set("/tutorials", bwtest::LoopbackHttpServer::Text(" 13 "));
    rig.adsLink = server.Url("/videos");
    rig.prioritiesLink = server.Url("/priorities");
    rig.rewardedLink = server.Url("/unit");
    rig.tutorialsLink = server.Url("/tutorials");
    rig.Launch();
    // The video object is awaited rather than showad, which turns on before the priorities and the
    // unit have arrived.
    ASSERT_TRUE(Until([&] { return rig.tutorials->show && rig.ads->rewardBasedVideo; }));
    EXPECT_TRUE(AdsManager::showad);
    EXPECT_EQ(rig.ads->AdsProrities, (std::vector<int>{5, 2}));
    EXPECT_EQ(rig.ads->androidRewarded, "unit/served");
    // The tutorial switch and the video switch both fetch here, and still no two connections may
    // be open together.
    EXPECT_EQ(server.MaxOpenAtOnce(), 1);
}

// Where a reply carries a number it is high enough to switch the tutorials on, such as the 13 sent
// with status 500. The tutorials staying off therefore shows that the failure counted and the body
// did not.
TEST_F(RemoteSwitchOverTheWire, WhatGoesWrongOnTheWireLeavesTheTutorialsOff) {
    struct Case {
        const char* name;
        bwtest::LoopbackHttpServer::Reply reply;
        const char* logged;
    } cases[] = {
        {"an error status", bwtest::LoopbackHttpServer::Text("13", 500), "HTTP 500"},
        {"no answer in time", bwtest::LoopbackHttpServer::Hang(), "timed out"},
        {"too large", bwtest::LoopbackHttpServer::Text(std::string(2000, '9')), "too large"},
        {"not HTTP", bwtest::LoopbackHttpServer::Raw("13\r\n\r\n"), "not fetched"},
        {"a redirect away from this machine", bwtest::LoopbackHttpServer::Redirect("http://example.com/13"), "redirect refused"},
        {"a redirect to a file", bwtest::LoopbackHttpServer::Redirect("file:remote/tutorials.txt"), "redirect refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row makes one request, so the running total gives it a path of its own: "/0", then
        // "/1" and so on. The request count at the end then belongs to that row alone.
        const std::string path = std::string("/") + std::to_string(server.TotalRequests());
        server.Set(path, c.reply);
        rig.tutorialsLink = server.Url(path);
        // The rig and its log are shared by the rows, so old lines must go before Launch or the
        // counts of one would include earlier failures.
        rig.log.Clear();
        rig.Launch();
        // The log line is awaited because the flag is false both before and after a failure, and
        // checking it alone would pass before the reply had come.
        ASSERT_TRUE(Until([&] { return rig.LogLines("The tutorial switch was not fetched") == 1; }));
        EXPECT_FALSE(rig.tutorials->show);
        EXPECT_EQ(rig.LogLines(c.logged), 1u);
        // A failed fetch is not tried again.
        EXPECT_EQ(server.Requests(path), 1);
    }
}

// The first launch gets "12" with status 404: videos stay off and the priorities are never asked
// for. The second gets a good switch and priorities that hang until the loader's limit, after
// which the unit is still fetched.
TEST_F(RemoteSwitchOverTheWire, AFailedSwitchLeavesVideosOffAndAFailedPriorityTextGivesTheFallbackOrder) {
    server.Set("/videos", bwtest::LoopbackHttpServer::Text("12", 404));
    rig.adsLink = server.Url("/videos");
    rig.prioritiesLink = server.Url("/priorities");
    rig.rewardedLink = server.Url("/unit");
    rig.Launch();
    ASSERT_TRUE(Until([&] { return rig.LogLines("The video switch gave no number") == 1; }));
    EXPECT_FALSE(AdsManager::showad);
    EXPECT_EQ(server.Requests("/priorities"), 0);

    server.Set("/videos", bwtest::LoopbackHttpServer::Text("12"));
    server.Set("/priorities", bwtest::LoopbackHttpServer::Hang());
    server.Set("/unit", bwtest::LoopbackHttpServer::Text("unit/served"));
    // An order unlike the fallback, so that finding 1 to 5 afterwards proves the failed fetch
    // replaced it.
    rig.priorities = {4};
    rig.Launch();
    ASSERT_TRUE(Until([&] { return static_cast<bool>(rig.ads->rewardBasedVideo); }));
    EXPECT_TRUE(AdsManager::showad);
    EXPECT_EQ(rig.ads->AdsProrities, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rig.ads->androidRewarded, "unit/served");
}

}  // namespace
}  // namespace brindlewick
