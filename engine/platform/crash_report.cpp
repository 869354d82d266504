/*
 * Turns a fatal signal into a small text report, then lets that signal end the process. Install
 * copies the path and version into static buffers, warms up backtrace and saves the previous
 * handlers as its own take over; OnFatalSignal works from that prepared state, and Uninstall puts
 * the old handlers back. The lines ahead of the backtrace are each built on the stack and written
 * at once, so a second fault part-way leaves the earlier ones in the file. TakeUntold shares
 * nothing with the handler but the file itself.
 */
#include "engine/platform/crash_report.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::crash {

namespace {

// A signal's position here is also its position in gPrevious, which is how Uninstall gives each
// one its own old handler back.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kSignalCount = std::size(kSignals);
constexpr const char* kToldLine = "(the next start said where this report is)\n";

// Everything the handler reads is set up before it is installed, in fixed storage.
char gPath[4096];
char gVersion[160];
struct sigaction gPrevious[kSignalCount];
bool gInstalled = false;
alignas(16) char gAltStack[64 * 1024];  // a stack overflow still gets its report

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGFPE: return "SIGFPE (arithmetic fault)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGABRT: return "SIGABRT (aborted)";
        default: return "a fatal signal";
    }
}

// A line built in place: no allocation, nothing but stores.
class Line {
public:
    // Text beyond the 512-byte buffer is dropped without notice, so a very long path is cut rather
    // than written out of bounds.
    Line& Put(const char* s) {
        while (*s && n_ < sizeof buf_) buf_[n_++] = *s++;
        return *this;
    }
    // Digits come out lowest first, are padded with zeros up to width, then are copied in reverse:
    // Num(7, 2) stores '7', '0' and appends "07". The do-while makes zero print as "0".
    Line& Num(unsigned long long v, int width = 1) {
        char digits[24];
        int k = 0;
        do {
            digits[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && k < 24);
        while (k < width && k < 24) digits[k++] = '0';
        while (k > 0 && n_ < sizeof buf_) buf_[n_++] = digits[--k];
        return *this;
    }
    Line& Hex(unsigned long long v) {
        Put("0x");
        char digits[16];
        int k = 0;
        do {
            digits[k++] = "0123456789abcdef"[v & 15];
            v >>= 4;
        } while (v && k < 16);
        while (k > 0 && n_ < sizeof buf_) buf_[n_++] = digits[--k];
        return *this;
    }
    // write() may take only part of the line, so the loop goes on from what was accepted. Any
    // failure but EINTR ends it quietly, since the handler has nowhere to report it.
    void WriteTo(int fd) const {
        std::size_t done = 0;
        while (done < n_) {
            const ssize_t w = ::write(fd, buf_ + done, n_ - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return;
            done += static_cast<std::size_t>(w);
        }
    }

private:
    char buf_[512];
    std::size_t n_ = 0;
};

// Days since 1970-01-01 to a civil date (proleptic Gregorian), in integers only.
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    // Shifts day 0 to 0000-03-01. With years starting in March the leap day falls last, so month
    // lengths need no leap-year case. Day 0 becomes 719468: era 4, doe 135080, yoe 369, doy 306,
    // mp 10, which gives 1 January 1970.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
}

extern "C" void OnFatalSignal(int sig, siginfo_t* info, void*) {
    const int savedErrno = errno;
    // O_TRUNC drops an older report together with its told line, so a new crash counts as untold
    // again. O_NOFOLLOW makes the open fail on a symbolic link; the stderr line is still written
    // then.
    const int fd = ::open(gPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) {
        Line().Put("Brindlewick crashed\n").WriteTo(fd);
        timespec now{};
        if (::clock_gettime(CLOCK_REALTIME, &now) == 0 && now.tv_sec >= 0) {
            const long long secs = now.tv_sec;
            long long y = 0;
            unsigned mo = 0, d = 0;
            CivilFromDays(secs / 86400, y, mo, d);
            // The rest of the day in seconds: 90061 is day 1 with 3661 left, printed as 1970-01-02
            // 01:01:01.
            const long long s = secs % 86400;
            Line()
                .Put("time: ")
                .Num(static_cast<unsigned long long>(y), 4)
                .Put("-")
                .Num(mo, 2)
                .Put("-")
                .Num(d, 2)
                .Put(" ")
                .Num(static_cast<unsigned long long>(s / 3600), 2)
                .Put(":")
                .Num(static_cast<unsigned long long>(s / 60 % 60), 2)
                .Put(":")
                .Num(static_cast<unsigned long long>(s % 60), 2)
                .Put(" UTC\n")
                .WriteTo(fd);
        }
        Line().Put("version: ").Put(gVersion).Put("\n").WriteTo(fd);
        Line sigLine;
        sigLine.Put("signal: ").Put(SignalName(sig));
        // A positive si_code means the kernel raised the signal itself. One sent with kill() or
        // raise() carries no fault address, so si_addr would be meaningless.
        if (info && (sig == SIGSEGV || sig == SIGBUS) && info->si_code > 0) {
            sigLine.Put(" at address ").Hex(reinterpret_cast<unsigned long long>(info->si_addr));
        }
        sigLine.Put("\n").WriteTo(fd);
        Line().Put("process: ").Num(static_cast<unsigned long long>(::getpid())).Put("\n").WriteTo(fd);
        Line().Put("backtrace:\n").WriteTo(fd);
        void* frames[64];
        const int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, fd);
        ::close(fd);
    }
    Line told;
    told.Put("brindlewick: crashed with ").Put(SignalName(sig));
    if (fd >= 0) told.Put("; a report is in ").Put(gPath);
    told.Put("\n").WriteTo(STDERR_FILENO);
    errno = savedErrno;
    // The handler was reset on entry: the signal, delivered again as this returns, ends the
    // process the way it would have ended without us.
    ::raise(sig);
}

}  // namespace

bool Install(const std::filesystem::path& file, std::string_view version) {
    const std::string path = file.string();
    // Room is needed for the terminating zero, so the longest accepted path is 4095 bytes. This
    // test comes before Uninstall: a refused call leaves an earlier installation working.
    if (path.empty() || path.size() >= sizeof gPath) return false;
    // On a repeated Install the old handlers must return first. Otherwise gPrevious would record
    // OnFatalSignal itself and the original handlers would be lost.
    Uninstall();
    std::memcpy(gPath, path.c_str(), path.size() + 1);
    const std::size_t v = std::min(version.size(), sizeof gVersion - 1);
    std::memcpy(gVersion, version.data(), v);
    gVersion[v] = '\0';

    // backtrace() loads its unwinder on first use, which allocates: do that now, not in the
    // handler.
    void* warm[1];
    (void)::backtrace(warm, 1);

    stack_t current{};
    // An alternate stack that is already set up is kept. The setting belongs to one thread, so
    // this covers the thread that calls Install.
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t alt{};
        alt.ss_sp = gAltStack;
        alt.ss_size = sizeof gAltStack;
        (void)::sigaltstack(&alt, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_RESETHAND restores the default action on entry, which is what makes the closing raise()
    // fatal instead of starting the handler again. SA_ONSTACK selects the alternate stack.
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
    gInstalled = true;
    return true;
}

void Uninstall() {
    // Without this test a call before Install would apply zeroed gPrevious entries, which mean the
    // default action, over handlers set elsewhere.
    if (!gInstalled) return;
    for (std::size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gInstalled = false;
}

bool TakeUntold(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Only the end matters: whether the told line is the last thing in the file.
    const std::string told(kToldLine);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    // Reads no more than the told line's 43 bytes: for a 500-byte report, the bytes from offset
    // 457 on. A shorter file gives a shorter tail, which cannot match.
    std::string tail(static_cast<std::size_t>(std::min<std::streamoff>(size, static_cast<std::streamoff>(told.size()))), '\0');
    in.seekg(size - static_cast<std::streamoff>(tail.size()));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (tail == told) return false;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << "\n" << told;
    return true;
}

}  // namespace engine::crash
