/*
 * Launches the full scene rig with prepared preferences or wallet amounts and checks what the
 * shell component reads and shows once the scene has started. Values are stored before Launch,
 * because the component takes them up while the scene is being created.
 */
#include "game/shell/ui_handler.hpp"

#include <gtest/gtest.h>

#include "tests/game/state/scene_rig.hpp"

namespace brindlewick::scene_test {
namespace {

TEST(UIHandlerOverride, ReadFromTheStoredPreferenceAtCreation) {
    struct Case {
        int stored;
        bool set;
        const char* line;
    } cases[] = {{0, false, "DeveloperOverride Is : False"},
                 {1, true, "DeveloperOverride Is : True"},
                 {-3, true, "DeveloperOverride Is : True"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SceneRig rig;
        rig.prefs.SetInt("Override", c.stored);
        rig.Launch();
#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
        EXPECT_EQ(UIHandler::DeveloperOverride, c.set);
        EXPECT_TRUE(rig.log.Contains(c.line));
#else
        EXPECT_FALSE(UIHandler::DeveloperOverride);
        EXPECT_FALSE(rig.log.Contains("DeveloperOverride"));
#endif
    }
}

TEST(UIHandlerTopBar, StartShowsTheWalletAndNegativeCashKeepsItsSign) {
    SceneRig rig;
    rig.setup.startingCoins = CurrencyUnit(12.3f, Notations::aK);
    rig.setup.startingCash = -5;
    rig.Launch();
    EXPECT_EQ(rig.coinText->text, "12.3aK");
    EXPECT_EQ(rig.cashText->text, "-5");
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
    // It has no positive counterpart, so text made by negating the amount first would overflow.
    UIHandler::Instance->UpdateCashOnUI(-2147483647 - 1);
    EXPECT_EQ(rig.cashText->text, "-2147483648");
}

}  // namespace
}  // namespace brindlewick::scene_test
