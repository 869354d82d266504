#pragma once
// Scripted play: the game played from a text file, one command a line, as a player would.
//
//   tap PATH       clicks the button at PATH (engine/object_path.hpp), as `--tree` prints it,
//                  through engine::Button::Click() like the window's touch
//   wait SECONDS   runs whole 60 Hz logic frames until SECONDS of game time have passed
//   press KEY      the key goes down for the next logic frame, as a key on the window's
//                  keyboard does; KEY as engine::KeyName writes it, in any case (U, 7, Escape)
//   status         prints the status line
//   # ...          a comment (a line whose first non-blank character is '#'); blank lines skip
//
// The whole file is read and checked before anything runs: a file that cannot be read, an
// unknown command or a bad argument is an exit status 2 with "FILE:LINE: ..." for each fault.
// A tap on a button that is missing, hidden, switched off or greyed stops the play with exit
// status 3 and "FILE:LINE: cannot tap ...": that tap clicks nothing and no later line runs.
//
// A wait counts game time, so the bell's time scale shortens it in real time; it runs the whole
// frames nearest to SECONDS (at least one when SECONDS > 0). A game clock held still cannot end
// a wait, so one also ends after 4 x SECONDS + 60 s of real time. The first line runs once the
// scene has had its first frame (its start hooks have run).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_path.hpp"
#include "engine/platform/input.hpp"
#include "engine/result.hpp"

namespace engine {
class World;
class FrameLoop;
}  // namespace engine

namespace app {

inline constexpr int kBadScriptStatus = 2;
inline constexpr int kTapFailedStatus = 3;

struct ScriptCommand {
    enum class Kind { Tap, Wait, Status, Press };
    Kind kind = Kind::Status;
    int line = 0;
    engine::ObjectPath path;  // tap
    std::string pathText;     // tap, as written
    double seconds = 0.0;     // wait
    engine::Key key{};        // press
};

struct Script {
    std::string file;  // as named on the command line, for messages
    std::vector<ScriptCommand> commands;
};

// Every fault of the text, a line each ("FILE:LINE: ...").
engine::Result<Script> ParseScript(std::string file, std::string_view text);
engine::Result<Script> LoadScript(const std::string& file);

using StatusLineFn = std::function<std::string()>;

// Plays a script between frames: the caller runs the frames (headless as fast as it can, the
// window at its own pace) and calls Step() after each.
class ScriptPlayer {
public:
    ScriptPlayer(const Script& script, engine::World& world, StatusLineFn status, std::ostream& out,
                 std::ostream& err);

    // Where a press puts its key: the loop that runs the frames (RunScript and the window
    // hand theirs over). A press with none stops the play like a refused tap.
    void PressKeysInto(engine::FrameLoop& runner) { keys_ = &runner; }
    // Runs every line due now: taps, presses and status lines, up to a wait that has not ended yet.
    void Step();
    bool Done() const { return failed_ || (next_ >= script_.commands.size() && !waiting_); }
    bool failed() const { return failed_; }
    int ExitStatus() const { return failed_ ? kTapFailedStatus : 0; }
    // The index of the next command to start (a running wait is started already).
    std::size_t nextCommand() const { return next_; }

private:
    bool WaitOver() const;
    void Tap(const ScriptCommand& c);
    void Press(const ScriptCommand& c);

    const Script& script_;
    engine::World& world_;
    StatusLineFn status_;
    std::ostream& out_;
    std::ostream& err_;
    engine::FrameLoop* keys_ = nullptr;
    std::size_t next_ = 0;
    bool failed_ = false;
    bool waiting_ = false;
    double waitSeconds_ = 0.0;
    double waitStart_ = 0.0;      // game time
    double waitRealStart_ = 0.0;  // real time
    std::uint64_t waitFrame_ = 0;
};

// Runs headless frames until the script is done, `seconds` of game time have passed (lines due
// at that moment still run) or the game asks to quit; the script steps after each frame, never
// before the first. Without a player it runs to `seconds`, reading the intro as ReadIntro does.
// Tests and benchmarks play with it.
void RunScript(engine::FrameLoop& runner, ScriptPlayer* player, std::optional<double> seconds);

// A run with no player, after each frame: presses the intro's next button once it shows, so
// the story is read to its end and the game scene follows, and skips the tutorial once its story
// shows (ten cats bought, the first room loaded). A script reads the intro and tutorial itself.
void ReadIntro();

// A headless run with a script, or one that prints the tree. With a script it ends after the
// last line, or at `seconds` of game time if that comes first (lines due at that moment still
// run); without one it lasts `seconds`, 1 by default. Then the tree is printed if asked, and
// the run quits as every run does (its quit hooks save the game). Prints no status line per
// game minute: only the script's own. Returns the exit status (0, or 3 for a failed tap).
int PlayHeadless(engine::FrameLoop& runner, const Script* script, std::optional<double> seconds, bool tree,
                 StatusLineFn status, std::ostream& out, std::ostream& err);

// A run with the window. The script plays at the window's pace, a step after each drawn
// frame (where a finger's tap lands too), and the window closes, saving, after the last line
// or a failed tap. The tree is printed at the first drawn frame after the scene's first
// second, or as the script ends if that is sooner. A screenshot plays the whole script before its frames instead, and prints the tree
// with the capture.
class WindowPlay {
public:
    WindowPlay(const Script* script, bool tree, bool capture, engine::World& world, StatusLineFn status,
               std::ostream& out, std::ostream& err);

    // Before the window opens: a capture's script plays to its end. False when a tap failed.
    bool BeforeWindow(engine::FrameLoop& runner);
    void AfterDraw();
    int ExitStatus() const { return player_ ? player_->ExitStatus() : 0; }

private:
    engine::World& world_;
    std::ostream& out_;
    bool tree_;
    bool capture_;
    std::optional<ScriptPlayer> player_;
};

}  // namespace app
