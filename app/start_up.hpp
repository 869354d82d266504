#pragma once
// What a start says and takes before the game runs: the data folder made ready and locked
// for this run alone, the note of an earlier crash, the crash handler, the line that tells a
// player without a display what happens instead, and the log a player's build shows.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/options.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/folder_lock.hpp"
#include "engine/platform/log.hpp"

namespace app {

// Creates the folder, takes its lock and checks it can be written. Nullopt, with one line on
// `err` naming what to do, when another run holds it ("Brindlewick is already running on DIR
// (pid N)") or it cannot be made or written; a refused start writes nothing into it.
std::optional<engine::FolderLock> TakeDataFolder(const engine::DataFolder& data, std::ostream& err);

// Installs the crash handler writing the folder's crash.log for as long as it lives, and says
// once where the report of an earlier crash is.
class CrashWatch {
public:
    CrashWatch(const engine::DataFolder& data, std::ostream& err);
    ~CrashWatch();
    CrashWatch(const CrashWatch&) = delete;
    CrashWatch& operator=(const CrashWatch&) = delete;

private:
    bool installed_ = false;
};

// Why no window opens, as a line for a player who did not ask for headless: "No display
// found: running headless for 60 game seconds; --help lists the options", or, when a display
// was named but cannot be had, what failed. `problem` is empty for plain "no display".
std::string NoWindowLine(const Options& options, const std::string& problem);

// Standard error without the plain messages in a player's build (they are for developers);
// warnings and errors always show.
class PlayerLog final : public engine::Log {
public:
    void Write(engine::LogLevel level, std::string_view line) override;

private:
    engine::StderrLog out_;
};

}  // namespace app
