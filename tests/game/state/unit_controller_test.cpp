/*
 * Checks a unit's default numbers, what it shows and staffs as its room starts, and how the
 * tutorial calls change its looks and buttons. Apart from the defaults case, each test sets up a
 * SceneRig, launches it and reads the unit back through rig.Unit(). Setup flags and saved state
 * have to be in place before Launch(), because the unit takes them in as the scene starts. The
 * table tests build a new rig for each row, so no row sees what an earlier one left behind.
 */
#include "game/state/unit_controller.hpp"

#include <gtest/gtest.h>

#include "tests/game/state/scene_rig.hpp"

namespace brindlewick::scene_test {
namespace {

TEST(UnitControllerDefaults, AUnitWithoutTemplateValuesKeepsTheDefaults) {
    const UnitController unit;
    EXPECT_EQ(unit.AnimalSellAmount, CurrencyUnit(150.0f, Notations::s));
    EXPECT_EQ(unit.ManagerInitialUnlockTime, 15);
    EXPECT_EQ(unit.VetInitialUnlockTime, 15);
    EXPECT_EQ(unit.DeliveryInitialUnlockTime, 15);
    EXPECT_EQ(unit.FoodInitialUnlockTime, 15);
    EXPECT_EQ(unit.DeliveryInitialCapacity, 2);
    EXPECT_EQ(unit.FoodInitialStorage, 2);
    EXPECT_EQ(unit.InitialFood, 1.0f);
    EXPECT_FALSE(unit.isTutorialUnit);
}

// Opens every room first, so that whichever room is asked for can be the current one, and keeps
// UnlockedRooms equal to the number of flags set. The seven tutorial flags start false and the
// listed ones are raised: {2, 3} leaves flags 2 and 3 true and the other five false. An index must
// lie in 0 to 6, since operator[] does not check it.
GameStateModel WithFlags(const SceneRig& rig, int room, std::initializer_list<int> done) {
    GameStateModel m = rig.EditorModel();
    for (std::size_t i = 0; i < m.RoomStates->size(); ++i) (*m.RoomStates)[i]->isRoomUnlocked = true;
    m.UnlockedRooms = static_cast<int>(m.RoomStates->size());
    m.currentRoomNo = room;
    m.TutorialsDone = Obj<std::vector<bool>>::Make(7, false);
    for (int i : done) (*m.TutorialsDone)[static_cast<std::size_t>(i)] = true;
    return m;
}

TEST(UnitControllerStart, RoomZeroShowsThePowerupsItsTutorialStepsUnlocked) {
    // Flag 2 goes with the bell and flag 3 with the doubler, each on its own. The row for room 1
    // raises both and still expects neither, because these looks belong to room 0.
    struct Case {
        int room;
        std::initializer_list<int> done;
        bool bell, doubler;
    } cases[] = {
        {0, {2}, true, false}, {0, {3}, false, true}, {0, {2, 3}, true, true}, {0, {}, false, false},
        {1, {2, 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "room " << c.room << " bell " << c.bell << " doubler " << c.doubler);
        SceneRig rig;
        ASSERT_TRUE(SaveData::Save(WithFlags(rig, c.room, c.done), rig.setup.stateId));
        rig.Launch();
        UnitController* unit = rig.Unit();
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->bellUnlocked->activeSelf(), c.bell);
        // With plain bools, "not equal" demands that exactly one object of the pair is active: a
        // shown bell needs its locked picture hidden, and the reverse.
        EXPECT_NE(unit->bellLocked->activeSelf(), c.bell);
        EXPECT_EQ(unit->doublerUnlocked->activeSelf(), c.doubler);
        EXPECT_NE(unit->doublerLocked->activeSelf(), c.doubler);
    }
}

TEST(UnitControllerStart, HandsItsObjectsToTheTutorialPopups) {
    SceneRig rig;
    rig.setup.tutorialController = true;
    rig.Launch();
    UnitController* unit = rig.Unit();
    ASSERT_TRUE(unit && rig.tutorialController);
    EXPECT_EQ(rig.tutorialController->foodIndicator.get(), unit->foodIndicator.get());
    EXPECT_EQ(rig.tutorialController->bell.get(), unit->bell.get());
    // Two empty references would also compare equal above, so this rules out that case for the
    // food indicator.
    EXPECT_TRUE(rig.tutorialController->foodIndicator);
}

TEST(UnitControllerStart, TutorialUnitStaffsItselfOnlyWhileTheRemoteSwitchIsOff) {
    struct Case {
        // Staffing needs both conditions: the switch is present and its show value is false.
        // Without a switch the unit is left unstaffed, as the last row shows.
        bool deepLink, show, staffed;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "switch present " << c.deepLink << " show " << c.show);
        SceneRig rig;
        rig.setup.showingTutorial = true;
        rig.setup.deepLink = c.deepLink;
        rig.setup.deepLinkShow = c.show;
        rig.Launch();
        UnitController* unit = rig.Unit();
        ASSERT_TRUE(unit && unit->isTutorialUnit);
        // The recording types keep the arguments of the calls made on them. A cast gives null if
        // the unit holds some other type, and the assert then ends the test before a null is used.
        auto* field = dynamic_cast<RecordingField*>(unit->field1.get());
        auto* truck = dynamic_cast<RecordingDelivery*>(unit->deliveryManager.get());
        auto* food = dynamic_cast<RecordingFood*>(unit->foodManager.get());
        ASSERT_TRUE(field && truck && food);
        // Comparing whole lists checks the number of calls as well as their arguments: a staffed
        // unit makes one unlock call with false, one for 6 pickers and one for 3 feeders, and an
        // unstaffed one makes none.
        EXPECT_EQ(field->unlocks, c.staffed ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(truck->pickers, c.staffed ? std::vector<int>{6} : std::vector<int>{});
        EXPECT_EQ(food->feeders, c.staffed ? std::vector<int>{3} : std::vector<int>{});
    }
}

TEST(UnitControllerTutorial, ShowingTutorialLocksRoomZeroAndTheWarehouseLater) {
    SceneRig rig;
    rig.Launch();
    UnitController* unit = rig.Unit();
    // Gives ShowingTutorial() an unlocked bell to turn back.
    unit->UnlockBell();
    unit->ShowingTutorial();
    EXPECT_TRUE(unit->managerLocked->activeSelf());
    EXPECT_FALSE(unit->managerUnlocked->activeSelf());
    EXPECT_FALSE(unit->deliveryTruck->activeSelf());
    EXPECT_TRUE(unit->bellLocked->activeSelf());
    EXPECT_FALSE(unit->bellUnlocked->activeSelf());
    for (const auto* b : {&unit->managerBtn, &unit->vetBtn, &unit->field1Btn, &unit->field2Btn, &unit->field5Btn}) {
        EXPECT_FALSE((*b)->interactable);
    }
    EXPECT_TRUE(rig.warehouse->addStockBtn->interactable);
    rig.Frames(85);  // 1.42 s
    EXPECT_TRUE(rig.warehouse->addStockBtn->interactable);
    // Six more frames make 91, about 1.52 s, so the stock button has to be switched off between
    // 1.42 s and 1.52 s after the call, not together with the unit's own buttons.
    rig.Frames(6);
    EXPECT_FALSE(rig.warehouse->addStockBtn->interactable);

    unit->TutorialCompleted();
    EXPECT_TRUE(unit->vetBtn->interactable);
    EXPECT_TRUE(unit->field2Btn->interactable);
    EXPECT_TRUE(unit->field5Btn->interactable);
    // Completion reopens only part of what was closed: the first field and the manager stay off.
    EXPECT_FALSE(unit->field1Btn->interactable);
    EXPECT_FALSE(unit->managerBtn->interactable);
}

TEST(UnitControllerTutorial, OtherRoomsIgnoreTheTutorialLooks) {
    SceneRig rig;
    ASSERT_TRUE(SaveData::Save(WithFlags(rig, 2, {}), rig.setup.stateId));
    rig.Launch();
    UnitController* unit = rig.Unit();
    ASSERT_EQ(rig.state->gameStateModel.currentRoomNo, 2);
    // Called directly outside room 0, both unlocks must leave the locked look as it is.
    unit->UnlockBell();
    unit->UnlockDoubler();
    unit->ShowingTutorial();
    // Two seconds is past the moment at which room 0 loses its stock button, so a late lock would
    // show here too.
    rig.Frames(120);
    EXPECT_TRUE(unit->bellLocked->activeSelf());
    EXPECT_FALSE(unit->bellUnlocked->activeSelf());
    EXPECT_FALSE(unit->doublerUnlocked->activeSelf());
    EXPECT_FALSE(unit->managerLocked->activeSelf());
    EXPECT_TRUE(unit->deliveryTruck->activeSelf());
    EXPECT_TRUE(unit->managerBtn->interactable);
    EXPECT_TRUE(rig.warehouse->addStockBtn->interactable);
}

TEST(UnitControllerInstance, TheNewestUnitWins) {
    SceneRig rig;
    rig.Launch();
    engine::Ref<UnitController> first = rig.Unit();
    engine::GameObject* extra = rig.runner->world().Instantiate(rig.state->rooms[1], rig.roomContainer.get());
    ASSERT_TRUE(extra);
    // No frame has run since the second unit was made, so the first must be gone, and the shared
    // instance moved on, by the time Instantiate() returns.
    EXPECT_FALSE(first);
    EXPECT_EQ(UnitController::instance.get(), extra->GetComponent<UnitController>());
}

}  // namespace
}  // namespace brindlewick::scene_test
