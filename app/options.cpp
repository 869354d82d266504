/*
 * Turns the program's arguments into Options and holds the help text that describes them.
 * ParseOptions walks the arguments once from left to right and returns at the first mistake with
 * `error` set, so a caller must look at `error` before using the options. Values are checked here
 * only for their form; whether a file, folder or scene exists is found out later. The help text is
 * written by hand, so a new option needs both a branch in the loop and an entry in the text.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {

namespace {

// The whole text must be a number: "5s" stops at the s, so p is not the end and it fails. Empty
// text and a leading '+' or space fail as well. from_chars accepts "inf" and "nan", which is why
// isfinite is tested too.
bool ParseDouble(std::string_view s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Decimal only, with the type setting the range: a value too large for T comes back as an error in
// ec rather than wrapping, and for an unsigned T a minus sign is refused, so "-1" is no seed.
template <class T>
bool ParseInteger(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

// One string literal joined from its pieces, so the pointer stays valid for the whole run and
// nobody frees it. Each backslash to be shown is written twice here.
const char* UsageText() {
    return "usage: brindlewick [options]\n"
           "       brindlewick save show FILE | save write FILE\n"
           "       brindlewick simulate --strategy NAME --hours H ... (simulate --help)\n"
           "\n"
           "options:\n"
           "  --headless          run without a window (the default when no window can open)\n"
           "  --seconds N         run N seconds of game time, then save and exit\n"
           "                      (headless: 60 by default; with a window: fast-forward first)\n"
           "  --data-dir DIR      keep saves and preferences in DIR\n"
           "                      (default $BRINDLEWICK_DATA_DIR, $XDG_DATA_HOME/brindlewick,\n"
           "                      ~/.local/share/brindlewick; headless and screenshot runs\n"
           "                      use brindlewick-headless beside it)\n"
           "  --content-dir DIR   read the game's content (*.json) from DIR\n"
           "  --screenshot FILE   window: run --frames frames, write the frame as PNG, exit\n"
           "  --frames N          frames to run before the screenshot (default 1)\n"
           "  --seed N            fixed random numbers and clock, for repeatable runs\n"
           "  --script FILE       play FILE, one command a line, then save and exit:\n"
           "                        tap PATH      tap the button at PATH (as --tree prints it)\n"
           "                        press KEY     KEY goes down for a frame (U, 7, Escape, ...)\n"
           "                        wait SECONDS  let SECONDS of game time pass (whole frames)\n"
           "                        status        print the status line\n"
           "                        # ...         a comment\n"
           "                      headless: ends after the last line or at --seconds, whichever\n"
           "                      comes first, and prints only the script's status lines;\n"
           "                      with a window: plays at the window's pace after --seconds\n"
           "  --tree              print the scene's objects, a path a line, marked: 'tap' a\n"
           "                      button a script can tap now; 'greyed', 'off', 'hidden' one it\n"
           "                      cannot; '(hidden)' another object not shown. Headless: after\n"
           "                      the script, or --seconds (1 by default), then exit\n"
           "  --scene NAME        start in scene NAME instead of the splash: Splash, Intro or\n"
           "                      GameScene (straight into the game, as a later start goes)\n"
           "  --startup-time      window: print how long the start took to the first frame\n"
           "                      shown, on standard error, then close the window\n"
           "  --version           print the game's version and build, then exit\n"
           "  --help              show this text\n"
           "\n"
           "paths: object names from the top of the scene joined by '/', like\n"
           "  Canvas/BottomBar/Buttons/MapButton; Name[n] picks the n-th (from 0) of siblings\n"
           "  sharing a name; \\ takes the next character as part of a name (\\/, \\[, \\\\).\n"
           "  A button can be tapped when it is shown, switched on and interactable.\n"
           "\n"
           "exit status: 0 done; 1 no usable data folder (or another run holds it) or no\n"
           "  window; 2 a bad command line, game content or script (FILE:LINE: ...); 3 a script\n"
           "  tapped what cannot be tapped\n";
}

// Starts at 1 because argv[0] is the program itself. An option given twice keeps its last value.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions r;
    Options& o = r.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Fetches the argument after the option and moves the loop's own i onto it, so that the
        // loop does not read it as an option. With --seconds at 1 and 5 at 2, i becomes 2 and the
        // next round starts at 3. The next argument is taken whatever it looks like: "--script
        // --tree" names a script called "--tree". At the end of the line it sets the error and
        // gives nullopt, so callers just return r.
        auto value = [&](const char* what) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                r.error = std::string(a) + " needs " + what;
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a mistake later in the line still wins over the help.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            auto v = value("a number of seconds");
            double s = 0;
            if (!v) return r;
            // Zero is accepted; only negative numbers are refused here, as ParseDouble has already
            // turned away NaN and infinity.
            if (!ParseDouble(*v, s) || s < 0) {
                r.error = "--seconds needs a number of seconds, got '" + std::string(*v) + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--tree") {
            o.tree = true;
        } else if (a == "--startup-time") {
            o.startupTime = true;
        } else if (a == "--data-dir" || a == "--content-dir" || a == "--screenshot" || a == "--script") {
            auto v = value("a path");
            if (!v) return r;
            // An empty argument would otherwise fill the optional and count as a path given.
            // Below, the conditional picks the member itself, not a copy, so the assignment lands
            // in the options. --screenshot is its last, unnamed case, so a further path option
            // needs an arm of its own.
            if (v->empty()) {
                r.error = std::string(a) + " needs a path";
                return r;
            }
            (a == "--data-dir"      ? o.dataDir
             : a == "--content-dir" ? o.contentDir
             : a == "--script"      ? o.script
                                    : o.screenshot) = std::string(*v);
        } else if (a == "--scene") {
            auto v = value("a scene name");
            if (!v) return r;
            // Any name is taken here; RunGame reports one that it cannot load.
            o.scene = std::string(*v);
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            if (!v) return r;
            // Parses straight into the option, so a refused 0 is left there, but the error set
            // with it stops the run.
            if (!ParseInteger(*v, o.frames) || o.frames < 1) {
                r.error = "--frames needs a whole number of at least 1, got '" + std::string(*v) + "'";
                return r;
            }
        } else if (a == "--seed") {
            auto v = value("a number");
            std::uint64_t seed = 0;
            if (!v) return r;
            if (!ParseInteger(*v, seed)) {
                r.error = "--seed needs a whole number, got '" + std::string(*v) + "'";
                return r;
            }
            // Stored as an optional because 0 is a seed like any other; having a value is what
            // marks the run as seeded.
            o.seed = seed;
        } else {
            // Bare words end up here too. main() looks for "save" and "simulate" only as the first
            // argument, so "--headless save" is an error.
            r.error = "unknown option '" + std::string(a) + "'";
            return r;
        }
    }
    return r;
}

}  // namespace app
