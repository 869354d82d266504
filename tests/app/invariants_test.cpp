// The simulator's checks on the real game scene: a new game keeps them all; each kind of broken
// state is named; a timed upgrade is allowed the second its own check takes to complete it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "app/invariants.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/log.hpp"
#include "engine/world.hpp"
#include "game/boosts/timed_upgrade.hpp"
#include "game/core/currency_manager.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/support/game_session.hpp"

namespace {

using namespace brindlewick;

// Looks the controller up through the static instance on each call, so a lambda written before a
// session exists reaches the scene that is live when it runs.
ManagerController& Manager() { return *UnitController::instance->managerController; }

class SimInvariants : public ::testing::Test {
protected:
    // The two seconds run before any check, so every test of this fixture starts from a scene that
    // is already going.
    SimInvariants() {
        session.Launch();
        session.runner().RunSeconds(2.0);
    }

    // Checks after every frame for `seconds`; the first break, if any.
    std::optional<std::string> BrokenWithin(double seconds) {
        // Counts 60 frames to a second: 5.0 seconds gives 300 checks. The cast drops any part of a
        // frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            session.runner().RunFrames(1);
            if (std::optional<std::string> broken = checks.Broken(session.world())) return broken;
        }
        return std::nullopt;
    }

    // One checks object serves all frames of a test, so whatever it keeps between calls carries
    // over from frame to frame.
    bwtest::GameSession session;
    app::Invariants checks;
};

TEST_F(SimInvariants, ANewGameKeepsThemAll) { EXPECT_EQ(BrokenWithin(30.0), std::nullopt); }

// Each case pairs a deliberate break with the text its report must start with.
TEST(SimInvariantChecks, EachBrokenStateIsNamed) {
    const struct {
        const char* what;
        std::function<void(engine::World&)> breakIt;
    } cases[] = {
        {"cash is -3", [](engine::World&) { CurrencyManager::Instance->currencyModel.CurrentCash = -3; }},
        {"coins are nan",
         [](engine::World&) { CurrencyManager::Instance->currencyModel.CurrentAmount->Value = std::nanf(""); }},
        {"coins are -5.000000",
         [](engine::World&) { CurrencyManager::Instance->currencyModel.CurrentAmount->Value = -5.0F; }},
        {"the stock of Cat is 999 (allowed 0..20), the room shown with its manager at level 1",
         [](engine::World&) { (*WarehouseManager::Instance->stock.animalStock)[0]->count = 999; }},
        {"the stock of Dog is -1 (allowed 0..12), the kind locked",
         [](engine::World&) { (*WarehouseManager::Instance->stock.animalStock)[1]->count = -1; }},
        {"field 1 is at level 21 (allowed 1..20)",
         [](engine::World&) { Manager().fields[0]->maxAnimalsAllowed = 21; }},
        {"the manager is at level 0 (allowed 1..12)", [](engine::World&) { Manager().currentLevel = 0; }},
        {"the game runs at speed 2.000000 with no bell running", [](engine::World& w) { w.SetTimeScale(2.0); }},
        {"an error was logged: boom", [](engine::World&) { engine::log().Error("boom"); }},
    };
    // A new session for each case keeps one broken state from showing up in the next.
    for (const auto& c : cases) {
        bwtest::GameSession fresh;
        fresh.Launch();
        fresh.runner().RunSeconds(1.0);
        engine::MemoryLog quiet;
        app::ErrorWatch watch(quiet);
        app::Invariants freshChecks;
        {
            // Copies the current services and swaps only the log, for this block alone. The launch
            // ran before it, so the watch hears nothing but what breakIt logs.
            engine::Services s = engine::services();
            s.log = &watch;
            const engine::ScopedServices scope(s);
            c.breakIt(fresh.world());
        }
        // A logged error comes first; the other cases leave it empty and fall through to the world
        // check. No frame runs in between, so the game cannot change the broken value before it is
        // read.
        std::optional<std::string> broken = watch.firstError();
        if (!broken) broken = freshChecks.Broken(fresh.world());
        // Must be fatal, since the next line dereferences the optional.
        ASSERT_TRUE(broken) << c.what;
        // rfind from position 0 matches only at the start, so the report may go on after the
        // expected text.
        EXPECT_EQ(broken->rfind(c.what, 0), 0u) << *broken;
    }
}

TEST_F(SimInvariants, AnUpgradeMovedIntoThePastHasASecondToComplete) {
    // What a watched video does: the end 30 minutes earlier, long past.
    ManagerModel& m = Manager().managerModel;
    m.isUpgrading = true;
    // The checks begin on the very next frame, while the upgrade is overdue but still marked as
    // running; finding nothing shows that the delay is tolerated.
    m.UpgradeEndTime = TimedUpgrade::Now().AddMinutes(-30);
    EXPECT_EQ(BrokenWithin(5.0), std::nullopt);
    EXPECT_FALSE(m.isUpgrading) << "the manager's own check completed it";
    // A new game has its manager at level 1, so one completed upgrade gives 2.
    EXPECT_EQ(Manager().currentLevel, 2);
}

TEST_F(SimInvariants, AnUpgradeThatNeverCompletesIsCaught) {
    ManagerModel& m = Manager().managerModel;
    Manager().StopAllCoroutines();  // its once-a-second check no longer runs
    m.isUpgrading = true;
    // Already overdue by a second, so with nothing left to complete it the five seconds of checks
    // must report it.
    m.UpgradeEndTime = TimedUpgrade::Now().AddSeconds(-1);
    const std::optional<std::string> broken = BrokenWithin(5.0);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->rfind("the manager's upgrade still runs", 0), 0u) << *broken;
}

TEST_F(SimInvariants, EverySaveIsReadBackAndABrokenOneIsNamed) {
    session.runner().RunSeconds(30.0);
    const std::filesystem::path saves = session.data().Saves();
    // Without a file in the folder the next check would have nothing to read and prove nothing.
    ASSERT_FALSE(std::filesystem::is_empty(saves));
    EXPECT_EQ(app::UnreadableSave(saves), std::nullopt);

    // The temporary stream closes at the end of this statement, so the text is on file before the
    // folder is read again.
    std::ofstream(saves / "cat_field1.txt", std::ios::trunc) << "not a save";
    const std::optional<std::string> broken = app::UnreadableSave(saves);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->rfind("the save cat_field1.txt is not a save file: ", 0), 0u) << *broken;
}

}  // namespace
