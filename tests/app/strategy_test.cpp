// The monkey's choice of taps: buttons a finger reaches, never the developer override.
#include "app/strategy.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "tests/support/game_session.hpp"

namespace {

TEST(RandomTaps, NeverTapTheDeveloperOverride) {
    bwtest::GameSession session;
    session.Launch();
    session.runner().RunSeconds(2.0);
    engine::GameObject* gear = session.Find("Canvas/TopBar/SettingsButton");
    ASSERT_NE(gear, nullptr);
    // Opens the panel directly through its button, so the test does not depend on the monkey
    // finding it.
    ASSERT_TRUE(gear->GetComponent<engine::Button>()->Click());
    session.runner().RunFrames(2);
    const engine::GameObject* override = session.Find("Canvas/SettingsPanel/Card/Override");
    ASSERT_NE(override, nullptr);
    // The override has to be on screen and within reach, or leaving it alone would prove nothing.
    ASSERT_TRUE(override->activeInHierarchy()) << "the settings panel shows it";

    const std::unique_ptr<app::Strategy> monkey = app::MakeStrategy("random", 7);
    std::string taps;
    // The lines are only gathered here and no frame runs between looks, so all 150 choices are
    // made with the panel open.
    for (int look = 0; look < 150; ++look) taps += monkey->Next(session.world());
    EXPECT_NE(taps.find("tap Canvas/SettingsPanel/"), std::string::npos) << "it taps the open panel" << taps;
    EXPECT_EQ(taps.find("Override"), std::string::npos) << taps;
}

}  // namespace
