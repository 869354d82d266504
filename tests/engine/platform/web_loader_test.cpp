// The web loader: which addresses it accepts, the fake one's script, and the real one against a
// server on a loopback port of the test's own (answers, errors, time-outs, oversized and broken
// answers, redirects, one fetch at a time, going away mid-fetch). Answers are waited for by
// running frames of the engine's loop, with a bound.
#include "engine/platform/web_loader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/frame_loop.hpp"
#include "tests/engine/platform/temp_dir.hpp"
#include "tests/support/loopback_http_server.hpp"

namespace engine {
namespace {

using bwtest::LoopbackHttpServer;
using testing_support::TempDir;
using testing_support::WriteRaw;

class ContentFolder : public ::testing::Test {
protected:
    // One file lies inside the content folder and one just outside it, so a path that escapes
    // points at something that exists and cannot be refused merely for being missing.
    ContentFolder() {
        std::filesystem::create_directories(dir.path() / "content" / "remote");
        WriteRaw(content() / "remote" / "switch.txt", "12\n");
        WriteRaw(dir.path() / "outside.txt", "99");
    }
    std::filesystem::path content() const { return dir.path() / "content"; }
    TempDir dir;
};

using RemoteAddressTest = ContentFolder;

// The rows come in near pairs that differ in one detail. A host that only begins with the loopback
// address is refused, and so are its shortened form and the form with a leading zero. A file that
// does not exist yet is allowed, so the check concerns where a path leads, not whether it can be
// read.
TEST_F(RemoteAddressTest, HttpsGoesAnywhereHttpOnlyToThisMachineFileOnlyInsideTheContentFolder) {
    struct Case {
        std::string address;
        bool allowed;
        // Empty for allowed rows, where it is not looked at.
        const char* why;  // a fragment of the refusal
    } cases[] = {
        {"https://example.com/switch.txt", true, ""},
        {"https://example.com:8443/a?b=c", true, ""},
        {"https://[2001:db8::1]/x", true, ""},
        {"http://127.0.0.1:8080/switch", true, ""},
        {"http://127.45.6.7/switch", true, ""},
        {"http://localhost/switch", true, ""},
        {"http://LOCALHOST:9/x", true, ""},
        {"http://[::1]:8080/x", true, ""},
        {"file:remote/switch.txt", true, ""},
        {"file:" + (dir.path() / "content" / "remote" / "switch.txt").generic_string(), true, ""},
        {"file://" + (dir.path() / "content" / "remote" / "switch.txt").generic_string(), true, ""},
        {"file:remote/not-there-yet.txt", true, ""},
        {"http://example.com/switch", false, "only to this machine"},
        {"http://10.0.0.1/switch", false, "only to this machine"},
        {"http://127.0.0.1.example.com/x", false, "only to this machine"},
        {"http://0127.0.0.1/x", false, "only to this machine"},
        {"http://127.1/x", false, "only to this machine"},
        {"http://127.0.0.1@example.com/x", false, "user name"},
        {"https://user:pw@example.com/x", false, "user name"},
        {"http://127.0.0.1:0/x", false, "port"},
        {"http://127.0.0.1:99999/x", false, "port"},
        {"http://127.0.0.1:/x", false, "port"},
        {"https:///x", false, "no host"},
        {"https://exa mple.com/", false, "spaces"},
        {"https://example.com/\n", false, "spaces"},
        {"ftp://example.com/x", false, "must start with"},
        {"HTTPS://example.com/x", false, "must start with"},
        {"javascript:alert(1)", false, "must start with"},
        {"remote/switch.txt", false, "must start with"},
        {"", false, "must start with"},
        {"file:../outside.txt", false, "inside the content folder"},
        {"file:" + (dir.path() / "outside.txt").generic_string(), false, "inside the content folder"},
        {"file:/etc/passwd", false, "inside the content folder"},
        {"file:remote/../../outside.txt", false, "inside the content folder"},
        {"file:.", false, "inside the content folder"},
        {"file://host/x", false, "no host"},
        {"file:remote/switch.txt?x", false, "must name a file"},
        {"https://example.com/" + std::string(2100, 'a'), false, "longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Relative file addresses are resolved against the folder passed here, not against the
        // working directory.
        const Result<RemoteAddress> r = CheckRemoteAddress(c.address, content());
        EXPECT_EQ(r.ok(), c.allowed) << r.error();
        if (!c.allowed) {
            // Matching the reason as well as the refusal catches a row that is turned down by the
            // wrong rule, such as a bad port reported as a foreign host.
            EXPECT_NE(r.error().find(c.why), std::string::npos) << r.error();
        }
    }
}

// The address reads as a plain path inside the folder, so comparing text would let it through. The
// check has to follow the link to its target before it compares.
TEST_F(RemoteAddressTest, ALinkInsideTheContentFolderThatLeadsOutIsRefused) {
    std::filesystem::create_symlink(dir.path() / "outside.txt", content() / "remote" / "out.txt");
    const Result<RemoteAddress> r = CheckRemoteAddress("file:remote/out.txt", content());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("inside the content folder"), std::string::npos);
}

TEST_F(RemoteAddressTest, FileAddressesNeedAContentFolder) {
    EXPECT_FALSE(CheckRemoteAddress("file:remote/switch.txt", {}).ok());
}

// The whole 127 block counts as loopback, and letter case does not matter. The IPv6 form must
// carry its square brackets, as it does inside an address; the same digits without them are
// refused.
TEST(LoopbackHost, OnlyTheLoopbackNamesAndAddresses) {
    for (const char* host : {"localhost", "127.0.0.1", "127.255.255.255", "[::1]", "LocalHost"}) {
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    }
    for (const char* host : {"", "localhost.example.com", "128.0.0.1", "127.0.0.256", "127.0.0", "::1", "[::2]",
                             "127.0.0.1.", "0x7f.0.0.1"}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
}

using FakeWebLoaderTest = ContentFolder;

TEST_F(FakeWebLoaderTest, AnswersFromItsScriptOrHoldsUntilReleasedAndReadsFilesForReal) {
    FakeWebLoader web(content());
    web.SetText("https://example.com/a", "13");
    // Hold comes before the text is set, and the text does not lift it: the request below stays
    // open until Release is called for its address.
    web.Hold("https://example.com/held");
    web.SetText("https://example.com/held", "7");

    const auto a = web.Get("https://example.com/a");
    ASSERT_TRUE(a->done());
    EXPECT_EQ(a->answer().text, "13");
    // An address the script does not know gets a failed answer rather than waiting for one.
    const auto unknown = web.Get("https://example.com/unknown");
    EXPECT_EQ(unknown->answer().outcome, WebOutcome::Failed);
    const auto held = web.Get("https://example.com/held");
    EXPECT_FALSE(held->done());
    EXPECT_EQ(held->answer().outcome, WebOutcome::Failed);  // read before the answer: not an answer
    // Release finishes the request already handed out, so the same pointer turns from not done to
    // done without a second Get.
    web.Release("https://example.com/held");
    ASSERT_TRUE(held->done());
    EXPECT_EQ(held->answer().text, "7");

    const auto file = web.Get("file:remote/switch.txt");
    ASSERT_TRUE(file->done());
    EXPECT_EQ(file->answer().text, "12\n");
    const auto refused = web.Get("http://example.com/x");
    EXPECT_EQ(refused->answer().outcome, WebOutcome::Refused);
    EXPECT_EQ(web.WebCalls(), 3);  // the file and the refused address went nowhere
    // Requested keeps all five addresses asked for, including the two that WebCalls leaves out.
    EXPECT_EQ(web.Requested().size(), 5u);
}

// The sizes sit on both sides of the default limit of 1024 bytes: 1024 is returned whole, 1025 is
// too large. A folder fails in the same way as a missing file.
TEST_F(FakeWebLoaderTest, FileAnswersAreCappedAndMustBeRegularFiles) {
    WriteRaw(content() / "remote" / "big.txt", std::string(1025, '1'));
    WriteRaw(content() / "remote" / "full.txt", std::string(1024, '1'));
    std::filesystem::create_directories(content() / "remote" / "folder");
    FakeWebLoader web(content());
    EXPECT_EQ(web.Get("file:remote/big.txt")->answer().outcome, WebOutcome::TooLarge);
    EXPECT_EQ(web.Get("file:remote/full.txt")->answer().text.size(), 1024u);
    EXPECT_EQ(web.Get("file:remote/folder")->answer().outcome, WebOutcome::Failed);
    EXPECT_EQ(web.Get("file:remote/missing.txt")->answer().outcome, WebOutcome::Failed);
}

// Other tests here build bodies of 1024 and 1025 bytes by hand and leave maxBytes alone, so a
// changed default would break them too.
TEST(WebLimits, TenSecondsAndOneKibibyteByDefault) {
    const WebLimits limits;
    EXPECT_EQ(limits.timeoutSeconds, 10.0);
    EXPECT_EQ(limits.maxBytes, 1024u);
}

// The real loader against the test's own server.
class CurlWebLoaderTest : public ContentFolder {
protected:
    // Get returns before a web answer is there, so frames of the loop are run until the request
    // reports done. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value; after a time-out the unfinished request is still returned.
    std::shared_ptr<const WebRequest> Fetch(CurlWebLoader& web, const std::string& address) {
        auto r = web.Get(address);
        EXPECT_TRUE(bwtest::RunFramesUntil(loop, [&r] { return r->done(); })) << address;
        return r;
    }
    // Only the time-out differs from the defaults, so size and redirect limits are tested at their
    // built-in values.
    static WebLimits Quick() {
        WebLimits l;
        l.timeoutSeconds = 0.3;  // a hang is over in a third of a second
        return l;
    }

    // Tests make their loader as a local variable, so it is destroyed before these two members,
    // and a fetch still open is ended while the loop and the server exist.
    FrameLoop loop;
    LoopbackHttpServer server;
};

TEST_F(CurlWebLoaderTest, AnswersErrorsAndBrokenAnswers) {
    server.Set("/switch", LoopbackHttpServer::Text("12\n"));
    server.Set("/full", LoopbackHttpServer::Text(std::string(1024, '7')));
    server.Set("/missing", LoopbackHttpServer::Text("gone", 404));
    server.Set("/broken", LoopbackHttpServer::Text("oops", 500));
    server.Set("/garbage", LoopbackHttpServer::Raw("this is not HTTP\r\n\r\n"));
    // Ten bytes are promised and two are sent before the connection closes. The two that arrived
    // look like a valid answer, so the table demands an empty text.
    server.Set("/short", LoopbackHttpServer::Raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n12"));
    server.Set("/large", LoopbackHttpServer::Text(std::string(1025, '7')));
    // Chunked answers give no total length up front, so the limit has to be applied to the bytes
    // as they arrive: here 4000 against 1024.
    server.Set("/chunked", LoopbackHttpServer::Chunked(std::string(4000, '7')));
    server.Set("/hang", LoopbackHttpServer::Hang());
    CurlWebLoader web(content(), Quick());
    struct Case {
        const char* path;
        WebOutcome outcome;
        std::string text;
    } cases[] = {
        {"/switch", WebOutcome::Ok, "12\n"},
        {"/full", WebOutcome::Ok, std::string(1024, '7')},
        {"/missing", WebOutcome::Failed, ""},
        {"/broken", WebOutcome::Failed, ""},
        {"/garbage", WebOutcome::Failed, ""},
        {"/short", WebOutcome::Failed, ""},
        {"/large", WebOutcome::TooLarge, ""},
        {"/chunked", WebOutcome::TooLarge, ""},
        {"/hang", WebOutcome::TimedOut, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto r = Fetch(web, server.Url(c.path));
        EXPECT_EQ(r->answer().outcome, c.outcome) << r->answer().message;
        // Failed, oversized and timed-out rows expect an empty text: no part of a body is handed
        // on with a bad outcome.
        EXPECT_EQ(r->answer().text, c.text);
        // Exactly one request per path shows that a failed fetch is not tried again. The extra
        // fetch of /missing comes after the loop so that it does not upset this count.
        EXPECT_EQ(server.Requests(c.path), 1);
    }
    EXPECT_NE(Fetch(web, server.Url("/missing"))->answer().message.find("404"), std::string::npos);
}

TEST_F(CurlWebLoaderTest, NobodyListeningAndHttpsToAPlainServerFail) {
    CurlWebLoader web(content(), Quick());
    // A server is started only to learn a port number and is gone at the end of the block, which
    // leaves a port that nobody listens on.
    int closedPort = 0;
    {
        LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    EXPECT_EQ(Fetch(web, "http://127.0.0.1:" + std::to_string(closedPort) + "/x")->answer().outcome, WebOutcome::Failed);
    server.Set("/x", LoopbackHttpServer::Text("12"));
    // The server talks plain HTTP, so the TLS handshake cannot succeed. The test asks only that
    // the outcome is not Ok and that no text comes through.
    const auto tls = Fetch(web, "https://127.0.0.1:" + std::to_string(server.port()) + "/x");
    EXPECT_NE(tls->answer().outcome, WebOutcome::Ok);
    EXPECT_TRUE(tls->answer().text.empty());
}

// Each hop is judged anew, and more strictly than a first address. The target of /to-file names an
// existing file that Get would accept directly, yet it is refused when a server sends the loader
// there. The target of /to-ftp is on this machine, so it is the scheme that gets it refused.
TEST_F(CurlWebLoaderTest, RedirectsAreFollowedOnlyWhereAnAddressMayGo) {
    server.Set("/to-local", LoopbackHttpServer::Redirect(server.Url("/switch")));
    server.Set("/relative", LoopbackHttpServer::Redirect("/switch", 301));
    server.Set("/switch", LoopbackHttpServer::Text("13"));
    server.Set("/to-remote", LoopbackHttpServer::Redirect("http://example.com/switch"));
    server.Set("/to-private", LoopbackHttpServer::Redirect("http://192.168.1.1/switch"));
    server.Set("/to-file", LoopbackHttpServer::Redirect("file:remote/switch.txt"));
    server.Set("/to-ftp", LoopbackHttpServer::Redirect("ftp://127.0.0.1/switch"));
    server.Set("/loop", LoopbackHttpServer::Redirect(server.Url("/loop")));
    // A 302 without a Location header gives nowhere to go, which counts as a failure, not a
    // refusal.
    server.Set("/nowhere", LoopbackHttpServer::Raw("HTTP/1.1 302 Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
    CurlWebLoader web(content(), Quick());

    EXPECT_EQ(Fetch(web, server.Url("/to-local"))->answer().text, "13");
    EXPECT_EQ(Fetch(web, server.Url("/relative"))->answer().text, "13");
    // One request came from each of the two followed redirects. The count is checked again at the
    // end, when it must still be 2.
    EXPECT_EQ(server.Requests("/switch"), 2);
    for (const char* path : {"/to-remote", "/to-private", "/to-file", "/to-ftp"}) {
        SCOPED_TRACE(path);
        const auto r = Fetch(web, server.Url(path));
        EXPECT_EQ(r->answer().outcome, WebOutcome::Refused) << r->answer().message;
        EXPECT_TRUE(r->answer().text.empty());
    }
    const auto circle = Fetch(web, server.Url("/loop"));
    EXPECT_EQ(circle->answer().outcome, WebOutcome::Failed);
    // The first request is not a redirect, so it adds one: a limit of 3 would give 4 requests
    // before the loader gives up.
    EXPECT_EQ(server.Requests("/loop"), web.limits().maxRedirects + 1);
    EXPECT_EQ(Fetch(web, server.Url("/nowhere"))->answer().outcome, WebOutcome::Failed);
    EXPECT_EQ(server.Requests("/switch"), 2);  // nothing refused was fetched after all
}

// No frame is run between Get and done(), so these answers must be there when Get returns, with
// nothing sent to the server.
TEST_F(CurlWebLoaderTest, RefusedAddressesAndFilesAreAnsweredAtOnce) {
    CurlWebLoader web(content(), Quick());
    const auto refused = web.Get("http://example.com/switch");
    ASSERT_TRUE(refused->done());
    EXPECT_EQ(refused->answer().outcome, WebOutcome::Refused);
    const auto file = web.Get("file:remote/switch.txt");
    ASSERT_TRUE(file->done());
    EXPECT_EQ(file->answer().text, "12\n");
    EXPECT_EQ(server.TotalRequests(), 0);
}

// The two hanging fetches use up about 0.3 s each, so the third starts roughly 0.6 s after it was
// asked for. It still succeeds, which shows that time spent waiting does not count towards a
// request's own time-out.
TEST_F(CurlWebLoaderTest, OneFetchAtATimeInTheOrderAsked) {
    server.Set("/hang1", LoopbackHttpServer::Hang());
    server.Set("/hang2", LoopbackHttpServer::Hang());
    server.Set("/after", LoopbackHttpServer::Text("5"));
    CurlWebLoader web(content(), Quick());
    const auto first = web.Get(server.Url("/hang1"));
    const auto second = web.Get(server.Url("/hang2"));
    const auto third = web.Get(server.Url("/after"));
    ASSERT_TRUE(bwtest::RunFramesUntil(loop, [&] { return third->done(); }));
    EXPECT_TRUE(first->done());
    EXPECT_TRUE(second->done());
    EXPECT_EQ(first->answer().outcome, WebOutcome::TimedOut);
    EXPECT_EQ(second->answer().outcome, WebOutcome::TimedOut);
    EXPECT_EQ(third->answer().text, "5");
    // Fetches run side by side would hold two connections open while both paths hang; one at most
    // means the next starts only after the last has ended.
    EXPECT_EQ(server.MaxOpenAtOnce(), 1);
}

TEST_F(CurlWebLoaderTest, TooManyWaitingAreRefused) {
    server.Set("/hang", LoopbackHttpServer::Hang());
    WebLimits limits = Quick();
    limits.maxWaiting = 2;
    CurlWebLoader web(content(), limits);
    std::vector<std::shared_ptr<const WebRequest>> asked;
    // All six are asked for without running a frame in between, and none can finish quickly
    // because the path hangs.
    for (int i = 0; i < 6; ++i) asked.push_back(web.Get(server.Url("/hang")));
    int refused = 0;
    // done() is tested first because an answer only means something once the request is finished.
    // The result is a bool, added as 0 or 1.
    for (const auto& r : asked) refused += r->done() && r->answer().outcome == WebOutcome::Refused;
    // One in flight (or about to be) and two waiting; the rest are refused at once.
    EXPECT_GE(refused, 3);
    // Four are refused if the first has not yet left the queue, 6 - 2; three if it has, 6 - 1 - 2.
    EXPECT_LE(refused, 4);
}

TEST_F(CurlWebLoaderTest, GoingAwayEndsTheFetchInFlightAndTheWaitingOnes) {
    server.Set("/hang", LoopbackHttpServer::Hang());
    // Declared outside the block because the requests are read after the loader is gone; holding
    // the pointers keeps them alive.
    std::shared_ptr<const WebRequest> inFlight, waiting;
    {
        CurlWebLoader web(content());  // ten seconds: only going away ends it
        inFlight = web.Get(server.Url("/hang"));
        waiting = web.Get(server.Url("/hang"));
        // Waiting until the server has seen one request makes sure the first fetch is really under
        // way, so both cases are covered: one in flight and one still queued.
        ASSERT_TRUE(bwtest::RunFramesUntil(loop, [&] { return server.Requests("/hang") == 1; }));
        EXPECT_FALSE(inFlight->done());
    }
    // No frame runs after the block, so the loader's destructor must have finished both requests
    // before it returned.
    ASSERT_TRUE(inFlight->done());
    ASSERT_TRUE(waiting->done());
    EXPECT_EQ(inFlight->answer().outcome, WebOutcome::Cancelled);
    EXPECT_EQ(waiting->answer().outcome, WebOutcome::Cancelled);
}

}  // namespace
}  // namespace engine
