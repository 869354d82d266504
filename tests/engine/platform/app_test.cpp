/*
 * Checks what the game asks of the system around it: opening web addresses, quitting, keeping the
 * screen awake and asking for a network. The address rule is tested alone, then through an app
 * that only records, and last through the desktop app, which starts a real process. For that the
 * fixture writes a small script that stores its arguments in a file named by an environment
 * variable. Tests must wait for that process before they look at the file.
 */
#include "engine/platform/app.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"
#include "temp_dir.hpp"

namespace engine {
namespace {

using testing_support::ReadRaw;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteRaw;

// The scheme must be lower case and start at the first character, and a host must come before any
// '/', '?' or '#'. Spaces, control characters and non-ASCII bytes are refused, as is the last
// address with its 2120 characters.
TEST(AppTest, OnlyHttpsAddressesAreOpenable) {
    struct Case {
        std::string url;
        bool ok;
    } cases[] = {
        {"https://example.com", true},
        {"https://example.com/store?id=com.x&ref=a#b", true},
        {"https://h", true},
        {"http://example.com", false},
        {"HTTPS://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://?q=1", false},
        {"https://#frag", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--option", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"-https://example.com", false},
        {"", false},
        {"https://example.com/" + std::string(2100, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << testing::PrintToString(c.url);
}

TEST(AppTest, RecordingAppRecordsEveryRequest) {
    RecordingApp app;
    EXPECT_FALSE(app.QuitRequested());
    EXPECT_TRUE(app.OpenUrl("https://example.com/rate"));
    EXPECT_FALSE(app.OpenUrl("http://example.com/rate"));
    EXPECT_EQ(app.Requested(), (std::vector<std::string>{"https://example.com/rate", "http://example.com/rate"}));
    EXPECT_EQ(app.Opened(), (std::vector<std::string>{"https://example.com/rate"}));

    app.SetScreenNeverSleeps(true);
    EXPECT_TRUE(app.ScreenNeverSleeps());
    EXPECT_EQ(app.InternetReachable(), Reachability::Some);
    app.SetReachability(Reachability::None);
    EXPECT_EQ(app.InternetReachable(), Reachability::None);
    app.Quit();
    // A second request is counted but changes nothing else.
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(app.QuitCalls(), 2);
}

class DesktopAppTest : public ::testing::Test {
protected:
    // The script runs directly as a program, so it needs its execute bit. It can only be written
    // here, once the members have created the folder and the paths.
    void SetUp() override {
        // A stand-in opener that records how many arguments it got and the first one.
        WriteRaw(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$BW_OPENER_OUT\"\n");
        ::chmod(opener.c_str(), 0755);
    }
    MemoryLog log;
    Services installed{&log};
    ScopedServices guard{installed};
    TempDir tmp;
    // These initialisers use tmp, so it has to stay declared above them.
    std::filesystem::path opener = tmp / "opener";
    std::filesystem::path out = tmp / "out";
    ScopedEnv outEnv{"BW_OPENER_OUT", out.c_str()};
};

TEST_F(DesktopAppTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    DesktopApp app(opener.string());
    // A shell would expand the $(...) part and create "pwned"; ${IFS} stands in for a space, which
    // the address rule would refuse.
    const std::string url = "https://example.com/a?x=$(touch${IFS}pwned)&y=`id`;z|w>v'q\"";
    ASSERT_TRUE(app.OpenUrl(url));
    // The script writes its file in its own process, so reading before it has ended could find
    // nothing.
    app.WaitForOpeners();
    EXPECT_EQ(ReadRaw(out), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopAppTest, RefusesOtherSchemesWithoutStartingAnything) {
    DesktopApp app(opener.string());
    EXPECT_FALSE(app.OpenUrl("http://example.com"));
    EXPECT_FALSE(app.OpenUrl("https://example.com/ --new-window"));
    app.WaitForOpeners();
    // Having waited first, a missing file shows that no script ran, not that one was slow.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(DesktopAppTest, MissingOpenerIsReportedAsFailure) {
    DesktopApp app((tmp / "no-such-opener").string());
    // The failed start must show in the return value itself, without waiting for openers.
    EXPECT_FALSE(app.OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains("no-such-opener"));
}

TEST_F(DesktopAppTest, ReachabilityFollowsTheOfflineSwitch) {
    DesktopApp app(opener.string());
    struct Case {
        const char* value;
        Reachability expected;
    } cases[] = {{nullptr, Reachability::Some}, {"", Reachability::Some}, {"0", Reachability::Some},
                 {"1", Reachability::None}, {"yes", Reachability::None}};
    for (const Case& c : cases) {
        // The variable lasts for one turn while the app stays the same, so the app has to read it
        // at each call. A null value stands for an unset variable.
        ScopedEnv env("BRINDLEWICK_OFFLINE", c.value);
        EXPECT_EQ(app.InternetReachable(), c.expected) << (c.value ? c.value : "(unset)");
    }
    EXPECT_FALSE(app.QuitRequested());
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
    app.SetScreenNeverSleeps(true);
    EXPECT_TRUE(app.ScreenNeverSleeps());
}

}  // namespace
}  // namespace engine
