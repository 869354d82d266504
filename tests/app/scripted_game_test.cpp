// Scripted play of the real game: the map opened by a tap, a greyed room refused with nothing
// changed, the tree of the real scene, and every path it marks tappable tapped for real.
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

#include "app/scene_tree.hpp"
#include "app/script.hpp"
#include "engine/game_object.hpp"
#include "engine/object_path.hpp"
#include "game/core/currency_manager.hpp"
#include "game/rewards/store_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

constexpr const char* kMapButton = "Canvas/BottomBar/Buttons/MapButton";
constexpr const char* kMapClose = "Canvas/MapScreen/Panel/Close";
constexpr const char* kPetArea = "Canvas/MapScreen/Panel/View/Map/Area_Pet Corner";

// The real game after its first second, and scripts played on it without ending the run.
class ScriptedGame : public ::testing::Test {
protected:
    ScriptedGame() {
        session.Launch();
        session.runner().RunFrames(60);
    }

    // Plays `text` on the running game; the exit status a run would end with.
    int Play(const std::string& text) {
        script = app::ParseScript("play.txt", text).value();
        std::ostringstream e;
        app::ScriptPlayer player(script, session.world(), nullptr, out, e);
        app::RunScript(session.runner(), &player, std::nullopt);
        err = e.str();
        return player.ExitStatus();
    }
    bool Shown(const std::string& path) {
        engine::GameObject* o = session.Find(path);
        return o && o->activeInHierarchy();
    }
    // What a refused tap must leave alone: the wallet, the room shown, the rooms open, the
    // screens and dialogs shown.
    std::string Snapshot() {
        std::string s;
        if (auto* wallet = brindlewick::CurrencyManager::Instance.get()) {
            s += brindlewick::CurrencyUnit(*wallet->currencyModel.CurrentAmount).ToDisplayString() + " " +
                 std::to_string(wallet->currencyModel.CurrentCash);
        }
        if (auto* state = brindlewick::GameStateController::instance.get()) {
            s += " room " + std::to_string(state->gameStateModel.currentRoomNo) + " open " +
                 std::to_string(state->gameStateModel.UnlockedRooms);
        }
        for (const char* screen : {"Canvas/MapScreen", "Canvas/UnlockAnimalDialog", "Canvas/CurrencyLegend",
                                   "Canvas/RoomView/RoomContainer/Room_Cat"}) {
            s += std::string(" ") + screen + (Shown(screen) ? " shown" : " hidden");
        }
        return s;
    }

    bwtest::GameSession session;
    app::Script script;
    std::ostringstream out;
    std::string err;
};

TEST_F(ScriptedGame, ATapOnTheMapButtonOpensTheMapAndItsCloseButtonClosesIt) {
    ASSERT_FALSE(Shown("Canvas/MapScreen"));
    ASSERT_EQ(Play(std::string("tap ") + kMapButton), 0) << err;
    EXPECT_TRUE(Shown("Canvas/MapScreen"));
    ASSERT_EQ(Play(std::string("wait 1\ntap ") + kMapClose), 0) << err;
    EXPECT_FALSE(Shown("Canvas/MapScreen"));
}

TEST_F(ScriptedGame, ATapOnTheNextRoomAsksToUnlockIt) {
    ASSERT_EQ(Play(std::string("tap ") + kMapButton + "\ntap " + kPetArea + "/Room_Dog"), 0) << err;
    EXPECT_TRUE(Shown("Canvas/UnlockAnimalDialog"));
}

TEST_F(ScriptedGame, ARefusedTapStopsThePlayAndChangesNothing) {
    ASSERT_EQ(Play(std::string("tap ") + kMapButton), 0) << err;
    const struct {
        std::string path;
        const char* problem;
    } cases[] = {
        {std::string(kPetArea) + "/Room_Rabbit", "it is greyed (not interactable)"},
        {"Canvas/UnlockAnimalDialog/Card/Unlock", "it is hidden: 'Canvas/UnlockAnimalDialog' is not shown"},
        {"Canvas/BottomBar/Buttons/Map", "'Canvas/BottomBar/Buttons' has no object 'Map' (it has: MapButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string before = Snapshot();
        EXPECT_EQ(Play("tap " + c.path + "\ntap " + kMapClose), app::kTapFailedStatus);
        EXPECT_EQ(err.rfind("play.txt:1: cannot tap '" + c.path + "': " + c.problem, 0), 0u) << err;
        EXPECT_EQ(Snapshot(), before) << "the map stays open: the line after the refused tap never ran";
    }
}

// Every path the tree marks "tap" taps its button on the real scene, and every button it marks
// otherwise is refused; checked in the states a player reaches first. Each tap gets a fresh
// game, so what one button opens cannot help or hide another.
TEST(ScriptedGameTree, EveryPathMarkedTappableCanBeTappedAndNoOther) {
    const std::vector<std::string> states = {"", std::string("tap ") + kMapButton, "tap Canvas/TopBar/LegendButton"};
    for (const std::string& state : states) {
        SCOPED_TRACE("after '" + state + "'");
        std::vector<std::string> tappable, refused;
        {
            bwtest::GameSession s;
            s.Launch();
            const app::Script prefix = app::ParseScript("state.txt", state).value();
            std::ostringstream o, e;
            app::ScriptPlayer player(prefix, s.world(), nullptr, o, e);
            app::RunScript(s.runner(), &player, std::nullopt);
            s.runner().RunFrames(60);
            ASSERT_FALSE(player.failed()) << e.str();
            std::ostringstream tree;
            app::PrintTree(s.world(), tree);
            std::istringstream lines(tree.str());
            for (std::string l; std::getline(lines, l);) {
                ASSERT_GT(l.size(), 9u) << l;
                const std::string mark = l.substr(0, l.find(' '));
                if (mark == "tap") tappable.push_back(l.substr(9));
                if (mark == "greyed" || mark == "off" || mark == "hidden") refused.push_back(l.substr(9));
            }
            for (const std::string& path : refused) {
                const app::Script one = app::ParseScript("one.txt", "tap " + path).value();
                app::ScriptPlayer tap(one, s.world(), nullptr, o, e);
                tap.Step();
                EXPECT_TRUE(tap.failed()) << path << " is marked untappable but took a tap";
            }
        }
        EXPECT_GE(tappable.size(), 5u);
        for (const std::string& path : tappable) {
            bwtest::GameSession s;
            s.Launch();
            const app::Script play = app::ParseScript("play.txt", state + "\nwait 1\ntap " + path).value();
            std::ostringstream o, e;
            app::ScriptPlayer player(play, s.world(), nullptr, o, e);
            app::RunScript(s.runner(), &player, std::nullopt);
            EXPECT_EQ(player.ExitStatus(), 0) << path << ": " << e.str();
        }
    }
}

// Four hours after a new game: the store's free coins by video, then a golden chest bought
// with the starting cash, opened and claimed, every step a tap.
TEST_F(ScriptedGame, AScriptTakesTheFreeCoinsAndOpensAGoldenChest) {
    session.clock.Advance(4 * 3600.0);
    const int cash = brindlewick::CurrencyManager::Instance->currencyModel.CurrentCash;
    ASSERT_EQ(Play("tap Canvas/BottomBar/Buttons/StoreButton\n"
                   "wait 1.1\n"
                   "tap Canvas/StoreScreen/Panel/Page_Coins/Rows/Offer1/Buy\n"
                   "tap Canvas/Dialogs/WatchAdsPopup/Card/WatchBtn\n"
                   "wait 15.2\n"
                   "tap Canvas/Dialogs/PurchasePopup/Card/OkBtn\n"
                   "tap Canvas/StoreScreen/Panel/Tabs/Tab_Chests\n"
                   "wait 0.1\n"
                   "tap Canvas/StoreScreen/Panel/Page_Chests/Rows/Chest2/Buy\n"
                   "wait 9\n"
                   "tap Canvas/ChestParent/Chest2/Card/Claim\n"
                   "wait 0.1\n"),
              0)
        << err;
    EXPECT_EQ(session.analytics.Count("FreeStoreCoins"), 1);
    EXPECT_EQ(session.analytics.Count("GoldChest"), 1);
    EXPECT_EQ(session.Find("Canvas/ChestParent")->childCount(), 0u);
    EXPECT_GE(brindlewick::CurrencyManager::Instance->currencyModel.CurrentCash, cash - 5 + 3);
    std::optional<brindlewick::StoreModel> stored = brindlewick::StoreManager::Instance->LoadDataParams();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->isCoinAvailable) << "taking the free coins was saved";
}

// A day into a new game: the daily reward claimed, and the chest the store opened collected as
// the first step of its achievement, every step a tap.
TEST_F(ScriptedGame, AScriptClaimsTheDailyRewardAndCollectsAnAchievement) {
    session.clock.Advance(24 * 3600.0 + 60.0);
    const auto& defs = bwtest::RealContent().achievements.achievements;
    const auto treasurer = std::find_if(defs.begin(), defs.end(), [](const auto& d) { return d.name == "Treasurer"; });
    ASSERT_NE(treasurer, defs.end());
    const std::string row = "Canvas/AchievementsScreen/Panel/View/Rows/Achievement[" +
                            std::to_string(treasurer - defs.begin()) + "]/Claim";
    const int cash = brindlewick::CurrencyManager::Instance->currencyModel.CurrentCash;
    ASSERT_EQ(Play("tap Canvas/TopBar/DailyButton\n"
                   "wait 0.1\n"
                   "tap Canvas/DailyRewardsScreen/Panel/Claim\n"
                   "wait 1\n"
                   "tap Canvas/DailyRewardsScreen/Panel/Exit\n"
                   "tap Canvas/BottomBar/Buttons/StoreButton\n"
                   "tap Canvas/StoreScreen/Panel/Tabs/Tab_Chests\n"
                   "wait 0.1\n"
                   "tap Canvas/StoreScreen/Panel/Page_Chests/Rows/Chest2/Buy\n"
                   "wait 9\n"
                   "tap Canvas/ChestParent/Chest2/Card/Claim\n"
                   "tap Canvas/StoreScreen/Panel/Close\n"
                   "tap Canvas/TopBar/AchievementsButton\n"
                   "wait 0.1\n"
                   "tap " + row + "\n"
                   "wait 0.1\n"),
              0)
        << err;
    EXPECT_EQ(session.analytics.Count("DailyRewardCollect"), 1);
    EXPECT_EQ(session.analytics.Count("AchievementCollect"), 1);
    EXPECT_GT(brindlewick::CurrencyManager::Instance->currencyModel.CurrentCash, cash - 5)
        << "the day's cash and the achievement's are paid beside the chest's price";
}

}  // namespace
