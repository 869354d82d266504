// Crash test of the save store. A child process saves one record after another under one key
// and writes a byte to a pipe after each completed save; the parent waits for a seeded number
// of completed saves, kills the child with SIGKILL during the next save, and loads the file.
// It must hold exactly the last completed record or the one that was being written: never an
// older one, never a mix, never an unreadable file.
//
// Usage: bw_save_crash [--record wallet|framed] [--rounds N] [--seed S] [--dir FOLDER]
// "wallet" saves the game's CurrencyModel through the real codec; "framed" saves a record of
// its own, in two sizes with a checksum, so a torn or mixed file could not pass for a record.
// Exits 0 when every round passed; prints one line per failing round and a summary.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "game/core/save/save_data.hpp"
#include "game/core/save/records.hpp"

namespace {

// Two sizes in turn, so a torn write would show as a length or checksum mismatch.
struct FramedRecord {
    std::uint32_t round = 0;
    std::uint32_t counter = 0;
    std::string payload;
    bool operator==(const FramedRecord&) const = default;
};

FramedRecord MakeFramed(std::uint32_t round, std::uint32_t counter) {
    FramedRecord r{round, counter, {}};
    r.payload.resize(counter % 2 == 0 ? 180 : 700);
    std::uint32_t x = round * 2654435761u ^ (counter + 1) * 40503u;
    for (char& c : r.payload) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return r;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xffu);
}

std::uint32_t GetU32(std::string_view in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint32_t Fnv1a(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr std::string_view kMagic = "BWCR";
constexpr std::size_t kHeader = 4 + 4 + 4 + 4;  // magic, round, counter, payload length

}  // namespace

namespace brindlewick {

template <>
engine::Result<std::string> EncodeSave<FramedRecord>(const FramedRecord& r) {
    std::string out(kMagic);
    PutU32(out, r.round);
    PutU32(out, r.counter);
    PutU32(out, static_cast<std::uint32_t>(r.payload.size()));
    out += r.payload;
    PutU32(out, Fnv1a(out));
    return out;
}

template <>
engine::Result<FramedRecord> DecodeSave<FramedRecord>(std::string_view bytes) {
    if (bytes.size() < kHeader + 4 || bytes.substr(0, 4) != kMagic) return engine::Error{"no record header"};
    const std::size_t length = GetU32(bytes, 12);
    if (bytes.size() != kHeader + length + 4) return engine::Error{"record length does not match the file"};
    if (GetU32(bytes, kHeader + length) != Fnv1a(bytes.substr(0, kHeader + length))) {
        return engine::Error{"checksum mismatch"};
    }
    return FramedRecord{GetU32(bytes, 4), GetU32(bytes, 8), std::string(bytes.substr(kHeader, length))};
}

}  // namespace brindlewick

namespace {

namespace fs = std::filesystem;
using brindlewick::CurrencyModel;
using brindlewick::CurrencyUnit;
using brindlewick::Notations;
using brindlewick::SaveData;

// The wallet's record; the counter goes into the cash, and the coins change with it.
CurrencyModel MakeWallet(std::uint32_t round, std::uint32_t counter) {
    CurrencyModel m;
    m.CurrentAmount = brindlewick::Obj<CurrencyUnit>::Make(static_cast<float>(counter % 997) + 0.25f,
                                                           static_cast<Notations>(counter % 35));
    m.CurrentCash = static_cast<std::int32_t>(round * 100000 + counter);
    return m;
}

struct Framed {
    using Record = FramedRecord;
    static Record Make(std::uint32_t round, std::uint32_t counter) { return MakeFramed(round, counter); }
    static bool Same(const Record& a, const Record& b) { return a == b; }
    static std::string Describe(const Record& r) {
        return "round " + std::to_string(r.round) + " record " + std::to_string(r.counter);
    }
};

struct Wallet {
    using Record = CurrencyModel;
    static Record Make(std::uint32_t round, std::uint32_t counter) { return MakeWallet(round, counter); }
    static bool Same(const Record& a, const Record& b) {
        return a.CurrentCash == b.CurrentCash && a.CurrentAmount && b.CurrentAmount &&
               a.CurrentAmount->Value == b.CurrentAmount->Value &&
               a.CurrentAmount->Notation == b.CurrentAmount->Notation;
    }
    static std::string Describe(const Record& r) { return "cash " + std::to_string(r.CurrentCash); }
};

constexpr std::string_view kKey = "Wallet";
// The child never gets this far in a round; the bound only keeps a lost parent from leaving
// a process saving for ever.
constexpr std::uint32_t kChildSaveLimit = 200000;
// Up to about 0.2 ms of busy work, roughly the time of one save here.
constexpr std::uint32_t kMaxSpinSteps = 400000;

template <class Kind>
[[noreturn]] void ChildLoop(std::uint32_t round, int out) {
    for (std::uint32_t k = 0; k < kChildSaveLimit; ++k) {
        const bool saved = SaveData::Save(Kind::Make(round, k), kKey);
        const char mark = saved ? 's' : 'F';
        if (::write(out, &mark, 1) != 1 || !saved) ::_exit(saved ? 0 : 2);
    }
    ::_exit(3);
}

struct RoundResult {
    bool ok = false;
    bool inFlight = false;     // the file held the record the kill interrupted
    bool tmpLeft = false;      // the kill landed while the temporary existed (during the write)
    std::string why;
};

// Woken by the pipe, the parent would kill the child at nearly the same point of every save;
// a seeded amount of busy work (no clock, no sleep) spreads the kills over the whole save. It
// only does so while the child runs beside it, hence the two processes on two processors.
void Spin(std::uint32_t steps) {
    volatile std::uint32_t sink = 0;
    for (std::uint32_t i = 0; i < steps; ++i) sink = sink + i;
}

struct Processors {
    bool split = false;
    cpu_set_t parent{};
    cpu_set_t child{};
};

// The first two processors this process may run on, one each; no split on a single one.
Processors ChooseProcessors() {
    Processors p;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return p;
    CPU_ZERO(&p.parent);
    CPU_ZERO(&p.child);
    int found = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && found < 2; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        CPU_SET(cpu, found == 0 ? &p.parent : &p.child);
        ++found;
    }
    p.split = ::sched_setaffinity(0, sizeof p.parent, &p.parent) == 0;
    return p;
}

template <class Kind>
RoundResult RunRound(std::uint32_t round, std::uint32_t wantSaves, std::uint32_t spinSteps,
                     const Processors& cpus) {
    RoundResult res;
    const fs::path file = SaveData::PathFor(kKey);
    const fs::path setAside = file.string() + ".bad";
    // One failed round must not fail the next ones too.
    std::error_code ec;
    fs::remove(setAside, ec);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        res.why = std::string("pipe: ") + std::strerror(errno);
        return res;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        res.why = std::string("fork: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return res;
    }
    if (pid == 0) {
        if (cpus.split) ::sched_setaffinity(0, sizeof cpus.child, &cpus.child);
        ::close(fds[0]);
        ChildLoop<Kind>(round, fds[1]);
    }
    ::close(fds[1]);

    // Blocks on the pipe: each byte is one save the child has finished.
    std::uint32_t completed = 0;
    bool childFailed = false;
    bool killed = false;
    for (;;) {
        char buf[256];
        const ssize_t n = ::read(fds[0], buf, killed ? sizeof buf : 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == 's') {
                ++completed;
            } else {
                childFailed = true;
            }
        }
        if (!killed && completed >= wantSaves) {
            Spin(spinSteps);
            ::kill(pid, SIGKILL);
            killed = true;  // then drain what the child finished before the kill landed
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (childFailed) {
        res.why = "a save in the child failed";
        return res;
    }
    if (!killed || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        res.why = "the child ended before the kill";
        return res;
    }

    res.tmpLeft = fs::exists(fs::symlink_status(fs::path(file.string() + ".tmp")));
    const auto loaded = SaveData::Load<typename Kind::Record>(kKey);
    if (!loaded) {
        res.why = "the file did not load after " + std::to_string(completed) + " saves";
        return res;
    }
    if (Kind::Same(*loaded, Kind::Make(round, completed - 1))) {
        res.ok = true;
    } else if (Kind::Same(*loaded, Kind::Make(round, completed))) {
        res.ok = true;
        res.inFlight = true;
    } else {
        res.why = "after " + std::to_string(completed) + " saves the file held " + Kind::Describe(*loaded);
        return res;
    }
    if (fs::exists(fs::symlink_status(fs::path(file.string() + ".tmp"))) ||
        fs::exists(fs::symlink_status(setAside))) {
        res.ok = false;
        res.why = "a temporary or a set-aside file remained after the load";
    }
    return res;
}

bool ParseUint(const char* text, std::uint32_t& out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v > 0xffffffffUL) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view record = "wallet";
    std::uint32_t rounds = 300;
    std::uint32_t seed = 1;
    fs::path base = fs::temp_directory_path();
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--record" && hasValue && (std::string_view(argv[i + 1]) == "wallet" ||
                                            std::string_view(argv[i + 1]) == "framed")) {
            record = argv[++i];
        } else if (a == "--rounds" && hasValue && ParseUint(argv[i + 1], rounds)) {
            ++i;
        } else if (a == "--seed" && hasValue && ParseUint(argv[i + 1], seed)) {
            ++i;
        } else if (a == "--dir" && hasValue) {
            base = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--record wallet|framed] [--rounds N] [--seed S] [--dir FOLDER]\n", argv[0]);
            return 64;
        }
    }

    std::string tmpl = (base / "bw-save-crash-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "cannot create a folder in %s: %s\n", base.c_str(), std::strerror(errno));
        return 1;
    }
    const fs::path root = tmpl;

    engine::MemoryLog log;
    engine::DataFolder data(root);
    engine::MemoryPreferences prefs;
    engine::ScopedServices scoped(engine::Services{.log = &log, .data = &data, .prefs = &prefs});

    const Processors cpus = ChooseProcessors();
    std::mt19937 rng(seed);
    std::uint32_t passed = 0, failed = 0, inFlight = 0, tmpLeft = 0;
    for (std::uint32_t r = 0; r < rounds; ++r) {
        // At least one completed save, so a file from the round before can never count.
        const std::uint32_t want = 1 + static_cast<std::uint32_t>(rng() % 40);
        const std::uint32_t spin = static_cast<std::uint32_t>(rng() % kMaxSpinSteps);
        const RoundResult res = record == "wallet" ? RunRound<Wallet>(r, want, spin, cpus)
                                                   : RunRound<Framed>(r, want, spin, cpus);
        if (res.ok) {
            ++passed;
        } else {
            ++failed;
            std::printf("round %u (waited for %u saves): %s\n", r, want, res.why.c_str());
        }
        if (res.ok) {
            inFlight += res.inFlight ? 1 : 0;
            tmpLeft += res.tmpLeft ? 1 : 0;
        }
    }
    for (const auto& e : log.Entries()) {
        if (e.level != engine::LogLevel::Message) std::printf("log: %s\n", e.line.c_str());
    }

    std::error_code ec;
    fs::remove_all(root, ec);
    std::printf("save crash test, %s record, seed %u, %s: %u kills; %u before the write, %u during it, "
                "%u after the rename\n",
                std::string(record).c_str(), seed, cpus.split ? "two processors" : "one processor", rounds,
                rounds - failed - inFlight - tmpLeft, tmpLeft, inFlight);
    std::printf("%u passed, %u failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
