/*
 * Plays the game headless from the command line, on a clock and random numbers that are the same
 * in every run, and stops at the first broken check. The options become one run, or one run per
 * seed with a shared report. A run steps the frame loop one frame at a time: between frames a
 * script player taps, and once its commands are used up a strategy writes more as script text.
 * Every command passes through one place that also keeps it as text, so a strategy's run can be
 * replayed as a script. Quitting or going away closes the game and launches it again on the same
 * folder, while the elapsed play time, the record and the script carry on. Teardown order matters:
 * player first, then frame loop, then the services.
 */
#include "app/simulate.hpp"

#include <stdlib.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <string_view>
#include <system_error>

#include "app/game_app.hpp"
#include "app/invariants.hpp"
#include "app/script.hpp"
#include "app/sim_recorder.hpp"
#include "app/sim_report.hpp"
#include "app/start_up.hpp"
#include "app/strategy.hpp"
#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "engine/frame_loop.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/audio_output.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/platform/web_loader.hpp"
#include "engine/world.hpp"
#include "game/core/save/save_data.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// Play time between two progress lines on `err`: 600 s is one line for each 10 game minutes.
constexpr double kProgressSeconds = 600.0;
// Kept in the run's data folder. It also stands in as the script's name when the commands do not
// come from a file.
constexpr const char* kScriptFile = "simulate-script.txt";

// The whole text has to be the number: "1.5x" stops at the x and fails. from_chars also reads
// "inf" and "nan", which isfinite turns down. `out` may have been written even when the answer is
// false.
bool ParseNumber(std::string_view s, double& out) {
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// An unsigned from_chars takes no minus sign, so "-1" fails, and a value too big for 64 bits comes
// back as an error instead of wrapping.
bool ParseWholeNumber(std::string_view s, std::uint64_t& out) {
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// The report of `runs` in `dir`, said on `out`; 1 (said on `err`) when it cannot be written.
int WriteReport(const std::vector<RunRecord>& runs, const std::string& dir, std::ostream& out, std::ostream& err) {
    const engine::Status written = WriteSimReport(runs, dir);
    if (!written.ok()) {
        err << "brindlewick simulate: cannot write the report in " << dir << ": " << written.error() << "\n";
        return 1;
    }
    out << "report: " << (fs::path(dir) / "report.md").string() << "\n" << std::flush;
    return 0;
}

// "30m", "8h", "90s", "1.5h" as seconds.
std::optional<double> ParseDuration(std::string_view s) {
    // One digit and a unit is the shortest duration there is.
    if (s.size() < 2) return std::nullopt;
    const char unit = s.back();
    // A factor of 0 marks an unknown unit. "1.5h" gives 1.5 × 3600 = 5400.
    const double factor = unit == 's' ? 1.0 : unit == 'm' ? 60.0 : unit == 'h' ? 3600.0 : 0.0;
    double n = 0.0;
    // Zero passes here, so "0s" is a duration; a caller that needs more than zero checks that
    // itself, as ParseAwayPattern does.
    if (factor == 0.0 || !ParseNumber(s.substr(0, s.size() - 1), n) || n < 0.0) return std::nullopt;
    return n * factor;
}

// H:MM:SS.mmm of game time.
std::string Clock(double seconds) {
    // Rounds to whole milliseconds before splitting, so a carry reaches the larger units: 59.9996
    // s becomes 60000 ms and prints 0:01:00.000, not 0:00:60.000. Hours are not wrapped at 24.
    const long ms = std::lround(seconds * 1000.0);
    char text[48];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld.%03ld", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return text;
}

// A command as a script line that reads back as the same command.
std::string ScriptLine(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Kind::Tap: return "tap " + c.pathText;
        case ScriptCommand::Kind::Status: return "status";
        case ScriptCommand::Kind::Press: return "press " + std::string(engine::KeyName(c.key));
        case ScriptCommand::Kind::Wait: break;
    }
    // Without a precision, to_chars writes the shortest text that reads back as exactly the same
    // double, so a replayed wait lasts as long as the first one. 32 characters hold any double
    // written this way.
    char number[32];
    const auto end = std::to_chars(number, number + sizeof number, c.seconds).ptr;
    return "wait " + std::string(number, end);
}

// A new folder of the run's own under the system's temporary folder.
std::optional<fs::path> MakeOwnFolder(std::ostream& err) {
    std::error_code ec;
    // mkdtemp writes the real name over the X's, so the pattern must be a string it can change,
    // and afterwards it holds the folder's path.
    std::string pattern = (fs::temp_directory_path(ec) / "brindlewick-simulate-XXXXXX").string();
    // `ec` is looked at first: without a temporary folder the pattern would be a relative path,
    // and the folder would land in the working directory.
    if (!ec && mkdtemp(pattern.data())) return fs::path(pattern);
    err << "brindlewick simulate: cannot make a folder for the run in the temporary folder; pass --data-dir\n";
    return std::nullopt;
}

// What a run keeps for its whole length; the app (its quit) is new for every launch.
struct SimServices {
    // Each launch gets pointers to these same objects, so the clock and the random numbers go on
    // from where the last launch left them. `folder` is kept by reference and must outlive this.
    SimServices(engine::DataFolder& folder, const std::string& contentDir, std::uint64_t seed)
        : watch(stderrLog),
          clock(engine::DateTime::FromTicks(engine::kFixedStartTicks, engine::DateTimeKind::Utc), 0),
          random(seed),
          prefs(folder.PreferencesFile(), engine::files::Durability::Rename),
          web(contentDir),
          analytics(folder.Root() / "analytics.log"),
          data(folder) {}

    engine::Services ForLaunch(engine::RecordingApp& app) {
        engine::Services s;
        s.log = &watch;
        s.clock = &clock;
        s.random = &random;
        s.app = &app;  // records the links a tap opens instead of opening them
        s.data = &data;
        s.prefs = &prefs;
        s.web = &web;  // file: answers only, read at once: the run repeats exactly
        s.analytics = &analytics;
        s.audio = &audio;
        return s;
    }

    // Declared before `watch`, which is built on it: members are made in the order they are
    // declared, whatever the initializer list says.
    engine::StderrLog stderrLog;
    ErrorWatch watch;
    engine::FakeClock clock;
    engine::SeededRandom random;
    engine::FilePreferences prefs;
    engine::FakeWebLoader web;
    engine::FileAnalytics analytics;
    engine::SilentAudio audio;
    engine::DataFolder& data;
};

class Simulation {
public:
    // Several initializers lean on the order of the members: recorder_ is built on record_, and
    // scripted_ looks at strategy_ after the parameter has been moved into it. A null strategy
    // means that the script alone is played.
    Simulation(const SimulateOptions& options, const content::GameContent& game, engine::DataFolder& data,
               const std::string& contentDir, std::unique_ptr<Strategy> strategy, Script script, std::ostream& out,
               std::ostream& err)
        : options_(options),
          game_(game),
          recorder_(record_),
          services_(data, contentDir, options.seed),
          strategy_(std::move(strategy)),
          scripted_(!strategy_),
          out_(out),
          err_(err),
          scriptFile_(data.Root() / kScriptFile) {
        // Without --hours nothing but the end of the script, or a failure, ends the run.
        limit_ = options.hours ? *options.hours * 3600.0 : std::numeric_limits<double>::infinity();
        segment_.file = script.file.empty() ? std::string(kScriptFile) : script.file;
        // Needs scriptFile_ and segment_.file to be set already. Passing false keeps the line
        // numbers the commands had in their file.
        Append(script.commands, false);
        record_.strategy = scripted_ ? "script" : options.strategy;
        record_.seed = options.seed;
        record_.label = (scripted_ ? "the script " + segment_.file : options.strategy) + ", seed " +
                        std::to_string(options.seed);
        if (!options.away.empty()) {
            record_.label += ", away " + options.awayText;
            nextAway_ = options.away.front().play;
        }
    }

    RunRecord& record() { return record_; }

    // Returns the exit status. Each turn of the loop first lets the player act, then deals with a
    // quit, the end of the run and an absence, and only then plays one frame and checks it.
    int Run() {
        realStart_ = std::chrono::steady_clock::now();
        Launch();
        if (std::optional<std::string> broken = services_.watch.firstError()) return Broken(*broken);
        for (;;) {
            engine::World& world = runner_->world();
            // Right after a launch no frame has run, so the player has to let one pass before its
            // first command.
            if (world.time().frameCount > 0) {
                player_->Step();
                // A loop and not an `if`, because the new commands may all finish at once. It goes
                // on until the player has something left to do, a tap fails or the strategy has no
                // more to say.
                while (player_->Done() && !player_->failed() && strategy_) {
                    // The play time left before the game is closed, infinite without --away.
                    strategy_->LeavingIn(nextAway_ - Elapsed());
                    const std::string more = strategy_->Next(world);
                    if (more.empty()) {
                        // From here on the run only passes time. scripted_ stays false, so the
                        // player being done does not end it and it plays on to its limit.
                        strategy_.reset();  // it never taps
                        break;
                    }
                    // The strategy answers in script text, which goes through the same parser as a
                    // script file. It must therefore write valid lines, as no parse error is
                    // handled here.
                    Append(ParseScript(segment_.file, more).value().commands, true);
                    player_->Step();
                }
                if (player_->failed()) return Stopped(kTapFailedStatus, "a tap failed (above)");
            }
            // Starts the game again with no time away. `world` belongs to the old frame loop, so
            // the `continue` is needed to fetch the new one.
            if (runner_->QuitRequested()) {
                Relaunch(0.0);
                continue;
            }
            // Time adds up frame by frame and can end a hair short of a round number; the 1e-9
            // keeps that from costing an extra frame. The limit is tested before the absence, so
            // half an hour of 30m:8h ends at 1800 s without going away.
            if (Elapsed() + 1e-9 >= limit_ || (scripted_ && player_->Done())) break;
            if (Elapsed() + 1e-9 >= nextAway_) {
                GoAway();
                continue;
            }
            // A single frame, so that a quit, the limit or a due absence is noticed before the
            // next one.
            runner_->RunFrames(1);
            if (options_.afterFrame) options_.afterFrame(world);
            recorder_.Frame(Elapsed());
            if (std::optional<std::string> broken = Check(world)) return Broken(*broken);
            Progress(world);
        }
        // The summary below reads the unlocks and absences from record_, so the recorder is
        // finished first.
        recorder_.Finish(Elapsed());
        out_ << "simulated " << Clock(Elapsed()) << " of game time (" << Who() << "): " << taps_ << " taps, "
             << launches_ << (launches_ == 1 ? " launch" : " launches") << "\n"
             << StatusLine(runner_->world(), game_) << "\n";
        for (const RoomUnlock& u : record_.unlocks) out_ << "unlocked " << u.kind << " at " << Clock(u.gameSeconds) << "\n";
        for (const Absence& a : record_.absences) {
            out_ << "away " << Clock(a.seconds) << " from " << Clock(a.startSeconds) << ": paid " << a.paid
                 << " coins; the same time played at the last 5 minutes' rate: " << a.playedSameTime << "\n";
        }
        out_ << std::flush;
        // Closing the game may log errors too, so the watch is asked again, and then the saves are
        // checked as they lie on disk. runner_ is not dropped yet because Broken still reads the
        // elapsed time from it.
        runner_->Quit();
        if (std::optional<std::string> broken = services_.watch.firstError()) return Broken(*broken);
        if (std::optional<std::string> broken = UnreadableSave(services_.data.Saves())) return Broken(*broken);
        return options_.reportDir ? WriteReport({record_}, *options_.reportDir, out_, err_) : 0;
    }

    bool keepFolder() const { return kept_; }

private:
    void Launch() {
        ++launches_;
        // Earlier apps stay in the list until the end of the run; the services of the current
        // launch point at the last one.
        apps_.push_back(std::make_unique<engine::RecordingApp>());
        runner_ = std::make_unique<engine::FrameLoop>(services_.ForLaunch(*apps_.back()), &services_.clock);
        brindlewick::SaveData::FinishInterruptedReset();
        content::RegisterScenes(runner_->world(), game_);
        runner_->LoadScene(content::kGameSceneName);
        // The player is tied to this launch's world and has to be dropped before runner_ is. It
        // starts at the first command of segment_, which Relaunch has already cut down to what is
        // left.
        player_.emplace(segment_, runner_->world(), [this] { return StatusLine(runner_->world(), game_); }, out_,
                        err_);
        player_->PressKeysInto(*runner_);  // a replayed window script may press keys
        // The new world counts its time from 0 again, and the checks are timed by that clock, not
        // by Elapsed().
        nextCheck_ = 1.0;
        // Starts afresh as well, so nothing kept from the closed world is compared with the new
        // one.
        invariants_ = Invariants{};
        recorder_.Launched(Elapsed());
    }

    // The player quit, or goes away for `awaySeconds` of wall clock: the game starts again on
    // the same folder, playing the rest of the script (a wait under way is over).
    void Relaunch(double awaySeconds) {
        // Both the world's time and the player's position are read before their owners go away.
        // past_ grows by play time alone, so time away does not use up --hours.
        past_ += runner_->world().time().time;
        const std::size_t played = player_->nextCommand();
        player_.reset();
        runner_->Quit();
        runner_.reset();
        // With 3 of 5 commands played, 2 stay and the next player begins with the first of them.
        // lines_ still holds all 5 for a replay.
        segment_.commands.erase(segment_.commands.begin(),
                                segment_.commands.begin() + static_cast<std::ptrdiff_t>(played));
        // Between the quit and the next launch, so the game finds the gap when it starts.
        services_.clock.Advance(awaySeconds);
        Launch();
    }

    // With 30m:8h,2h:1h the first absence comes at 1800 s of play and lasts 8 h. The next is due
    // at 1800 + 7200 = 9000 s and lasts 1 h, the third at 9000 + 1800 = 10800 s, with the first
    // step again.
    void GoAway() {
        const AwayStep& step = options_.away[awayStep_ % options_.away.size()];
        recorder_.Away(Elapsed(), step.away);
        Relaunch(step.away);
        const AwayStep& next = options_.away[++awayStep_ % options_.away.size()];
        // Added to the planned time and not to Elapsed(), so the fraction of a frame by which an
        // absence starts late does not pile up.
        nextAway_ += std::max(next.play, 1.0);  // a whole frame of play at least between two
    }

    // Written lines are numbered as the whole script's; a file's keep their own numbers.
    void Append(const std::vector<ScriptCommand>& commands, bool written) {
        // Opened for each call and closed at its end, so the file already holds the new commands
        // before they are played.
        std::ofstream file(scriptFile_, std::ios::app);
        for (ScriptCommand c : commands) {
            const std::string line = ScriptLine(c);
            lines_ += line + "\n";
            file << line << "\n";
            ++lineCount_;
            if (written) c.line = lineCount_;
            if (c.kind == ScriptCommand::Kind::Tap) ++taps_;
            segment_.commands.push_back(std::move(c));
        }
    }

    double Elapsed() const { return past_ + runner_->world().time().time; }

    // Returns what broke, or nothing. The log is looked at after every frame, the rest once per
    // game second.
    std::optional<std::string> Check(const engine::World& world) {
        if (services_.watch.firstError()) return services_.watch.firstError();
        if (world.time().time + 1e-9 < nextCheck_) return std::nullopt;
        // The next whole second after now, not now plus one: a check at 2.016 s sets 3.0, so the
        // checks do not drift away from the full seconds.
        nextCheck_ = std::floor(world.time().time + 1e-9) + 1.0;
        // When the strategy has been dropped its last answer stays; in a scripted run the text
        // stays empty.
        if (strategy_) waitingFor_ = strategy_->WaitingFor();
        recorder_.Second(world, Elapsed(), waitingFor_);
        return invariants_.Broken(world);
    }

    // Timed by the play time of all launches together, so a restart does not shift the next line.
    void Progress(const engine::World& world) {
        if (Elapsed() + 1e-9 < nextProgress_) return;
        nextProgress_ += kProgressSeconds;
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
        // The last figure is game time over real time: 3600 game seconds after 10 real ones print
        // 360. The floor of 1e-3 s avoids dividing by zero at the very start.
        err_ << "simulate: " << Clock(Elapsed()) << " game time  " << StatusLine(world, game_) << "  speed "
             << std::lround(world.time().timeScale) << "  " << std::lround(Elapsed() / std::max(real, 1e-3))
             << " game s per real s\n"
             << std::flush;
    }

    std::string Who() const { return record_.label; }

    int Broken(const std::string& what) {
        // Printed before Stopped is called, as that drops runner_ and Elapsed() needs it.
        err_ << "brindlewick simulate: an invariant broke at " << Clock(Elapsed()) << " of game time: " << what
             << "\n";
        return Stopped(kInvariantBrokenStatus, what);
    }

    // Says how to play the run again, with its script; the folder stays for a look.
    int Stopped(int status, const std::string& what) {
        // Read through keepFolder() by RunSimulate, which then leaves a temporary folder in place.
        kept_ = true;
        const std::string away = options_.away.empty() ? "" : " --away " + options_.awayText;
        // The seed and the away pattern belong in the command even though the script replaces the
        // strategy, since the game's own random numbers and its restarts depend on them.
        std::string replay = "brindlewick simulate --seed " + std::to_string(options_.seed) + away + " --script FILE";
        if (options_.reportDir) {
            const fs::path file = fs::path(*options_.reportDir) / "broken-script.txt";
            // A folder that cannot be made does not throw and hide the real failure; the script is
            // printed on `err` in any case.
            std::error_code ec;
            fs::create_directories(file.parent_path(), ec);
            std::ofstream(file) << "# " << Who() << ": " << what << "\n" << lines_;
            replay = "brindlewick simulate --seed " + std::to_string(options_.seed) + away + " --script " +
                     file.string();
        }
        err_ << Who() << "; the game's folder is kept: "
             << services_.data.Root().string() << "\n"
             << "replay: " << replay << " (the script below, " << lineCount_ << " lines)\n"
             << lines_ << std::flush;
        // Player before frame loop, as in Relaunch, because the player works on the loop's world.
        player_.reset();
        runner_.reset();
        return status;
    }

    // These two are references: the options and the content must live as long as the simulation.
    const SimulateOptions& options_;
    const content::GameContent& game_;
    RunRecord record_;
    SimRecorder recorder_;
    // Declared before runner_ and so destroyed after it, which keeps the pointers handed to the
    // frame loop valid to its end.
    SimServices services_;
    std::unique_ptr<Strategy> strategy_;
    bool scripted_;
    std::ostream& out_;
    std::ostream& err_;
    fs::path scriptFile_;

    std::vector<std::unique_ptr<engine::RecordingApp>> apps_;
    std::unique_ptr<engine::FrameLoop> runner_;
    Script segment_;  // what the current launch plays: the script from its start on
    std::optional<ScriptPlayer> player_;
    Invariants invariants_;
    std::string lines_;  // the whole script so far
    int lineCount_ = 0;
    int taps_ = 0;
    int launches_ = 0;
    double limit_ = 0.0;
    double past_ = 0.0;  // game seconds of the earlier launches
    // In the world time of the current launch, while the two below count the play time of the
    // whole run.
    double nextCheck_ = 1.0;
    double nextProgress_ = kProgressSeconds;
    double nextAway_ = std::numeric_limits<double>::infinity();
    // Counts on without wrapping; GoAway takes it modulo the number of steps.
    std::size_t awayStep_ = 0;
    std::string waitingFor_;
    bool kept_ = false;
    std::chrono::steady_clock::time_point realStart_;
};

}  // namespace

// "30m:8h,2h:1h" gives {1800, 28800} and {7200, 3600}. On bad text `error` is set and the list is
// empty, which a good pattern never gives, so callers can test for either.
std::vector<AwayStep> ParseAwayPattern(std::string_view text, std::string& error) {
    std::vector<AwayStep> steps;
    std::string_view rest = text;
    // The second condition makes an empty text go round once, where the missing colon turns it
    // into an error.
    while (!rest.empty() || steps.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::size_t colon = item.find(':');
        const std::optional<double> play =
            colon == std::string_view::npos ? std::nullopt : ParseDuration(item.substr(0, colon));
        const std::optional<double> away =
            colon == std::string_view::npos ? std::nullopt : ParseDuration(item.substr(colon + 1));
        // The last test catches a comma at the end: after "30m:8h," nothing is left, and the loop
        // would otherwise stop there as if all were well.
        if (!play || !away || *play <= 0.0 || *away <= 0.0 || (comma != std::string_view::npos && rest.empty())) {
            error = "--away takes PLAY:AWAY[,PLAY:AWAY...], each above 0 with s, m or h (like 30m:8h), got '" +
                    std::string(text) + "'";
            return {};
        }
        steps.push_back({*play, *away});
    }
    return steps;
}

// Written by hand: an option added to ParseSimulateOptions, or a changed default, has to be
// entered here too.
const char* SimulateUsage() {
    return "usage: brindlewick simulate --strategy NAME --hours H [options]\n"
           "       brindlewick simulate --script FILE [--hours H] [options]\n"
           "\n"
           "plays the game headless with a built-in player, checking every game second that\n"
           "the wallet, the stock, the levels, the upgrades, the speed and the log are sound\n"
           "\n"
           "  --strategy NAME     idle (never taps), random (taps a random button every\n"
           "                      1 to 6 game seconds) or greedy (buys as data/README.md's\n"
           "                      player model does)\n"
           "  --hours H           game hours to play\n"
           "  --script FILE       play FILE (a script, as --script of a run takes) with the\n"
           "                      checks on: how a broken run is played again\n"
           "  --seed N            the game's random numbers and the player's (default 1)\n"
           "  --seeds A-B         one run for each seed from A to B, in turn, and one report\n"
           "                      of them all (each run in a folder of its own: DIR/seed-N\n"
           "                      with --data-dir DIR)\n"
           "  --away PATTERN      play, close the game, be away, start it again: 30m:8h plays\n"
           "                      30 game minutes, then 8 hours away, and again; steps may be\n"
           "                      listed (30m:8h,2h:1h) and repeat in turn\n"
           "  --videos P          greedy: watch an offered video with probability P (0.3)\n"
           "  --data-dir DIR      play in DIR (default: a new game in a folder of its own,\n"
           "                      removed at the end unless a check failed)\n"
           "  --content-dir DIR   read the game's content (*.json) from DIR\n"
           "  --report DIR        write the run's report in DIR (report.md, progress.svg,\n"
           "                      waits.svg, rooms.csv; broken-script.txt when a check fails)\n"
           "\n"
           "exit status: 0 done; 1 no usable data folder, or the report cannot be written;\n"
           "  2 a bad command line, content or script; 3 a tap the script cannot make; 4 a\n"
           "  check failed (the game time, the seed and the script that led there are printed)\n";
}

// Takes the options alone, from argv[0] on. An empty `error` means success, and an option given
// twice keeps its last value. Single values are checked in the loop, how they fit together after
// it.
ParsedSimulateOptions ParseSimulateOptions(int argc, const char* const* argv) {
    ParsedSimulateOptions r;
    SimulateOptions& o = r.options;
    bool strategyGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            // Reading goes on, so a bad option after --help is still an error.
            o.help = true;
            continue;
        }
        // Every option below takes a value, so the last argument cannot be one. This has to come
        // before argv[++i], and the names listed here must match the branches below.
        if (i + 1 >= argc) {
            r.error = "unknown option '" + std::string(a) + "'";
            if (a == "--strategy" || a == "--hours" || a == "--seed" || a == "--seeds" || a == "--script" || a == "--data-dir" ||
                a == "--content-dir" || a == "--report" || a == "--away" || a == "--videos") {
                r.error = std::string(a) + " needs a value";
            }
            return r;
        }
        const std::string_view v = argv[++i];
        if (a == "--strategy") {
            o.strategy = std::string(v);
            strategyGiven = true;
        } else if (a == "--hours") {
            double h = 0.0;
            if (!ParseNumber(v, h) || h <= 0.0) {
                r.error = "--hours needs a number of game hours above 0, got '" + std::string(v) + "'";
                return r;
            }
            o.hours = h;
        } else if (a == "--away") {
            o.away = ParseAwayPattern(v, r.error);
            if (o.away.empty()) return r;
            o.awayText = std::string(v);
        } else if (a == "--videos") {
            double p = 0.0;
            if (!ParseNumber(v, p) || p < 0.0 || p > 1.0) {
                r.error = "--videos needs a probability from 0 to 1, got '" + std::string(v) + "'";
                return r;
            }
            o.videoChance = p;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseWholeNumber(v, seed)) {
                r.error = "--seed needs a whole number, got '" + std::string(v) + "'";
                return r;
            }
            o.seed = seed;
        } else if (a == "--seeds") {
            const std::size_t dash = v.find('-');
            std::uint64_t first = 0, last = 0;
            // `first <= last` is tested before the unsigned subtraction, which would wrap
            // otherwise. At most 1000 seeds fit: 1-1000 differs by 999 and passes, 1-1001 does
            // not.
            const bool ok = dash != std::string_view::npos && ParseWholeNumber(v.substr(0, dash), first) &&
                            ParseWholeNumber(v.substr(dash + 1), last) && first <= last && last - first < 1000;
            if (!ok) {
                r.error = "--seeds needs a range of seeds like 1-5, got '" + std::string(v) + "'";
                return r;
            }
            o.seed = first;
            o.lastSeed = last;
        } else if (a == "--script" || a == "--data-dir" || a == "--content-dir" || a == "--report") {
            if (v.empty()) {
                r.error = std::string(a) + " needs a path";
                return r;
            }
            (a == "--script" ? o.script : a == "--data-dir" ? o.dataDir : a == "--content-dir" ? o.contentDir
                                                                                                : o.reportDir) =
                std::string(v);
        } else {
            r.error = "unknown option '" + std::string(a) + "'";
            return r;
        }
    }
    // Asking for help needs no complete command line, so a lone --help does not fail for want of
    // --hours.
    if (o.help) return r;
    // The first mismatch found is the one reported. The strategy made in this chain is thrown away
    // at once; it merely shows whether the name is known.
    if (o.script && o.lastSeed > o.seed) {
        r.error = "--seeds plays a strategy on several seeds; a script is played once";
    } else if (o.script && strategyGiven) {
        r.error = "--script plays a script instead of a strategy: give one of them";
    } else if (!o.script && !MakeStrategy(o.strategy, 0)) {
        r.error = "--strategy takes " + std::string(kStrategyNames) + ", got '" + o.strategy + "'";
    } else if (!o.script && !o.hours) {
        r.error = "--hours is needed: how many game hours to play";
    }
    return r;
}

namespace {

// --seeds A-B: each seed's run in turn with its own folder and no report of its own, then one
// report of them all; the first run that fails stops the rest with its status.
int RunSeeds(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<RunRecord> records;
    for (std::uint64_t seed = options.seed; seed <= options.lastSeed; ++seed) {
        SimulateOptions one = options;
        one.seed = seed;
        // RunSimulate comes back here when lastSeed is above seed, and 0 is above no seed, so each
        // of these calls plays a single run.
        one.lastSeed = 0;
        one.reportDir.reset();
        if (options.dataDir) one.dataDir = (fs::path(*options.dataDir) / ("seed-" + std::to_string(seed))).string();
        out << "seed " << seed << ":\n" << std::flush;
        RunRecord record;
        // A failing seed returns before the report below, so its earlier companions are not
        // written up either.
        if (const int status = RunSimulate(one, out, err, &record)) return status;
        records.push_back(std::move(record));
    }
    return options.reportDir ? WriteReport(records, *options.reportDir, out, err) : 0;
}

}  // namespace

// Plays one run, or hands a range of seeds to RunSeeds, which calls back here for each. `record`
// may be null and is filled by a single run, not by a range.
int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err, RunRecord* record) {
    if (options.lastSeed > options.seed) return RunSeeds(options, out, err);
    RunInputs inputs;
    // Read before any folder is made or locked, so a bad script or bad content leaves nothing
    // behind.
    if (const int status = ReadRunInputs(options.script, options.contentDir, inputs, err)) return status;
    std::optional<fs::path> own;
    if (!options.dataDir) {
        own = MakeOwnFolder(err);
        if (!own) return 1;
    }
    engine::DataFolder data(options.dataDir ? fs::path(*options.dataDir) : *own);
    // The status that stays when the folder cannot be locked.
    int status = 1;
    bool keep = false;
    {
        // The inner block ends the simulation first and then lets go of the lock, both before the
        // folder is removed below.
        const std::optional<engine::FolderLock> lock = TakeDataFolder(data, err);
        if (lock) {
            // Has to happen before `run` is built, since its constructor already appends the
            // script's commands to that file.
            std::error_code ec;
            fs::remove(data.Root() / kScriptFile, ec);  // this run's script only
            Simulation run(options, *inputs.game, data, inputs.contentDir,
                           options.script ? nullptr : MakeStrategy(options.strategy, options.seed, options.videoChance),
                           inputs.script.value_or(Script{}), out, err);
            status = run.Run();
            keep = run.keepFolder();
            // Handed over after a failed run too; `run` is not asked for it again.
            if (record) *record = std::move(run.record());
        }
    }
    // `own` is set just for a temporary folder, so one given with --data-dir is left alone
    // whatever the result.
    if (own && !keep) {
        std::error_code ec;
        // A folder that cannot be removed does not change the run's status.
        fs::remove_all(*own, ec);
    }
    return status;
}

int SimulateMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const ParsedSimulateOptions parsed = ParseSimulateOptions(argc, argv);
    // Errors come before help: they go to `err` with the usage and status 2, while help goes to
    // `out` with 0.
    if (!parsed.error.empty()) {
        err << "brindlewick simulate: " << parsed.error << "\n" << SimulateUsage();
        return 2;
    }
    if (parsed.options.help) {
        out << SimulateUsage();
        return 0;
    }
    return RunSimulate(parsed.options, out, err);
}

}  // namespace app
