// What a finger can reach: a button that the scene calls tappable is left out while a dialog
// lies over it, and comes back once the dialog is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene_tree.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/state/game_state_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

// Matches whole path strings exactly, so both the positive and the negative checks depend on
// spelling the path as ReachableButtons prints it.
bool Has(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

TEST(ReachableButtons, ADialogOnTopKeepsTheButtonsUnderItOutOfReach) {
    bwtest::GameSession session;
    session.Launch();
    session.runner().RunSeconds(2.0);
    const std::string map = "Canvas/BottomBar/Buttons/MapButton";
    const std::string unlock = "Canvas/UnlockAnimalDialog/Card/Unlock";
    ASSERT_TRUE(Has(app::ReachableButtons(session.world()), map));
    EXPECT_FALSE(Has(app::ReachableButtons(session.world()), unlock)) << "the dialog is closed";

    // The dialog is forced open by activating its object directly, so the test needs no game
    // progress that would open it.
    engine::GameObject* dialog = brindlewick::GameStateController::instance->UnlockAnimalDialog.get();
    ASSERT_NE(dialog, nullptr);
    dialog->SetActive(true);
    // A frame runs after each change of the dialog, before the buttons are asked for again.
    session.runner().RunFrames(1);
    const engine::GameObject* button = session.world().Find(map);
    ASSERT_NE(button, nullptr);
    // TapStateOf still says Tappable under the dialog while ReachableButtons leaves the button
    // out. The two answers differ on purpose: scripts go by the first, fingers by the second.
    ASSERT_EQ(app::TapStateOf(*button), app::TapState::Tappable) << "a script could still tap it";
    const std::vector<std::string> covered = app::ReachableButtons(session.world());
    EXPECT_FALSE(Has(covered, map)) << "under the dialog";
    EXPECT_TRUE(Has(covered, unlock));

    dialog->SetActive(false);
    session.runner().RunFrames(1);
    EXPECT_TRUE(Has(app::ReachableButtons(session.world()), map));
}

}  // namespace
