// The production chain of the real rooms, all its parts running together: what only shows once
// the fields, the workers, the machines, the manager and the warehouse meet.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/game_object.hpp"
#include "game/core/save/records.hpp"
#include "game/core/save/save_data.hpp"
#include "game/production/food_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::FieldModel;
using brindlewick::GameStateController;
using brindlewick::SaveData;
using brindlewick::UnitController;

class ChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        session_.Launch().RunFrames(3);
        ASSERT_TRUE(UnitController::instance);
    }
    engine::FrameLoop& Runner() { return session_.runner(); }
    static UnitController& Unit() { return *UnitController::instance; }

    bwtest::GameSession session_;
};

// A room goes as a whole (another room is shown): its fields write their records as the food
// machine's shortage light stood, although the machine goes in the same moment.
TEST_F(ChainTest, ARoomThatGoesKeepsTheShortageLightInItsFieldsRecords) {
    for (const bool lit : {true, false}) {
        SCOPED_TRACE(lit);
        Unit().foodManager->EnableIndication(lit);
        Runner().RunFrames(1);
        session_.world().Destroy(GameStateController::instance->ActiveRoom.get());
        Runner().RunFrames(1);
        const std::optional<FieldModel> saved = SaveData::Load<FieldModel>("cat_field1");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->indicationEnabled, lit);
        session_.Launch().RunFrames(3);
        EXPECT_EQ(Unit().foodManager->indicationIcon->activeSelf(), lit) << "and shows it again";
    }
}

}  // namespace
