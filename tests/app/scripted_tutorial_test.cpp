// A new game played by script from the splash through the intro and the whole tutorial into the
// real first room, the skip at every step ending the same way plus ten cats, and the unit's
// controls refused until the step that needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "content/scenes.hpp"
#include "game/core/constants_god.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/app/tutorial_steps.hpp"
#include "tests/support/game_session.hpp"

namespace {

using bwtest::kNext;
using bwtest::kSkip;
std::vector<std::string> Steps() { return bwtest::TutorialSteps(); }

class ScriptedTutorial : public ::testing::Test {
protected:
    ScriptedTutorial() { Fresh(); }
    // A new game in a fresh data folder, on its splash.
    void Fresh() {
        owned = std::make_unique<bwtest::GameSession>();
        owned->Launch(content::kSplashSceneName);
    }
    bwtest::GameSession& session() { return *owned; }
    int Play(const std::string& text) {
        const app::Script script = app::ParseScript("tutorial.txt", text).value();
        std::ostringstream out, e;
        app::ScriptPlayer player(script, session().world(), nullptr, out, e);
        app::RunScript(session().runner(), &player, std::nullopt);
        err = e.str();
        return player.ExitStatus();
    }
    int Cats() const {
        const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
        return warehouse ? warehouse->GetAnimalCount("cat") : -1;
    }
    // What a finished tutorial leaves, whichever way it ended.
    void ExpectDone() {
        EXPECT_EQ(session().world().activeSceneName(), content::kGameSceneName);
        EXPECT_TRUE(session().Shown("Canvas/RoomView/RoomContainer/Room_Cat")) << "the real first room";
        EXPECT_FALSE(session().Shown("Canvas/StoryPopup"));
        EXPECT_EQ(session().prefs.GetInt(brindlewick::ConstantsGod::MAIN_TUTORAIL_SHOWN, -1), 1);
        EXPECT_EQ(session().prefs.GetInt(brindlewick::ConstantsGod::FUNDS_ADDED, -1), 1);
        EXPECT_EQ(session().analytics.Count("TutorialCompleted"), 1);
        const brindlewick::AchievementsManager& achievements = *brindlewick::AchievementsManager::Instance;
        const brindlewick::AchievementSaveModel* learner =
            achievements.Record(achievements.GetAchievementIndex("Learner"));
        ASSERT_NE(learner, nullptr);
        EXPECT_EQ(learner->recursionsDone, 1) << "Learner reached once";
        const brindlewick::MainTutorialManager* tutorial = brindlewick::MainTutorialManager::Instance.get();
        ASSERT_NE(tutorial, nullptr);
        EXPECT_FALSE(tutorial->showingTutorial);
    }

    std::unique_ptr<bwtest::GameSession> owned;
    std::string err;
};

TEST_F(ScriptedTutorial, ANewGameGoesFromTheSplashThroughTheTutorialToTheFirstRoom) {
    std::string whole;
    for (const std::string& step : Steps()) whole += step;
    ASSERT_EQ(Play(whole + kNext + "wait 1\n"), 0) << err;
    ExpectDone();
}

TEST_F(ScriptedTutorial, SkippingAtAnyStepEndsTheSameWayWithTenCatsMore) {
    const std::vector<std::string> steps = Steps();
    for (std::size_t at = 1; at <= steps.size(); ++at) {
        SCOPED_TRACE("skipped after step " + std::to_string(at));
        Fresh();
        std::string prefix;
        for (std::size_t i = 0; i < at; ++i) prefix += steps[i];
        ASSERT_EQ(Play(prefix), 0) << err;
        const int before = Cats();
        ASSERT_EQ(Play(kSkip), 0) << err;
        // Counted as the skip leaves them, before the first room's manager places any.
        EXPECT_EQ(Cats(), std::min(before + 10, 20)) << "ten cats bought, as far as the stock holds them";
        ASSERT_EQ(Play("wait 1\n"), 0) << err;
        ExpectDone();
    }
}

TEST_F(ScriptedTutorial, TheUnitsControlsAreRefusedUntilTheirStep) {
    const std::vector<std::string> steps = Steps();
    ASSERT_EQ(Play(steps[0] + steps[1] + steps[2]), 0) << err;
    // The manager, the food machine, the truck, the first field: each one only in its turn.
    for (std::size_t step = 3; step <= 6; ++step) {
        for (std::size_t later = step + 1; later <= 6; ++later) {
            EXPECT_EQ(Play(steps[later]), app::kTapFailedStatus) << "step " << later << " during step " << step;
        }
        ASSERT_EQ(Play(steps[step]), 0) << err;
    }
}

}  // namespace
