// A new game played by script in the real scene, its coins measured against the balance in
// data/README.md: with no input the first room sells at the fresh room's rate, and a player who
// restocks, upgrades the field and the manager and opens field 2 earns several times faster.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/script.hpp"
#include "game/core/currency_manager.hpp"
#include "tests/support/game_session.hpp"

namespace {

constexpr const char* kRoom = "Canvas/RoomView/RoomContainer/Room_Cat/";
constexpr const char* kStock = "Canvas/WarehouseScreen/Panel/";

// The fresh room 0 of data/README.md: one field at level 1 (10 s grow time, an animal every
// 1.5 x 10 + 3 = 18 s), a truck of 2 away for 8 s, every role at level 1, 150 coins x 2.64 a cat.
// The model counts the truck's time away as time lost, 1 / (1 / s + T / C) = 0.045 cats a second;
// in play the field goes on growing while the truck is away, so the room sells at nearly the
// field's own pace, 1 / 18 a second. The rate lies between the two, with a margin either side.
constexpr double kCoinsPerCat = 150.0 * 2.64;
constexpr double kModelCoinsPerSecond = 0.045 * kCoinsPerCat;    // 18
constexpr double kFieldsCoinsPerSecond = kCoinsPerCat / 18.0;    // 22
constexpr double kMargin = 0.15;

double Plain(const brindlewick::CurrencyUnit& c) {
    double v = c.Value;
    for (int i = 0; i < static_cast<int>(c.Notation); ++i) v *= 1000.0;
    return v;
}

class ScriptedEarning : public ::testing::Test {
protected:
    ScriptedEarning() { session.Launch(); }

    // Plays `text` on the running game; the run must not stop on a refused tap.
    void Play(const std::string& text) {
        const app::Script script = app::ParseScript("play.txt", text).value();
        std::ostringstream out, err;
        app::ScriptPlayer player(script, session.world(), nullptr, out, err);
        app::RunScript(session.runner(), &player, std::nullopt);
        ASSERT_EQ(player.ExitStatus(), 0) << err.str();
    }
    static double Coins() { return Plain(*brindlewick::CurrencyManager::Instance->currencyModel.CurrentAmount); }
    // Coins a second over the next `seconds` of untouched play.
    double RateOver(int seconds) {
        const double before = Coins();
        Play("wait " + std::to_string(seconds));
        return (Coins() - before) / seconds;
    }
    static std::string Restock() {
        return std::string("tap Canvas/BottomBar/Buttons/WarehouseButton\n") + "tap " + kStock +
               "Page_All/Rows/Row_Cat/Steps/Max\n" + "tap " + kStock + "Page_All/Rows/Row_Cat/BuyHolder/Buy\n" +
               "tap " + kStock + "Close\n";
    }

    bwtest::GameSession session;
};

TEST_F(ScriptedEarning, WithNoInputTheFirstRoomSellsAtTheFreshRoomsRate) {
    Play("wait 10");
    EXPECT_EQ(Coins(), 500.0) << "nothing is sold before the first cat has grown";
    Play("wait 20");
    EXPECT_GT(Coins(), 500.0) << "the first coins arrive about 20 s into play";
    // Two minutes, before the 10 cats of a new game's stock run out.
    const double rate = RateOver(120);
    EXPECT_GT(rate, kModelCoinsPerSecond * (1.0 - kMargin));
    EXPECT_LT(rate, kFieldsCoinsPerSecond * (1.0 + kMargin));
}

TEST_F(ScriptedEarning, RestockingUpgradingAndOpeningField2EarnsSeveralTimesFaster) {
    Play("wait 30");
    const double idle = RateOver(120);
    ASSERT_GT(idle, 0.0);
    // At 2:30 (about 2.2 K): field 1 to level 2 (300) and stock to capacity; the manager to
    // level 2 a minute later, to level 3 when that is done; field 2 (3 K) once it opens at
    // manager level 3, and stock again.
    Play(std::string("tap ") + kRoom + "Fields/Field1/Plates/Bottom/UpgradeBtn\n" + Restock() + "wait 60\n" +
         "tap " + kRoom + "Offices/Manager/Unlocked/ManagerBtn\n" + "wait 90\n" + "tap " + kRoom +
         "Offices/Manager/Unlocked/ManagerBtn\n" + "wait 150\n" + "tap " + kRoom + "Fields/Field2/Locked/UnlockBtn\n" +
         Restock() + "wait 30");
    const double grown = RateOver(60);
    EXPECT_GT(grown, 2.5 * idle) << "idle " << idle << " coins/s, grown " << grown << " coins/s";
}

}  // namespace
