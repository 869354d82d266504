#include "game/state/map_size_setter.hpp"

#include <gtest/gtest.h>

#include "tests/game/state/scene_rig.hpp"

namespace brindlewick::scene_test {
namespace {

class MapSizeSetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.setup.rooms = 25;
        rig.Launch();
        engine::World& w = rig.runner->world();
        engine::GameObject& reference = w.CreateObject("reference");
        reference.SetSizeDelta({720.0F, 1280.0F});
        engine::GameObject& panel = w.CreateObject("panel");
        mapObject = &w.CreateObject("mapContent");
        mapObject->SetLocalPosition({1.0F, 2.0F, 3.0F});
        engine::GameObject& screen = w.CreateObject("mapScreen");
        screen.SetActive(false);
        setter = &screen.AddComponent<MapSizeSetter>();
        setter->screenSizeToSet = panel;
        setter->referenceSizeScreen = reference;
        setter->map = *mapObject;
        setter->petAreaPos = {0.0F, 100.0F, 0.0F};
        setter->waterAreaPos = {0.0F, 200.0F, 0.0F};
        setter->farmAreaPos = {0.0F, 300.0F, 0.0F};
        setter->birdAreaPos = {0.0F, 400.0F, 0.0F};
        setter->wildAreaPos = {0.0F, 500.0F, 0.0F};
        panelObject = &panel;
        screenObject = &screen;
    }

    SceneRig rig;
    MapSizeSetter* setter = nullptr;
    engine::GameObject* mapObject = nullptr;
    engine::GameObject* panelObject = nullptr;
    engine::GameObject* screenObject = nullptr;
};

TEST_F(MapSizeSetterTest, AreaFollowsTheRoomShown) {
    struct Case {
        int room;
        float y;
    } cases[] = {{0, 100.0F}, {4, 100.0F}, {5, 200.0F}, {7, 200.0F}, {12, 300.0F}, {15, 400.0F}, {24, 500.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        rig.state->gameStateModel.currentRoomNo = c.room;
        setter->SetCurrentUnitAreaPos();
        EXPECT_EQ(mapObject->localPosition(), (engine::Vector3{0.0F, c.y, 0.0F}));
    }
    for (const int room : {25, -1}) {
        mapObject->SetLocalPosition({9.0F, 9.0F, 9.0F});
        rig.state->gameStateModel.currentRoomNo = room;
        setter->SetCurrentUnitAreaPos();
        EXPECT_EQ(mapObject->localPosition(), (engine::Vector3{9.0F, 9.0F, 9.0F}));
    }
}

TEST_F(MapSizeSetterTest, ShowingTheMapCopiesTheScreenSize) {
    EXPECT_EQ(panelObject->sizeDelta(), (engine::Vector2{0.0F, 0.0F}));
    screenObject->SetActive(true);
    EXPECT_EQ(panelObject->sizeDelta(), (engine::Vector2{720.0F, 1280.0F}));
}

TEST_F(MapSizeSetterTest, OpeningTheMapLogsItsEvent) {
    setter->MapOpen();
    EXPECT_EQ(rig.ads->events, std::vector<AnalyticsEvents>{AnalyticsEvents::MapOpen});
}

}  // namespace
}  // namespace brindlewick::scene_test
