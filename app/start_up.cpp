/*
 * Prepares a run before the game starts and words what the player is told about it. Taking the
 * data folder goes from making the root, through the lock, to the remaining folders and a write
 * check, and each failure puts a line on the error stream and yields no lock. The crash watch then
 * covers its own lifetime, while the log filter drops plain messages unless the build has
 * developer tools.
 */
#include "app/start_up.hpp"

#include <unistd.h>

#include <ostream>
#include <sstream>

#include "app/version.hpp"
#include "engine/platform/crash_report.hpp"
#include "engine/platform/files.hpp"

namespace app {

namespace {

constexpr const char* kChooseAnother = "pass --data-dir with a folder you can write to";

std::string Seconds(double s) {
    std::ostringstream text;
    // Default stream formatting drops trailing zeros, so 60.0 reads "60 game seconds"; only
    // exactly 1.0 takes the singular.
    text << s << (s == 1.0 ? " game second" : " game seconds");
    return text.str();
}

}  // namespace

std::optional<engine::FolderLock> TakeDataFolder(const engine::DataFolder& data, std::ostream& err) {
    const std::string root = data.Root().string();
    // Only the root first: the lock lives there, and a refused start must create nothing else.
    if (auto made = engine::files::CreateFolders(data.Root()); !made) {
        err << "brindlewick: cannot create the data folder " << root << " (" << made.error() << "); "
            << kChooseAnother << "\n";
        return std::nullopt;
    }
    engine::FolderLock lock = engine::FolderLock::Take(data.Root());
    // Held is tested before the general failure, because its message comes from the lock itself
    // and not from error().
    if (lock.outcome() == engine::FolderLock::Outcome::Held) {
        err << lock.HeldMessage() << "\n";
        return std::nullopt;
    }
    if (!lock.Taken()) {
        err << "brindlewick: cannot use the data folder " << root << " (" << lock.error() << "); " << kChooseAnother
            << "\n";
        return std::nullopt;
    }
    if (auto made = data.EnsureExists(); !made) {
        err << "brindlewick: cannot create the data folder " << root << " (" << made.error() << "); "
            << kChooseAnother << "\n";
        return std::nullopt;
    }
    // Folders that already existed may still be read-only; access() finds that out without writing
    // a file.
    for (const auto& folder : {data.Root(), data.Saves()}) {
        if (::access(folder.c_str(), W_OK) != 0) {
            err << "brindlewick: cannot write to " << folder.string() << "; fix its permissions or " << kChooseAnother
                << "\n";
            return std::nullopt;
        }
    }
    return lock;
}

CrashWatch::CrashWatch(const engine::DataFolder& data, std::ostream& err) {
    const auto file = data.Root() / engine::crash::kFileName;
    // Asked before Install is given the same file, so the note can only concern an earlier run.
    if (engine::crash::TakeUntold(file)) {
        err << "brindlewick: the last run crashed; its report is in " << file.string() << "\n";
    }
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own report says more than ours would.
    installed_ = engine::crash::Install(file, std::string(Version()) + " (" + BuildKind() + ")");
#endif
}

CrashWatch::~CrashWatch() {
    // In an address-sanitizer build installed_ stays false, so nothing is uninstalled.
    if (installed_) engine::crash::Uninstall();
}

std::string NoWindowLine(const Options& options, const std::string& problem) {
    std::string what;
    if (options.script) {
        what = "playing the script headless";
        if (options.seconds) what += " for at most " + Seconds(*options.seconds);
    } else {
        // Without given seconds, a tree run says "1 game second" and others "60 game seconds"; a
        // script without them states no limit.
        what = "running headless for " + Seconds(options.seconds.value_or(options.tree ? 1.0 : 60.0));
    }
    if (problem.empty()) return "No display found: " + what + "; --help lists the options";
    return "brindlewick: cannot open a window on " + problem + "; " + what + "; --help lists the options";
}

void PlayerLog::Write(engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Message && !HasDeveloperTools()) return;
    out_.Write(level, line);
}

}  // namespace app
