/*
 * Drives the map component inside a launched scene and checks what it does to the objects wired to
 * it: the map moves to the area of the current room, a panel takes on a reference size when the
 * screen is shown, and opening the map logs an event. The fixture launches the rig first, then
 * adds its own objects to the running world and connects them. The tests write the room number
 * straight into the game state model and then ask for the move, so no room has to be opened or
 * paid for.
 */
#include "game/state/map_size_setter.hpp"

#include <gtest/gtest.h>

#include "tests/game/state/scene_rig.hpp"

namespace brindlewick::scene_test {
namespace {

class MapSizeSetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Launch, because the scene is built from setup. With 25 rooms, 24 is the last
        // valid number and 25 the first one outside.
        rig.setup.rooms = 25;
        rig.Launch();
        engine::World& w = rig.runner->world();
        engine::GameObject& reference = w.CreateObject("reference");
        reference.SetSizeDelta({720.0F, 1280.0F});
        engine::GameObject& panel = w.CreateObject("panel");
        mapObject = &w.CreateObject("mapContent");
        mapObject->SetLocalPosition({1.0F, 2.0F, 3.0F});
        engine::GameObject& screen = w.CreateObject("mapScreen");
        // Switched off before the component is added, so the size is still uncopied until a test
        // shows the screen.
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

// Five rooms share an area. Rooms 4 and 5 stand on either side of a border: 4 still gives y 100, 5
// already gives 200.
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
        // This position belongs to no area, so finding it unchanged proves that the call moved
        // nothing.
        mapObject->SetLocalPosition({9.0F, 9.0F, 9.0F});
        rig.state->gameStateModel.currentRoomNo = room;
        setter->SetCurrentUnitAreaPos();
        EXPECT_EQ(mapObject->localPosition(), (engine::Vector3{9.0F, 9.0F, 9.0F}));
    }
}

// Inside a scroll view the view places the content, so the view is what must move; a caller
// asking for the area (the tutorial hints) gets the visible map there without the map button.
TEST_F(MapSizeSetterTest, TheScrollViewAroundTheMapFollowsTheArea) {
    engine::GameObject& view = rig.runner->world().CreateObject("view");
    view.SetSizeDelta({900.0F, 1000.0F});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    ASSERT_TRUE(mapObject->SetParent(&view, false));
    mapObject->SetSizeDelta({900.0F, 5000.0F});
    // Content 5000 high in a 1000 view: the top shows at y -2000, the bottom at +2000.
    setter->petAreaPos = {0.0F, -2000.0F, 0.0F};
    setter->waterAreaPos = {0.0F, -1000.0F, 0.0F};
    setter->farmAreaPos = {0.0F, 0.0F, 0.0F};
    setter->birdAreaPos = {0.0F, 1000.0F, 0.0F};
    setter->wildAreaPos = {0.0F, 2000.0F, 0.0F};
    const struct {
        int room;
        // The view can travel 5000 - 1000 = 4000, so the expected value is 0.5 - y / 4000. Room 6
        // has y -1000, which gives 0.5 + 0.25 = 0.75.
        float position;
    } cases[] = {{0, 1.0F}, {6, 0.75F}, {12, 0.5F}, {19, 0.25F}, {20, 0.0F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        rig.state->gameStateModel.currentRoomNo = c.room;
        setter->SetCurrentUnitAreaPos();
        EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), c.position);
    }
    // A room outside the map moves neither the content nor the view.
    rig.state->gameStateModel.currentRoomNo = 30;
    setter->SetCurrentUnitAreaPos();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0F);
}

TEST_F(MapSizeSetterTest, ShowingTheMapCopiesTheScreenSize) {
    EXPECT_EQ(panelObject->sizeDelta(), (engine::Vector2{0.0F, 0.0F}));
    // Activating the screen is the only trigger here; no method of the component is called
    // directly.
    screenObject->SetActive(true);
    EXPECT_EQ(panelObject->sizeDelta(), (engine::Vector2{720.0F, 1280.0F}));
}

TEST_F(MapSizeSetterTest, OpeningTheMapLogsItsEvent) {
    setter->MapOpen();
    // The whole list is compared, so a second event or a different one fails as well.
    EXPECT_EQ(rig.ads->events, std::vector<AnalyticsEvents>{AnalyticsEvents::MapOpen});
}

}  // namespace
}  // namespace brindlewick::scene_test
