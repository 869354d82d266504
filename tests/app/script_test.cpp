// Scripted play on a small board of buttons: reading a script, taps that click or refuse,
// waits in whole frames of game time, where a run ends, the tree's marks, and the window's
// way of playing.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/scene_tree.hpp"
#include "app/script.hpp"
#include "engine/frame_loop.hpp"
#include "engine/game_object.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using app::ScriptCommand;

// Every script gets the name s.txt, which the expected messages repeat. A script with faults
// records a failure but does not stop the caller, which gets an empty script back; tests that
// index into commands therefore assert the size first.
app::Script Parsed(const std::string& text) {
    engine::Result<app::Script> s = app::ParseScript("s.txt", text);
    if (!s) ADD_FAILURE() << s.error();
    return s ? *s : app::Script{};
}

// The text mixes a byte order mark, both kinds of line ending, a tab as separator, indentation and
// a last line without a newline. Its nine lines hold six commands.
TEST(ScriptParse, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const app::Script s = Parsed(
        "\xEF\xBB\xBF# a new game\r\n"
        "\n"
        "  tap Canvas/BottomBar/Buttons/MapButton  \r\n"
        "wait\t2.5\n"
        "   # indented comment\n"
        "status\n"
        "tap Area_Pet Corner/Room[1]\n"
        "tap Odd/ends in space\\ \n"
        "wait 0");
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::Tap);
    // Line numbers count from 1 and include comments and blank lines: this is the first command,
    // yet it stands on the third line of the text.
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].pathText, "Canvas/BottomBar/Buttons/MapButton");
    EXPECT_EQ(s.commands[0].path.size(), 4u);
    EXPECT_EQ(s.commands[1].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(s.commands[1].seconds, 2.5);
    EXPECT_EQ(s.commands[2].kind, ScriptCommand::Kind::Status);
    EXPECT_EQ(s.commands[2].line, 6);
    EXPECT_EQ(s.commands[3].path[0].name, "Area_Pet Corner");
    // The index is split from the name, so Room[1] becomes the name Room with index 1. The space
    // inside the step before it needs no escape.
    EXPECT_EQ(s.commands[3].path[1].index, std::optional<std::size_t>(1));
    // Spaces at the end of a line are trimmed, as after MapButton above, unless a backslash stands
    // before them; the backslash itself does not become part of the name.
    EXPECT_EQ(s.commands[4].path[1].name, "ends in space ") << "an escaped space at the end is kept";
    EXPECT_EQ(s.commands[5].line, 9);
    EXPECT_DOUBLE_EQ(s.commands[5].seconds, 0.0);
}

// The table holds only the start of most messages. Command words are case-sensitive, so Tap is
// unknown, and a number must fill the rest of its line: 5s and 1 2 are both refused, as are
// negative, infinite and overflowing values.
TEST(ScriptParse, EachFaultNamesTheFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"status\njump Canvas", "s.txt:2: unknown command 'jump'"},
        {"Tap Canvas", "s.txt:1: unknown command 'Tap'"},
        {"tap", "s.txt:1: tap needs the path of a button"},
        {"tap   \t", "s.txt:1: tap needs the path of a button"},
        {"tap Canvas//Map", "s.txt:1: tap: bad path 'Canvas//Map': an empty name after 'Canvas/'"},
        {"tap Rows/Row[one]", "s.txt:1: tap: bad path 'Rows/Row[one]': a bad index"},
        {"wait", "s.txt:1: wait needs a number of game seconds"},
        {"\n\nwait soon", "s.txt:3: wait: 'soon' is not a number of seconds"},
        {"wait -1", "s.txt:1: wait: '-1' is not a number"},
        {"wait 5s", "s.txt:1: wait: '5s' is not a number"},
        {"wait nan", "s.txt:1: wait: 'nan' is not a number"},
        {"wait inf", "s.txt:1: wait: 'inf' is not a number"},
        {"wait 1e400", "s.txt:1: wait: '1e400' is not a number"},
        {"wait 1 2", "s.txt:1: wait: '1 2' is not a number"},
        {"status now", "s.txt:1: status takes nothing after it, got 'now'"},
        {"press", "s.txt:1: press needs a key"},
        {"press F1", "s.txt:1: press: 'F1' is not a key"},
        {"press UC", "s.txt:1: press: 'UC' is not a key"},
        {"press Esc", "s.txt:1: press: 'Esc' is not a key"},
    };
    for (const auto& c : cases) {
        engine::Result<app::Script> s = app::ParseScript("s.txt", c.text);
        ASSERT_FALSE(s) << c.text;
        // Searching backwards from position 0 can only match at the very start, so this means
        // "begins with" and lets the hints at the end of a message change freely.
        EXPECT_EQ(s.error().rfind(c.message, 0), 0u) << c.text << " -> " << s.error();
    }
}

// Key words ignore case, unlike the command words. A digit on its own names the key of that digit.
TEST(ScriptParse, PressNamesAKeyInAnyCase) {
    const struct {
        const char* word;
        engine::Key key;
    } cases[] = {
        {"U", engine::Key::U},           {"c", engine::Key::C},         {"7", engine::Key::Digit7},
        {"Escape", engine::Key::Escape}, {"ESCAPE", engine::Key::Escape}, {"space", engine::Key::Space},
        {"Down", engine::Key::Down},
    };
    for (const auto& c : cases) {
        const app::Script s = Parsed(std::string("press ") + c.word);
        ASSERT_EQ(s.commands.size(), 1u) << c.word;
        EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::Press) << c.word;
        EXPECT_EQ(s.commands[0].key, c.key) << c.word;
    }
}

TEST(ScriptParse, ListsEveryFaultOfTheFileUpToACap) {
    engine::Result<app::Script> few = app::ParseScript("s.txt", "status\nfly\nwait\ntap X\nwait x");
    ASSERT_FALSE(few);
    EXPECT_EQ(few.error(),
              "s.txt:2: unknown command 'fly' (the commands are tap, press, wait and status)\n"
              "s.txt:3: wait needs a number of game seconds\n"
              "s.txt:5: wait: 'x' is not a number of seconds (0 or more, like 2.5)");

    // Of 25 faulty lines the first 20 are listed, and the remaining 5 become one closing count
    // that carries no line number.
    std::string many;
    for (int i = 0; i < 25; ++i) many += "hop\n";
    engine::Result<app::Script> lots = app::ParseScript("s.txt", many);
    ASSERT_FALSE(lots);
    EXPECT_NE(lots.error().find("s.txt:20: unknown command 'hop'"), std::string::npos);
    EXPECT_EQ(lots.error().find("s.txt:21:"), std::string::npos);
    EXPECT_NE(lots.error().find("s.txt: 5 more faults"), std::string::npos) << lots.error();
}

TEST(ScriptParse, AFileThatCannotBeReadSaysSo) {
    // The reason after the last colon is left out of the comparison, so the test pins only the
    // path and the fixed words.
    engine::Result<app::Script> s = app::LoadScript("/nonexistent/dir/play.txt");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().rfind("/nonexistent/dir/play.txt: cannot read the script: ", 0), 0u) << s.error();
}

TEST(ScriptOptions, TakeAScriptFileAndTheTreeFlag) {
    // The arguments are taken by value so that the program name can be put in front, as in a real
    // argv.
    const auto parse = [](std::vector<const char*> args) {
        args.insert(args.begin(), "brindlewick");
        return app::ParseOptions(static_cast<int>(args.size()), args.data());
    };
    const app::ParsedOptions p = parse({"--headless", "--script", "play.txt", "--tree"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_EQ(p.options.script, std::optional<std::string>("play.txt"));
    EXPECT_TRUE(p.options.tree);
    EXPECT_FALSE(parse({"--headless"}).options.tree);
    EXPECT_EQ(parse({"--script"}).error, "--script needs a path");
    // An empty path is treated like a missing one.
    EXPECT_EQ(parse({"--script", ""}).error, "--script needs a path");
}

// A board of buttons in every state a tap can meet, each counting its clicks.
class Board {
public:
    // The order of creation matters: the tree listing and the "it has" and "there are" lists in
    // the messages expect objects in this order.
    Board() {
        engine::GameObject& panel = world.CreateObject("Panel");
        // Caption has no button of its own but sits under one, which gives the case where the
        // message points to the button above.
        Counted(panel.AddChild("Ok"), "Ok").gameObject().AddChild("Caption");
        Counted(panel.AddChild("Greyed"), "Greyed").interactable = false;
        Counted(panel.AddChild("Off"), "Off").SetEnabled(false);
        engine::GameObject& hidden = world.CreateObject("Hidden");
        Counted(hidden.AddChild("Inner").AddChild("Btn"), "Hidden");
        // Only the root is switched off. Inner and Btn stay active in themselves, so the button
        // counts as hidden purely because of its ancestor, and the message must name Hidden.
        hidden.SetActive(false);
        engine::GameObject& rows = world.CreateObject("Rows");
        // Three siblings share the name Row, so a path needs an index to pick one. The click
        // labels Buy0 to Buy2 follow the same order as Row[0] to Row[2].
        for (int i = 0; i < 3; ++i) Counted(rows.AddChild("Row").AddChild("Buy"), "Buy" + std::to_string(i));
        // The slash belongs to the name, so a path has to write it as A\/B to keep it from being
        // read as two steps.
        Counted(world.CreateObject("A/B"), "Slashed");
    }

    // The sum over all labels shows up a click that landed on the wrong button, which checking one
    // label would miss.
    int TotalClicks() const {
        int n = 0;
        for (const auto& [label, count] : clicks) n += count;
        return n;
    }

    // Plays to the end, the status line reading the frame count. The run ends as every run
    // does: the world is shut down, the click counts stay.
    int Play(const std::string& text, std::optional<double> seconds = std::nullopt) {
        // The script is kept in a member because the player is given a pointer to it.
        script = Parsed(text);
        std::ostringstream o, e;
        const int status = app::PlayHeadless(runner, &script, seconds, false, [this] { return StatusLine(); }, o, e);
        out = o.str();
        err = e.str();
        return status;
    }
    std::string StatusLine() const { return "frame " + std::to_string(world.time().frameCount); }

    engine::FrameLoop runner;
    // A reference into runner, which must therefore stay declared before it.
    engine::World& world = runner.world();
    // The click listeners write here through the Board's own address, so a Board must stay where
    // it was built.
    std::map<std::string, int> clicks;
    app::Script script;
    std::string out, err;

private:
    // Gives the object a button and starts its count at zero, so a button that is never clicked
    // still has an entry. The button is returned so that the caller can disable it or add children
    // to its object.
    engine::Button& Counted(engine::GameObject& o, const std::string& label) {
        auto& b = o.AddComponent<engine::Button>();
        clicks[label] = 0;
        // The label is captured by value, since the parameter it came from is gone by the time a
        // click arrives.
        b.onClick.AddListener([this, label] { ++clicks[label]; });
        return b;
    }
};

class ButtonBoard : public ::testing::Test, public Board {};

TEST_F(ButtonBoard, ATapClicksTheButtonAtItsPath) {
    // The presses on the rows go out of order and skip Row[1], so a tap that ignored its index
    // would show up in the counts.
    ASSERT_EQ(Play("tap Panel/Ok\ntap Rows/Row[2]/Buy\ntap Rows/Row[0]/Buy\ntap A\\/B\ntap Panel/Ok"), 0) << err;
    EXPECT_EQ(clicks["Ok"], 2);
    EXPECT_EQ(clicks["Buy0"], 1);
    EXPECT_EQ(clicks["Buy1"], 0);
    EXPECT_EQ(clicks["Buy2"], 1);
    EXPECT_EQ(clicks["Slashed"], 1);
    EXPECT_TRUE(err.empty()) << err;
}

TEST(ScriptTap, ATapThatCannotClickStopsThePlayAndChangesNothing) {
    const struct {
        const char* path;
        const char* problem;
    } cases[] = {
        {"Panel/Nope", "'Panel' has no object 'Nope' (it has: Ok, Greyed, Off)"},
        {"Nowhere/Ok", "the top of the scene has no object 'Nowhere' (there are: Panel, Hidden, Rows, A\\/B)"},
        {"Hidden/Inner/Btn", "it is hidden: 'Hidden' is not shown"},
        {"Panel/Greyed", "it is greyed (not interactable)"},
        {"Panel/Off", "it is switched off (its button is disabled)"},
        {"Panel/Ok/Caption", "it is not a button (the button above it is 'Panel/Ok')"},
        {"Rows/Row/Buy", "'Rows' has 3 objects named 'Row': say which with Row[0] to Row[2]"},
        {"Rows/Row[3]/Buy", "'Rows' has only 3 objects named 'Row' (Row[0] to Row[2])"},
    };
    // A new Board for every case, because a run shuts its world down and cannot be followed by
    // another on the same one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Board b;
        EXPECT_EQ(b.Play("tap Panel/Ok\nstatus\n\ntap " + std::string(c.path) + "\ntap Panel/Ok\nstatus"),
                  app::kTapFailedStatus);
        EXPECT_EQ(b.err, "s.txt:4: cannot tap '" + std::string(c.path) + "': " + c.problem + "\n");
        EXPECT_EQ(b.out, "frame 1\n") << "no line after the failed tap runs";
        EXPECT_EQ(b.clicks["Ok"], 1) << "only the tap before it clicked";
        EXPECT_EQ(b.TotalClicks(), 1) << "the failed tap clicked nothing";
    }
}

// Notes the logic frames in which U is down, into a list that outlives the run's shutdown.
class KeyWatch : public engine::Component {
public:
    explicit KeyWatch(std::vector<std::uint64_t>& downAt) : downAt_(downAt) {}

protected:
    void Update() override {
        if (engine::services().input->GetKeyDown(engine::Key::U)) downAt_.push_back(world().time().frameCount);
    }

private:
    std::vector<std::uint64_t>& downAt_;
};

TEST(ScriptPress, TheKeyIsDownForTheNextLogicFrameOnly) {
    std::vector<std::uint64_t> downAt;
    engine::FrameLoop r;
    r.world().CreateObject("Watch").AddComponent<KeyWatch>(downAt);
    // Half a second is 30 frames: U is pressed after frame 31 and seen in 32, then pressed after
    // 61 and seen in 62. C must not be taken for U. The closing wait is needed so that frame 62
    // runs at all, and a few more after it, in which a key still reported down would add an entry.
    const app::Script s = Parsed("wait 0.5\npress U\nwait 0.5\npress u\npress C\nwait 0.1");
    std::ostringstream o, e;
    ASSERT_EQ(app::PlayHeadless(r, &s, std::nullopt, false, nullptr, o, e), 0) << e.str();
    // The first line runs after frame 1, so the presses come after frames 31 and 61.
    EXPECT_EQ(downAt, (std::vector<std::uint64_t>{32, 62})) << "pressed twice, each for one frame";
}

// The player is stepped by hand here instead of through PlayHeadless, and in this setup it finds
// no keyboard to press.
TEST(ScriptPress, WithoutAKeyboardThePlayStopsLikeARefusedTap) {
    engine::FrameLoop r;
    const app::Script s = Parsed("status\npress U\nstatus");
    std::ostringstream o, e;
    app::ScriptPlayer player(s, r.world(), [] { return std::string("status"); }, o, e);
    r.RunFrames(1);
    // One step runs all the lines that are due, so the status and the refused press both happen in
    // this call.
    player.Step();
    EXPECT_TRUE(player.failed());
    EXPECT_EQ(player.ExitStatus(), app::kTapFailedStatus);
    EXPECT_EQ(e.str(), "s.txt:2: cannot press U: no keyboard here\n");
    EXPECT_EQ(o.str(), "status\n") << "no line after it runs";
}

TEST(ScriptWait, RunsWholeFramesOfGameTime) {
    // The frames are the game seconds divided by the time scale, times 60, rounded to the nearest:
    // 2.25 x 60 = 135, 0.02 x 60 = 1.2 gives 1, 0.03 x 60 = 1.8 gives 2, and 0.75 / 0.5 x 60 = 90.
    const struct {
        const char* seconds;
        double timeScale;
        std::uint64_t frames;
    } cases[] = {
        {"1", 1.0, 60},
        {"0.5", 1.0, 30},
        {"2.25", 1.0, 135},
        {"0.01", 1.0, 1},      // less than a frame still runs one
        {"0.02", 1.0, 1},      // the nearest whole frame
        {"0.03", 1.0, 2},
        {"0", 1.0, 0},
        {"1", 2.0, 30},        // the bell: game time runs twice as fast
        {"0.75", 0.5, 90},
        {"1", 0.0, 64 * 60},   // a clock held still: given up after 4 x 1 + 60 real seconds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("wait ") + c.seconds + " at time scale " + std::to_string(c.timeScale));
        engine::FrameLoop r;
        r.world().SetTimeScale(c.timeScale);
        const app::Script s = Parsed(std::string("status\nwait ") + c.seconds + "\nstatus");
        std::vector<std::uint64_t> at;
        std::ostringstream o, e;
        // Status 0 is expected even with the clock held still: giving up a wait is no failure, and
        // the line after it still runs.
        ASSERT_EQ(app::PlayHeadless(r, &s, std::nullopt, false,
                                    [&] {
                                        at.push_back(r.world().time().frameCount);
                                        return std::string();
                                    },
                                    o, e),
                  0);
        ASSERT_EQ(at.size(), 2u);
        // Taking the difference of the two status frames removes the frame that runs before the
        // first line.
        EXPECT_EQ(at[1] - at[0], c.frames);
    }
}

TEST_F(ButtonBoard, ManyWaitsAddUpWithoutDrift) {
    std::string text = "status\n";
    // 900 waits of 60 frames make 54000, so the last status is due at frame 54001. Being off by a
    // single frame on each wait would miss that by 900.
    for (int i = 0; i < 900; ++i) text += "wait 1\n";
    text += "status";
    ASSERT_EQ(Play(text), 0);
    EXPECT_EQ(out, "frame 1\nframe " + std::to_string(1 + 900 * 60) + "\n") << "the first line runs after frame 1";
}

TEST(ScriptRun, EndsAtTheLastLineOrAtSecondsWhicheverComesFirst) {
    const struct {
        std::optional<double> seconds;
        const char* out;
        double endsAt;  // game seconds
    } cases[] = {
        {std::nullopt, "frame 601\nframe 1201\n", 1201.0 / 60},
        {30.0, "frame 601\nframe 1201\n", 1201.0 / 60},
        {15.0, "frame 601\n", 15.0},
        {601.0 / 60, "frame 601\n", 601.0 / 60},  // a line due at that moment still runs
        {5.0, "", 5.0},
        {0.0, "", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds ? std::to_string(*c.seconds) : "no --seconds");
        engine::FrameLoop r;
        // Each wait is 600 frames, so the status lines fall on frames 601 and 1201. A limit of 15
        // s stops at frame 900, between the two; a limit of 30 s lies past the end of the script
        // and has no effect.
        const app::Script s = Parsed("wait 10\nstatus\nwait 10\nstatus");
        std::ostringstream o, e;
        // Being cut short by the time limit counts as a normal end, with status 0.
        ASSERT_EQ(app::PlayHeadless(r, &s, c.seconds, false,
                                    [&] { return "frame " + std::to_string(r.world().time().frameCount); }, o, e),
                  0);
        EXPECT_EQ(o.str(), c.out);
        EXPECT_NEAR(r.world().time().time, c.endsAt, 1e-6);
    }
}

TEST_F(ButtonBoard, TheTreeMarksEveryButtonByWhetherATapWouldClickIt) {
    std::ostringstream tree;
    // Plain objects have a blank first column, or (hidden) in brackets, while buttons carry a word
    // for their state. An index is printed only where siblings share a name, and a slash in a name
    // is escaped, so a printed path can be used in a script as it is.
    app::PrintTree(world, tree);
    EXPECT_EQ(tree.str(),
              "         Panel\n"
              "tap      Panel/Ok\n"
              "         Panel/Ok/Caption\n"
              "greyed   Panel/Greyed\n"
              "off      Panel/Off\n"
              "(hidden) Hidden\n"
              "(hidden) Hidden/Inner\n"
              "hidden   Hidden/Inner/Btn\n"
              "         Rows\n"
              "         Rows/Row[0]\n"
              "tap      Rows/Row[0]/Buy\n"
              "         Rows/Row[1]\n"
              "tap      Rows/Row[1]/Buy\n"
              "         Rows/Row[2]\n"
              "tap      Rows/Row[2]/Buy\n"
              "tap      A\\/B\n");
}

TEST_F(ButtonBoard, EveryPathTheTreeMarksTappableTapsItsOwnButton) {
    std::ostringstream tree;
    app::PrintTree(world, tree);
    std::istringstream lines(tree.str());
    std::string text;
    int tappable = 0;
    for (std::string l; std::getline(lines, l);) {
        // The space after the word matters, as it ties the match to the state column; lines for
        // other states and for plain objects are passed over.
        if (l.rfind("tap ", 0) != 0) continue;
        // The state column is nine characters wide, the word tap and six spaces, so the path
        // begins at offset 9.
        text += "tap " + l.substr(9) + "\n";
        ++tappable;
    }
    ASSERT_EQ(Play(text), 0) << err;
    EXPECT_EQ(tappable, 5);
    EXPECT_EQ(TotalClicks(), tappable);
    // The total alone would also be right if one button were clicked twice and another not at all,
    // so each label is checked.
    for (const char* label : {"Ok", "Buy0", "Buy1", "Buy2", "Slashed"}) EXPECT_EQ(clicks[label], 1) << label;
}

// The window plays after each drawn frame; here the draws are simulated, one or two logic
// frames apart as a busy window would run them.
TEST_F(ButtonBoard, TheWindowPlaysAfterDrawsAndClosesAfterTheLastLine) {
    script = Parsed("tap Panel/Ok\nwait 0.5\ntap Rows/Row[1]/Buy\nstatus");
    std::ostringstream o, e;
    std::vector<std::uint64_t> statusAt;
    app::WindowPlay play(&script, false, false, world,
                         [&] {
                             statusAt.push_back(world.time().frameCount);
                             return std::string("status");
                         },
                         o, e);
    // With the capture flag off, BeforeWindow only gives leave to go on: no frame has run by the
    // time it returns.
    ASSERT_TRUE(play.BeforeWindow(runner)) << "nothing plays before a live window";
    EXPECT_EQ(world.time().frameCount, 0u);
    play.AfterDraw();  // a window may draw before its first logic frame
    EXPECT_EQ(clicks["Ok"], 0) << "the scene has not started yet";
    int draws = 0;
    // The limit of 100 draws ends the loop if the window is never asked to close.
    while (runner.app()->QuitCalls() == 0 && draws < 100) {
        // The draws run 2, 1 and 1 frames in turn, so they see frames 2, 3, 4, 6, 7, 8, 10 and so
        // on, and frame 5 is never drawn. A line due on such a frame has to wait for the next
        // draw.
        runner.RunFrames(draws % 3 == 0 ? 2 : 1);
        play.AfterDraw();
        ++draws;
        if (draws == 1) {
            EXPECT_EQ(clicks["Ok"], 1) << "the first line runs after the first frame";
        }
    }
    EXPECT_EQ(runner.app()->QuitCalls(), 1) << "the window is asked to close, which saves";
    EXPECT_EQ(clicks["Buy1"], 1);
    ASSERT_EQ(statusAt.size(), 1u);
    // The first draw comes after frame 2, so the tap runs there and the wait of 30 frames is over
    // at 32 at the earliest. The upper bound leaves room for a draw that skips the due frame.
    EXPECT_GE(statusAt[0], 2u + 30u);
    EXPECT_LE(statusAt[0], 2u + 32u) << "at the window's pace: a frame or so late at most";
    EXPECT_EQ(play.ExitStatus(), 0);
    // A window may draw again after it was asked to close; that must not ask a second time.
    play.AfterDraw();
    EXPECT_EQ(runner.app()->QuitCalls(), 1);
}

TEST_F(ButtonBoard, AFailedTapClosesTheWindowWithStatusThree) {
    script = Parsed("tap Panel/Greyed\ntap Panel/Ok");
    std::ostringstream o, e;
    app::WindowPlay play(&script, false, false, world, nullptr, o, e);
    runner.RunFrames(1);
    play.AfterDraw();
    // A refused tap closes the window by the same quit call as a finished script; only the exit
    // status tells them apart.
    EXPECT_EQ(runner.app()->QuitCalls(), 1);
    EXPECT_EQ(play.ExitStatus(), app::kTapFailedStatus);
    EXPECT_EQ(e.str(), "s.txt:1: cannot tap 'Panel/Greyed': it is greyed (not interactable)\n");
    EXPECT_EQ(TotalClicks(), 0);
}

TEST_F(ButtonBoard, TheWindowPrintsTheTreeOnceAfterTheFirstSecond) {
    std::ostringstream o, e;
    app::WindowPlay play(nullptr, true, false, world, nullptr, o, e);
    // At 60 frames a second, 59 frames fall just short of the first second and the next frame
    // completes it.
    runner.RunFrames(59);
    play.AfterDraw();
    EXPECT_TRUE(o.str().empty());
    runner.RunFrames(1);
    play.AfterDraw();
    EXPECT_NE(o.str().find("tap      Panel/Ok\n"), std::string::npos) << o.str();
    const std::string once = o.str();
    runner.RunFrames(60);
    play.AfterDraw();
    EXPECT_EQ(o.str(), once);
    EXPECT_EQ(runner.app()->QuitCalls(), 0) << "without a script the window stays open";
}

// The script is done at frame 1, long before the tree would be due at frame 60, so the tree has to
// be printed on closing or it would be lost.
TEST_F(ButtonBoard, AScriptEndingBeforeTheFirstSecondPrintsTheTreeAsTheWindowCloses) {
    script = Parsed("tap Panel/Ok");
    std::ostringstream o, e;
    app::WindowPlay play(&script, true, false, world, nullptr, o, e);
    runner.RunFrames(1);
    play.AfterDraw();
    EXPECT_EQ(runner.app()->QuitCalls(), 1);
    EXPECT_NE(o.str().find("tap      Panel/Ok\n"), std::string::npos) << o.str();
}

TEST_F(ButtonBoard, AScreenshotPlaysItsWholeScriptBeforeTheCaptureAndPrintsTheTreeWithIt) {
    script = Parsed("wait 2\ntap Panel/Ok");
    std::ostringstream o, e;
    app::WindowPlay play(&script, true, true, world, nullptr, o, e);
    // With the capture flag on, the whole script is played inside this call without any draw: one
    // frame to start the scene, then 2 x 60 for the wait.
    ASSERT_TRUE(play.BeforeWindow(runner));
    EXPECT_EQ(clicks["Ok"], 1);
    EXPECT_EQ(world.time().frameCount, 1u + 120u);
    EXPECT_EQ(runner.app()->QuitCalls(), 0) << "a capture never runs the quit hooks";
    play.AfterDraw();
    EXPECT_NE(o.str().find("tap      Panel/Ok\n"), std::string::npos);

    // A second loop with its own greyed button shows the refusal: BeforeWindow returns false, and
    // the reason is left in the exit status.
    engine::FrameLoop other;
    other.world().CreateObject("Panel").AddChild("Ok").AddComponent<engine::Button>().interactable = false;
    const app::Script bad = Parsed("tap Panel/Ok");
    app::WindowPlay refused(&bad, false, true, other.world(), nullptr, o, e);
    EXPECT_FALSE(refused.BeforeWindow(other));
    EXPECT_EQ(refused.ExitStatus(), app::kTapFailedStatus);
}

}  // namespace
