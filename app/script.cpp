/*
 * Reads a text script into commands and plays them against a running game, with or without a
 * window. ParseScript checks every line before anything is played; ScriptPlayer then walks the
 * commands between frames, stopping at a wait until the world's clock has moved far enough.
 * RunScript runs the frames itself, while WindowPlay is called around frames drawn elsewhere, and
 * both hand the frame loop to the player first because a press fails without it. A failed tap or
 * press sets one flag that ends the play and becomes the exit status.
 */
#include "app/script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

#include "app/scene_tree.hpp"
#include "engine/frame_loop.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/onboarding/splash.hpp"

namespace app {

namespace {

// Far more than any script a person writes; a runaway file is refused, not read into memory.
constexpr std::size_t kMaxScriptBytes = 4u << 20;
// Faults listed before the rest are summed up: a wrong file is not worth a screen of them.
constexpr int kMaxFaultsListed = 20;
// A --tree look waits for the scene's first second: headless without a script or --seconds,
// and in the window (its frames).
constexpr double kTreeLookSeconds = 1.0;
constexpr std::uint64_t kTreeWindowFrame = 60;

// Counting '\r' as blank lets files with CRLF line ends parse like any other; '\n' is missing
// because lines are already split on it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

// Trailing blanks go, except one a backslash escapes (a path may end in an escaped space).
std::string_view TrimRight(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && IsBlank(s[end - 1])) --end;
    if (end < s.size()) {
        // An odd run of backslashes escapes the blank after it: 'Box\' and two spaces keeps one
        // space, while after 'Box\\' the backslash escapes itself and both spaces go.
        std::size_t slashes = 0;
        while (slashes < end && s[end - 1 - slashes] == '\\') ++slashes;
        if (slashes % 2 == 1) ++end;
    }
    return s.substr(0, end);
}

bool ParseSeconds(std::string_view s, double& out) {
    const char* end = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), end, out);
    // The whole argument must be used up, so '2.5s' is refused, and from_chars also reads 'inf'
    // and 'nan', which isfinite turns away.
    return ec == std::errc() && p == end && std::isfinite(out) && out >= 0.0;
}

std::optional<engine::Key> KeyFromName(std::string_view name) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < static_cast<std::size_t>(engine::Key::Count); ++i) {
        const auto key = static_cast<engine::Key>(i);
        const std::string_view known = engine::KeyName(key);
        if (known.size() == name.size() &&
            std::equal(known.begin(), known.end(), name.begin(), [&](char a, char b) { return lower(a) == lower(b); })) {
            return key;
        }
    }
    return std::nullopt;
}

}  // namespace

void RunScript(engine::FrameLoop& runner, ScriptPlayer* player, std::optional<double> seconds) {
    if (!player && !seconds) return;  // nothing would end it
    const engine::World& world = runner.world();
    if (player) player->PressKeysInto(runner);
    // A game clock held at 0 (a frozen tutorial step) must not keep a limited run going for ever.
    const double realCap = seconds ? *seconds * 4.0 + 60.0 : std::numeric_limits<double>::infinity();
    while (!runner.QuitRequested()) {
        // The player steps before the limits below are tested; the other way round, lines due in
        // the last frame would be lost.
        if (player && world.time().frameCount > 0) {
            player->Step();
            if (player->Done()) return;
        }
        // Game time is a sum of frame steps and may land a hair under the limit; the 1e-9 keeps
        // that from costing one more frame.
        if (seconds && world.time().time + 1e-9 >= *seconds) return;
        // Both limits are compared with the world's own clocks, not with time since this call. For
        // a limit of 10 s the real cap is 10 * 4 + 60 = 100 s.
        if (world.time().unscaledTime >= realCap) return;
        runner.RunFrames(1);
        if (!player) ReadIntro();
    }
}

// Runs after every frame, so each part checks that its manager exists and does nothing otherwise;
// a click refused in one frame is tried again in the next.
void ReadIntro() {
    brindlewick::IntroManager* intro = brindlewick::IntroManager::Instance.get();
    if (intro && intro->nextBtn) intro->nextBtn->Click();  // refused while the page is being typed
    // Nobody follows the arrow: the tutorial is skipped, which leaves what finishing it leaves.
    brindlewick::MainTutorialManager* tutorial = brindlewick::MainTutorialManager::Instance.get();
    if (tutorial && tutorial->showingTutorial && tutorial->storyPopup && tutorial->storyPopup->activeInHierarchy()) {
        tutorial->SkipBtn();
    }
}

engine::Result<Script> ParseScript(std::string file, std::string_view text) {
    Script script;
    script.file = std::move(file);
    std::string faults;
    int faultCount = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark some editors write
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        const std::size_t newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        const std::string_view line = TrimRight(TrimLeft(raw));
        if (line.empty() || line.front() == '#') continue;
        std::size_t split = 0;
        while (split < line.size() && !IsBlank(line[split])) ++split;
        const std::string_view word = line.substr(0, split);
        // Everything after the command word is one argument, inner blanks included: 'press U 7'
        // looks up the single name 'U 7' and is a fault.
        const std::string_view arg = TrimLeft(line.substr(split));

        ScriptCommand c;
        c.line = lineNo;
        std::string fault;
        if (word == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            c.pathText = std::string(arg);
            if (arg.empty()) {
                fault = "tap needs the path of a button (as --tree prints it)";
            } else if (engine::Result<engine::ObjectPath> path = engine::ParseObjectPath(arg); !path) {
                fault = "tap: bad path '" + std::string(arg) + "': " + path.error();
            } else {
                c.path = std::move(*path);
            }
        } else if (word == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (arg.empty()) {
                fault = "wait needs a number of game seconds";
            } else if (!ParseSeconds(arg, c.seconds)) {
                fault = "wait: '" + std::string(arg) + "' is not a number of seconds (0 or more, like 2.5)";
            }
        } else if (word == "press") {
            c.kind = ScriptCommand::Kind::Press;
            if (arg.empty()) {
                fault = "press needs a key (like U, 7 or Escape)";
            } else if (const std::optional<engine::Key> key = KeyFromName(arg)) {
                c.key = *key;
            } else {
                fault = "press: '" + std::string(arg) + "' is not a key (a letter, a digit, Escape, Space, Enter, Backspace, Tab, Left, Right, Up or Down)";
            }
        } else if (word == "status") {
            c.kind = ScriptCommand::Kind::Status;
            if (!arg.empty()) fault = "status takes nothing after it, got '" + std::string(arg) + "'";
        } else {
            fault = "unknown command '" + std::string(word) + "' (the commands are tap, press, wait and status)";
        }

        if (fault.empty()) {
            script.commands.push_back(std::move(c));
        } else if (++faultCount <= kMaxFaultsListed) {
            faults += (faults.empty() ? "" : "\n") + script.file + ":" + std::to_string(lineNo) + ": " + fault;
        }
    }
    // Counting goes on past the listing limit: 25 faults give 20 lines and then '5 more faults'.
    if (faultCount > kMaxFaultsListed) {
        faults += "\n" + script.file + ": " + std::to_string(faultCount - kMaxFaultsListed) + " more faults";
    }
    if (faultCount > 0) return engine::Error{faults};
    return script;
}

engine::Result<Script> LoadScript(const std::string& file) {
    engine::Result<std::string> text = engine::files::ReadFile(file, kMaxScriptBytes);
    if (!text) return engine::Error{file + ": cannot read the script: " + text.error()};
    return ParseScript(file, *text);
}

// The script, world and streams are held by reference and must outlive the player.
ScriptPlayer::ScriptPlayer(const Script& script, engine::World& world, StatusLineFn status, std::ostream& out,
                           std::ostream& err)
    : script_(script), world_(world), status_(std::move(status)), out_(out), err_(err) {}

void ScriptPlayer::Step() {
    while (!Done()) {
        if (waiting_) {
            if (!WaitOver()) return;
            waiting_ = false;
            continue;
        }
        // next_ moves on before the command runs, so a command is started once even if it fails.
        const ScriptCommand& c = script_.commands[next_++];
        switch (c.kind) {
            case ScriptCommand::Kind::Tap: Tap(c); break;
            case ScriptCommand::Kind::Press: Press(c); break;
            case ScriptCommand::Kind::Wait:
                if (c.seconds > 0.0) {
                    waiting_ = true;
                    waitSeconds_ = c.seconds;
                    waitStart_ = world_.time().time;
                    waitRealStart_ = world_.time().unscaledTime;
                    waitFrame_ = world_.time().frameCount;
                }
                break;
            case ScriptCommand::Kind::Status:
                if (status_) out_ << status_() << "\n" << std::flush;
                break;
        }
    }
}

bool ScriptPlayer::WaitOver() const {
    const engine::Time& t = world_.time();
    // A wait has to see at least one new frame; otherwise the half-frame slack below would end
    // 'wait 0.005' at once, as half of 1/60 s is about 0.0083.
    if (t.frameCount == waitFrame_) return false;
    // The frame nearest the wanted time ends it: half a frame of slack absorbs the rounding of
    // game time summed frame by frame, which would otherwise add a frame now and then.
    if (t.time - waitStart_ + t.deltaTime / 2.0 >= waitSeconds_) return true;
    // The way out when game time is stopped or very slow: 'wait 10' gives up after 10 * 4 + 60 =
    // 100 real seconds, even if ten game seconds have not passed.
    return t.unscaledTime - waitRealStart_ + t.unscaledDeltaTime / 2.0 >= waitSeconds_ * 4.0 + 60.0;
}

void ScriptPlayer::Tap(const ScriptCommand& c) {
    const auto fail = [&](const std::string& why) {
        failed_ = true;
        err_ << script_.file << ":" << c.line << ": cannot tap '" << c.pathText << "': " << why << "\n" << std::flush;
    };
    // The path is looked up when the tap runs, not when the script is read, so it can name objects
    // created by earlier lines.
    engine::Result<engine::GameObject*> found = engine::FindByPath(world_, c.path);
    if (!found) return fail(found.error());
    engine::Result<engine::Button*> button = TappableButton(**found);
    if (!button) return fail(button.error());
    if (!(*button)->Click()) fail("it did not take the tap");
}

void ScriptPlayer::Press(const ScriptCommand& c) {
    if (!keys_) {
        failed_ = true;
        err_ << script_.file << ":" << c.line << ": cannot press " << engine::KeyName(c.key) << ": no keyboard here\n"
             << std::flush;
        return;
    }
    // The key acts in the next frame, so a status line straight after it still reports the state
    // before the press; a wait between them gives the key its frame.
    keys_->PressKey(c.key);
}

int PlayHeadless(engine::FrameLoop& runner, const Script* script, std::optional<double> seconds, bool tree,
                 StatusLineFn status, std::ostream& out, std::ostream& err) {
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(*script, runner.world(), std::move(status), out, err);
    // A script without a time limit runs to its end, so nullopt is passed on; without a script the
    // default is needed, as RunScript returns at once with neither.
    RunScript(runner, player ? &*player : nullptr, script ? seconds : std::optional(seconds.value_or(kTreeLookSeconds)));
    if (tree) PrintTree(runner.world(), out);
    runner.Quit();
    return player ? player->ExitStatus() : 0;
}

WindowPlay::WindowPlay(const Script* script, bool tree, bool capture, engine::World& world, StatusLineFn status,
                       std::ostream& out, std::ostream& err)
    : world_(world), out_(out), tree_(tree), capture_(capture) {
    if (script) player_.emplace(*script, world, std::move(status), out, err);
}

bool WindowPlay::BeforeWindow(engine::FrameLoop& runner) {
    // Done even when nothing is played here: AfterDraw has no frame loop to hand over, and a press
    // would fail there without this.
    if (player_) player_->PressKeysInto(runner);
    if (!capture_ || !player_) return true;
    RunScript(runner, &*player_, std::nullopt);
    return !player_->failed();
}

void WindowPlay::AfterDraw() {
    const std::uint64_t frames = world_.time().frameCount;
    // A capture takes the tree at its first drawn frame, whatever the frame count; clearing the
    // flag keeps later frames from printing again.
    if (tree_ && (capture_ || frames >= kTreeWindowFrame)) {
        tree_ = false;
        PrintTree(world_, out_);
    }
    // Done is tested before stepping so that Quit is asked for once, on the draw in which the play
    // ends, and not on later ones.
    if (!player_ || capture_ || frames == 0 || player_->Done()) return;
    player_->Step();
    if (!player_->Done()) return;
    if (tree_) {  // the window closes before its first second is out
        tree_ = false;
        PrintTree(world_, out_);
    }
    if (engine::AppServices* app = engine::services().app) app->Quit();
}

}  // namespace app
