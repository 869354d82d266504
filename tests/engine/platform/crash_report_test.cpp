// A crash leaves a note: a child process that dies of a fatal signal writes crash.log (time,
// version, signal, backtrace) and still dies of that signal; nothing else in its folder is
// written; the next start is told of each report once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/crash_report.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace engine::crash {
namespace {

using testing_support::ReadRaw;
using testing_support::TempDir;
using testing_support::WriteRaw;

[[noreturn]] void BadAccess() {
    // An address no process maps: a real fault, not a raised signal. Read from a volatile so
    // the compiler cannot see the address.
    volatile std::uintptr_t address = 16;
    volatile int* p = reinterpret_cast<volatile int*>(address);
    *p = 1;
    std::abort();
}

enum class How { Raise, Abort, Fault };

// True when a line reads "time: YYYY-MM-DD hh:mm:ss UTC" (digits where the digits go). Checked
// by hand: GCC 12's <regex> trips -Wmaybe-uninitialized under the sanitizers.
bool HasUtcTimeLine(const std::string& report) {
    const std::string pattern = "\ntime: dddd-dd-dd dd:dd:dd UTC\n";
    for (std::size_t at = report.find("\ntime: "); at != std::string::npos;
         at = report.find("\ntime: ", at + 1)) {
        if (report.size() - at < pattern.size()) return false;
        bool ok = true;
        for (std::size_t i = 0; i < pattern.size() && ok; ++i) {
            const char c = report[at + i];
            ok = pattern[i] == 'd' ? (c >= '0' && c <= '9') : c == pattern[i];
        }
        if (ok) return true;
    }
    return false;
}

// Runs `how` in a child with the handler installed; returns the child's wait status.
int CrashChild(const std::filesystem::path& log, How how, int sig) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!Install(log, "9.8.7 (test build)")) ::_exit(90);
        switch (how) {
            case How::Raise: ::raise(sig); break;
            case How::Abort: std::abort();
            case How::Fault: BadAccess();
        }
        ::_exit(91);  // the signal did not end the process
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(CrashReport, AFatalSignalWritesTheReportAndStillEndsTheProcessWithIt) {
    const struct {
        const char* name;
        How how;
        int sig;
        const char* line;
    } cases[] = {
        {"raised SIGSEGV", How::Raise, SIGSEGV, "signal: SIGSEGV (invalid memory access)\n"},
        {"a real bad access", How::Fault, SIGSEGV, "signal: SIGSEGV (invalid memory access) at address 0x10\n"},
        {"abort", How::Abort, SIGABRT, "signal: SIGABRT (aborted)\n"},
        {"raised SIGFPE", How::Raise, SIGFPE, "signal: SIGFPE (arithmetic fault)\n"},
        {"raised SIGBUS", How::Raise, SIGBUS, "signal: SIGBUS (bus error)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto log = dir / kFileName;
        const int status = CrashChild(log, c.how, c.sig);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        EXPECT_EQ(WTERMSIG(status), c.sig);

        const std::string report = ReadRaw(log).value_or("");
        EXPECT_EQ(report.rfind("Brindlewick crashed\n", 0), 0u) << report;
        EXPECT_TRUE(HasUtcTimeLine(report)) << report;
        EXPECT_NE(report.find("\nversion: 9.8.7 (test build)\n"), std::string::npos) << report;
        EXPECT_NE(report.find(std::string("\n") + c.line), std::string::npos) << report;
        const std::size_t trace = report.find("\nbacktrace:\n");
        ASSERT_NE(trace, std::string::npos) << report;
        EXPECT_GT(report.size(), trace + 20) << "frames follow the heading: " << report;
        // Only the report: the handler writes nothing else into the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

TEST(CrashReport, TheNextStartIsToldOfEachReportOnce) {
    TempDir dir;
    const auto log = dir / kFileName;
    EXPECT_FALSE(TakeUntold(log)) << "no report, nothing to tell";

    ASSERT_TRUE(WIFSIGNALED(CrashChild(log, How::Raise, SIGSEGV)));
    const std::string report = ReadRaw(log).value_or("");
    EXPECT_TRUE(TakeUntold(log));
    EXPECT_FALSE(TakeUntold(log)) << "told once";
    const std::string after = ReadRaw(log).value_or("");
    EXPECT_EQ(after.rfind(report, 0), 0u) << "the report itself is kept";

    // The next crash replaces the report, and it is told again.
    ASSERT_TRUE(WIFSIGNALED(CrashChild(log, How::Abort, SIGABRT)));
    EXPECT_TRUE(TakeUntold(log));
    EXPECT_FALSE(TakeUntold(log));
}

TEST(CrashReport, APathTooLongForTheHandlersBufferInstallsNothing) {
    EXPECT_FALSE(Install(std::filesystem::path("/tmp") / std::string(5000, 'x'), "1"));
    EXPECT_FALSE(Install("", "1"));
}

TEST(CrashReport, UninstallGivesBackTheHandlersThereWere) {
    TempDir dir;
    struct sigaction before {};
    ::sigaction(SIGSEGV, nullptr, &before);
    ASSERT_TRUE(Install(dir / kFileName, "1"));
    struct sigaction during {};
    ::sigaction(SIGSEGV, nullptr, &during);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    Uninstall();
    struct sigaction after {};
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

}  // namespace
}  // namespace engine::crash
