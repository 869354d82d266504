// The fields of the real rooms: their place in the room's column, the lanes the workers walk,
// the objects the workers touch, the unit's wiring and the animal template.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/room/room_parts.hpp"
#include "content/room_template.hpp"
#include "content/scenes.hpp"
#include "engine/animator.hpp"
#include "engine/frame_loop.hpp"
#include "engine/physics2d.hpp"
#include "engine/ui.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/production/animal_anim_controller.hpp"
#include "game/production/animal_handler.hpp"
#include "game/production/box.hpp"
#include "game/production/box_spawner.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/field_expander.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/game_session.hpp"
#include "tests/support/stand_ins.hpp"

namespace {

using brindlewick::FieldController;
using brindlewick::FieldExpander;
using brindlewick::UnitController;
using engine::GameObject;

// Has no closing slash because the room itself is looked up with it; the fixture's Find adds the
// slash.
constexpr const char* kRoom = "Canvas/RoomView/RoomContainer/Room_Cat";

// Takes an object's position as its middle, with y growing upwards. At y 100 and a height of 40
// the top is 120 and the bottom 80.
float Top(const GameObject& o) { return o.Position().y + o.sizeDelta().y / 2; }
float Bottom(const GameObject& o) { return o.Position().y - o.sizeDelta().y / 2; }

// Launches a new game for each test and gives access to the cat room's fields by their number, 1
// to 5. The helpers that return references dereference without a check, so a missing field crashes
// rather than fails.
class FieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        session_.Launch().RunFrames(2);
        // A borrowed pointer, valid only as long as the unit of the launched room exists.
        unit_ = UnitController::instance.get();
        ASSERT_NE(unit_, nullptr);
    }
    // Takes a path relative to the cat room, unlike the session's own Find, which starts at the
    // canvas.
    GameObject* Find(const std::string& path) { return session_.Find(std::string(kRoom) + "/" + path); }
    GameObject& Room() { return *session_.Find(kRoom); }
    GameObject& Field(int n) { return *Find("Fields/Field" + std::to_string(n)); }
    FieldController& Controller(int n) { return *Field(n).GetComponent<FieldController>(); }
    // A point's height as a worker of `machine` compares it.
    float HeightIn(const char* machine, const GameObject& point) {
        // Converts the world position into the machine's own space, so heights are measured from
        // the machine and can be compared whatever the room's place on the screen.
        return Find(std::string("Machines/") + machine)->InverseTransformPoint(point.Position()).y;
    }

    bwtest::GameSession session_;
    UnitController* unit_ = nullptr;
};

TEST_F(FieldsTest, EachFieldIsAStationWithItsRecordKeyAndLimits) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        GameObject& root = Field(n);
        EXPECT_EQ(root.tag, "Field") << "a worker's basket turns it back at a field's own object";
        FieldController& f = Controller(n);
        EXPECT_EQ(f.fieldNo, n);
        EXPECT_EQ(f.id, "cat_field" + std::to_string(n));
        EXPECT_EQ(f.maxLevels, 20);
        EXPECT_EQ(f.maxAnimalsInPlate, 5);
        EXPECT_EQ(f.RequiredFeedToAnimal, 2) << "the ration of the unit's animal";
        // These references are followed below, so a missing one has to stop the test here.
        ASSERT_TRUE(f.upgradeCostText && f.currLevelText && f.unlockVfx && f.upgradeBtn && f.lockState);
        // A new game's manager counts one unlocked field and restores it at the start; the
        // others stay locked until bought.
        const bool open = n == 1;
        // Only field 1 is open, and the lock, the burst and the saved record must all agree with
        // that.
        EXPECT_EQ(f.isLocked, !open);
        EXPECT_EQ(f.lockState->activeSelf(), !open);
        EXPECT_EQ(f.unlockVfx->activeSelf(), open) << "the unlock plays its burst";
        EXPECT_EQ(session_.SaveExists(f.id), open) << "a locked field writes no record";
    }
}

// Checks the plate row twice, as the field starts with it and as the template builds it. Rows
// added by an expansion therefore have the same child order as the first, on which the fixed
// indexes depend.
TEST_F(FieldsTest, APlateHoldsFiveSpotsAndTwoBowls) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        FieldController& f = Controller(n);
        auto* expander = Field(n).GetComponent<FieldExpander>();
        ASSERT_NE(expander, nullptr);
        EXPECT_EQ(expander->fieldsCount, 1);
        ASSERT_EQ(f.containers.size(), 1u);
        ASSERT_EQ(f.foods.size(), 2u);
        // The row template builds what the first row is: [1] the container, [5] and [6] bowls.
        GameObject& plates = *expander->fieldsParent;
        // Built without a parent, so the field's own rows and its height stay untouched.
        GameObject* built = session_.world().Instantiate(expander->rowTemplate, nullptr);
        ASSERT_NE(built, nullptr);
        // The first plate row is child 1 of the plates' parent, not child 0.
        for (GameObject* row : {plates.GetChild(1), built}) {
            EXPECT_EQ(row->sizeDelta().y, content::room::kPlateRowHeight);
            GameObject& container = *row->GetChild(1);
            // Five spots for animals, at 0 to 4, come before the two bowls at 5 and 6. Putting
            // another child in between would shift the bowls.
            ASSERT_EQ(container.childCount(), 7u);
            // A spot has to start empty, since an animal is placed in it as a child.
            for (std::size_t s = 0; s < 5; ++s) EXPECT_EQ(container.GetChild(s)->childCount(), 0u) << "spot " << s;
            for (std::size_t b : {5u, 6u}) {
                EXPECT_EQ(container.GetChild(b)->GetComponent<engine::Image>()->sprite, "bowl");
                EXPECT_EQ(container.GetChild(b)->GetChild(0)->GetComponent<engine::Image>()->sprite, "bowl_empty");
            }
            // One bowl shows at the start; the second is built but switched off.
            EXPECT_TRUE(container.GetChild(5)->activeSelf());
            EXPECT_FALSE(container.GetChild(6)->activeSelf());
        }
        // The controller must hold the objects of the row in the scene, not those of the template
        // copy.
        EXPECT_EQ(f.containers[0].get(), plates.GetChild(1)->GetChild(1));
        EXPECT_EQ(f.foods[1].get(), plates.GetChild(1)->GetChild(1)->GetChild(6));
        session_.world().Destroy(built);
    }
}

// Checks the fixed chain of field, lane and trigger. Two steps up from a trigger must give its
// field, so another object placed in between would break the climb.
TEST_F(FieldsTest, TheWorkersTriggersAreGrandchildrenOfTheField) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        GameObject& root = Field(n);
        FieldController& f = Controller(n);
        GameObject* feeder = root.Find("FeederLane/FeederTrigger");
        GameObject* picker = root.Find("PickerLane/PickerTrigger");
        for (GameObject* trigger : {feeder, picker}) {
            ASSERT_NE(trigger, nullptr);
            EXPECT_EQ(trigger->tag, "Field");
            EXPECT_EQ(trigger->parent()->parent(), &root);
            EXPECT_NE(trigger->GetComponent<engine::BoxCollider2D>(), nullptr);
        }
        // The waypoint a worker walks to and the trigger it meets lie in the same lane.
        EXPECT_EQ(f.feederWaypoint->parent(), feeder->parent());
        EXPECT_EQ(f.pickerWaypoint->parent(), picker->parent());
        // The machine has to be the trigger's first child, because it is fetched by index.
        GameObject* machine = feeder->GetChild(0);
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->name, "FieldFeeder");
        EXPECT_EQ(machine->tag, "FeedMachine");
        ASSERT_NE(machine->GetComponent<brindlewick::BoxSpawner>(), nullptr);
        EXPECT_EQ(machine->GetComponent<brindlewick::BoxSpawner>()->boxTemplate.name, "FoodBox");
        EXPECT_NE(machine->GetComponent<engine::BoxCollider2D>(), nullptr);
        EXPECT_EQ(machine->GetComponent<engine::Image>()->sprite, "field_feeder");
        EXPECT_EQ(f.machineUnlocked.get(), feeder) << "the machine and its trigger come with the unlock";
        EXPECT_EQ(f.machineLocked->GetComponent<engine::Image>()->sprite, "field_feeder_locked");
        // Despite its name, the expander's feedMachine is the whole feeder lane, the parent of the
        // trigger, and not the machine inside it.
        EXPECT_EQ(root.GetComponent<FieldExpander>()->feedMachine.get(), feeder->parent());
    }
}

TEST_F(FieldsTest, TheFieldsFeedMachineRunsWhileItsBoolIsSet) {
    // The machine lies under the trigger that is switched on with the unlock, so on a locked field
    // it would not be active and could not run.
    Controller(1).UnlockFreeField();
    session_.runner().RunFrames(1);
    GameObject& machine = *Field(1).Find("FeederLane/FeederTrigger/FieldFeeder");
    ASSERT_TRUE(machine.activeInHierarchy());
    auto& anim = *machine.GetComponent<engine::Animator>();
    // The starting point for what follows: nothing moves until the bool is set.
    EXPECT_EQ(anim.CurrentState(), "Idle");
    // As a feeder arms it: one box per run, which drops into the machine and shows its feed.
    machine.GetComponent<brindlewick::BoxSpawner>()->canSpawn = true;
    // The spawner is armed before the bool is set, so the run that starts now finds it ready to
    // give its box.
    anim.SetBool("Run", true);
    session_.runner().RunFrames(2);
    EXPECT_EQ(anim.CurrentState(), "Run");
    session_.runner().RunSeconds(1.0);
    // Run is only the first part. With the bool still set, the machine has moved on to Running
    // within a second.
    EXPECT_EQ(anim.CurrentState(), "Running");
    // The box is spawned as the machine's child, in first place.
    GameObject* box = machine.GetChild(0);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetComponent<brindlewick::Box>(), nullptr);
    EXPECT_TRUE(box->GetComponent<brindlewick::Box>()->food->activeSelf()) << "the box reached the machine";
    // Once it has dropped, the box's own picture is off and only its feed remains to be seen.
    EXPECT_FALSE(box->GetComponent<engine::Image>()->enabled());
    anim.SetBool("Run", false);
    session_.runner().RunFrames(2);
    // Clearing the bool brings the machine back to Idle within two frames.
    EXPECT_EQ(anim.CurrentState(), "Idle");
    session_.runner().RunSeconds(1.5);
    EXPECT_EQ(machine.GetComponentsInChildren<brindlewick::Box>(true).size(), 0u) << "one box, gone after its drop";
}

// Runs the same checks on the column as built and again after field 1 has grown, since growth
// moves every field above it and the waypoints have to move along.
TEST_F(FieldsTest, FeedersAndPickersWalkTheirOwnLanesUpTheColumn) {
    auto check = [&] {
        // Starting from zero also requires the first waypoint to lie above the machine's own
        // origin, not merely below the second one.
        float lastFeeder = 0.0F;
        float lastPicker = 0.0F;
        // Starts beyond any real edge, so that the first field's edges replace both values.
        float feederRight = -1e9F;
        float pickerLeft = 1e9F;
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(n);
            FieldController& f = Controller(n);
            EXPECT_NEAR(f.feederWaypoint->Position().x, content::room::kFeederLaneX, 0.01F);
            EXPECT_NEAR(f.pickerWaypoint->Position().x, content::room::kPickerLaneX, 0.01F);
            // Feeders are measured from the food machine and pickers from the truck, each in the
            // space its own worker compares heights in.
            const float feeder = HeightIn("FoodMachine", *f.feederWaypoint);
            const float picker = HeightIn("Truck", *f.pickerWaypoint);
            EXPECT_GT(feeder, lastFeeder) << "heights ascend from the machine to field 5";
            EXPECT_GT(picker, lastPicker);
            lastFeeder = feeder;
            lastPicker = picker;
            GameObject& root = Field(n);
            // Keeps the rightmost feeder edge and the leftmost picker edge over all five fields,
            // so the gap checked below holds even between lanes of different fields.
            feederRight = std::max(feederRight, root.Find("FeederLane/FeederTrigger")->GetComponent<engine::BoxCollider2D>()->WorldBounds().max.x);
            pickerLeft = std::min(pickerLeft, root.Find("PickerLane/PickerTrigger")->GetComponent<engine::BoxCollider2D>()->WorldBounds().min.x);
            // Each lane crosses its own field.
            EXPECT_GT(f.feederWaypoint->Position().y, Bottom(root));
            EXPECT_LT(f.feederWaypoint->Position().y, Top(root));
            EXPECT_GT(f.pickerWaypoint->Position().y, Bottom(root));
            EXPECT_LT(f.pickerWaypoint->Position().y, Top(root));
        }
        // With the feeders' edge at 300, for example, every picker trigger would have to start
        // beyond 500.
        EXPECT_LT(feederRight + 200.0F, pickerLeft) << "the lanes lie far apart";
    };
    check();
    FieldExpander& expander = *Field(1).GetComponent<FieldExpander>();
    // Field 1 starts with one row, so three expansions bring it to four.
    for (int row = 0; row < 3; ++row) expander.ExpandField();
    // Gives the layout time to settle before the positions are read again.
    session_.runner().RunFrames(2);
    SCOPED_TRACE("with field 1 at four rows");
    check();
}

// Follows a new row's height outwards through field, column, room and container, which must all
// grow by the same amount, and then checks that the pieces still meet edge to edge.
TEST_F(FieldsTest, ARowMakesTheWholeColumnTallerAndRestacksIt) {
    GameObject& container = *brindlewick::GameStateController::instance->RoomContainer;
    GameObject& room = Room();
    GameObject& column = *Find("Fields");
    GameObject& machines = *Find("Machines");
    // The order is container, room, column, field 1; the checks below use the same indexes.
    const float start[] = {container.sizeDelta().y, room.sizeDelta().y, column.sizeDelta().y, Field(1).sizeDelta().y};
    EXPECT_EQ(start[0], 4100.0F);
    FieldExpander& expander = *Field(1).GetComponent<FieldExpander>();
    // Here rows is the number the field should have after the expansion in this pass, which is why
    // it begins at 2.
    for (int rows = 2; rows <= 5; ++rows) {
        SCOPED_TRACE(rows);
        expander.ExpandField();
        session_.runner().RunFrames(2);
        // The height stops at four rows. The passes with 2, 3 and 4 rows expect 1, 2 and 3 extra
        // row heights, and the fifth expects 3 again, so one more call must change nothing.
        const float grown = content::room::kPlateRowHeight * static_cast<float>(std::min(rows, 4) - 1);
        EXPECT_EQ(container.sizeDelta().y, start[0] + grown);
        EXPECT_EQ(room.sizeDelta().y, start[1] + grown);
        EXPECT_EQ(column.sizeDelta().y, start[2] + grown);
        EXPECT_EQ(Field(1).sizeDelta().y, start[3] + grown);
        EXPECT_TRUE(Field(1).activeSelf());
        // The column is stacked upwards: field 1 stands on the machines, field 2 on field 1, and
        // field 5 ends at the column's top. A field that grew without a restack would overlap the
        // one above.
        EXPECT_NEAR(Bottom(Field(1)), Top(machines), 0.01F);
        EXPECT_NEAR(Bottom(Field(2)), Top(Field(1)), 0.01F);
        EXPECT_NEAR(Top(Field(5)), Top(column), 0.01F);
        // The room must fill its container at both ends, or part of it would lie outside the area
        // that holds it.
        EXPECT_NEAR(Top(room), Top(container), 0.01F);
        EXPECT_NEAR(Bottom(room), Bottom(container), 0.01F);
    }
    // Written out as a number to pin the row height too: 666 is three rows of 222.
    EXPECT_EQ(container.sizeDelta().y, 4100.0F + 666.0F);
}

// Checks by identity that the unit's references lead to the objects in the scene, so that code
// working through the unit acts on the real buttons.
TEST_F(FieldsTest, TheUnitKnowsTheFirstFieldAndEveryFieldsButton) {
    EXPECT_EQ(unit_->field1.get(), &Controller(1));
    EXPECT_EQ(unit_->fieldParent.get(), &Field(1));
    EXPECT_EQ(unit_->fieldLocked.get(), Controller(1).lockState.get());
    EXPECT_EQ(unit_->field1UnlockBtn.get(), Field(1).Find("Locked/UnlockBtn")->GetComponent<engine::Button>());
    // For field 1 the unit keeps the unlock and the upgrade button apart, and field1Btn is the
    // upgrade one. For fields 2 to 5 the reference of the same pattern is the unlock button.
    EXPECT_EQ(unit_->field1Btn.get(), Field(1).Find("Plates/Bottom/UpgradeBtn")->GetComponent<engine::Button>());
    const engine::Ref<engine::Button>* others[] = {&unit_->field2Btn, &unit_->field3Btn, &unit_->field4Btn,
                                                   &unit_->field5Btn};
    for (int n = 2; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // The list begins with field 2, so field n stands at n - 2.
        EXPECT_EQ(others[n - 2]->get(), Field(n).Find("Locked/UnlockBtn")->GetComponent<engine::Button>());
    }
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        FieldController& f = Controller(n);
        // All five fields share the unit's one manager.
        EXPECT_EQ(f.manager.get(), unit_->managerController.get());
        // The component that greys the button sits on the button's own object and must point at
        // this field's texts; a wrong reference would change another field's look.
        auto* look = f.upgradeBtn->GetComponent<brindlewick::BtnDisabler>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->btn.get(), f.upgradeBtn->GetComponent<engine::Button>());
        EXPECT_EQ(look->currLevelText.get(), f.currLevelText.get());
        EXPECT_EQ(look->currLevel.get(), &f.currLevelText->gameObject());
        EXPECT_EQ(look->cost.get(), &f.upgradeCostText->gameObject());
        EXPECT_EQ(look->coinIcon->GetComponent<engine::Image>()->sprite, "icon_coin");
        // Greyed while the field is locked; field 1, restored by the manager, can be upgraded.
        EXPECT_EQ(look->btn->interactable, n == 1);
    }
}

TEST_F(FieldsTest, TheButtonsReachTheirField) {
    // A field the manager has not cleared shows the guide instead.
    FieldController& second = Controller(2);
    // Set by hand, so the result does not depend on how far the manager has come.
    second.isDisabled = true;
    // The click itself succeeds: the button stays usable on such a field, and the field answers
    // with the guide instead of unlocking.
    EXPECT_TRUE(Field(2).Find("Locked/UnlockBtn")->GetComponent<engine::Button>()->Click());
    auto& state = *brindlewick::GameStateController::instance;
    EXPECT_TRUE(state.fieldUnlockGuidePopup->activeSelf());
    EXPECT_EQ(state.fieldUnlockGuideText->text,
              "Upgrade manager to Level 3 and unlock previous fields to unlock this field.");
    // The amounts are counted from zero, so field 2 has its price at index 1.
    EXPECT_EQ(Field(2).Find("Locked/Price")->GetComponent<engine::Text>()->text,
              "x" + content::ToCoins(bwtest::RealContent().rooms[0].FeildUnlockAmount[1]).ToDisplayString());

    // The upgrade button of an unlocked field (its look is the BtnDisabler's to switch).
    FieldController& first = Controller(1);
    first.UnlockFreeField();
    *brindlewick::CurrencyManager::Instance->currencyModel.CurrentAmount = {900.0F, brindlewick::Notations::M};
    auto* upgrade = first.upgradeBtn->GetComponent<engine::Button>();
    // Forced on, so the click tests the way from the button to the field whatever the disabler has
    // set.
    upgrade->interactable = true;
    EXPECT_TRUE(upgrade->Click());
    // One upgrade allows a second animal and changes the label within the click, before any frame
    // runs.
    EXPECT_EQ(first.maxAnimalsAllowed, 2);
    EXPECT_EQ(first.currLevelText->text, "Lvl 2");
    session_.runner().RunFrames(1);
    EXPECT_TRUE(session_.SaveExists("cat_field1"));
}

// While the main tutorial shows, the game starts in the tutorial room, whose manager restores
// nothing: its first field waits for the tutorial's own unlock, which charges 1 K.
TEST(TutorialRoomFields, TheFirstFieldIsUnlockedThroughTheTutorialForItsCharge) {
    // Uses its own session instead of the fixture, whose SetUp would already have run frames
    // without a tutorial.
    bwtest::GameSession session;
    engine::FrameLoop& runner = session.Launch();
    auto& tutorial = session.world().CreateObject("tutorial").AddComponent<brindlewick::stand_in::TestMainTutorial>();
    // Must be set before the first frames run, because that is when the room to show is chosen.
    tutorial.showingTutorial = true;
    runner.RunFrames(2);
    GameObject* room = session.Find("Canvas/RoomView/RoomContainer/TutorialRoom");
    ASSERT_NE(room, nullptr) << "the tutorial room is shown";
    auto& field = *room->Find("Fields/Field1")->GetComponent<FieldController>();
    EXPECT_EQ(field.id, "cat_field1") << "the tutorial continues in room 0's record";
    EXPECT_TRUE(field.isLocked);
    // Makes sure the button clicked below belongs to this field and not to one in another room.
    ASSERT_EQ(UnitController::instance->field1.get(), &field);
    *brindlewick::CurrencyManager::Instance->currencyModel.CurrentAmount = {6.0F, brindlewick::Notations::K};
    EXPECT_TRUE(UnitController::instance->field1UnlockBtn->Click());
    EXPECT_FALSE(field.isLocked);
    // The tutorial must hear of the unlock exactly once, or it could move on by two steps.
    EXPECT_EQ(tutorial.Told("FieldUnlocked"), 1);
    // 6 K less the charge of 1 K leaves exactly 5 K.
    EXPECT_EQ(*brindlewick::CurrencyManager::Instance->currencyModel.CurrentAmount,
              brindlewick::CurrencyUnit(5.0F, brindlewick::Notations::K));
    EXPECT_EQ(UnitController::instance->managerController->unlockedFieldsCount, 1)
        << "the tutorial's unlock is not counted twice";
}

TEST_F(FieldsTest, TheAnimalTemplateSitsInASpotAndGrowsFromSixTenths) {
    EXPECT_EQ(unit_->animalTemplate.name, "Animal");
    // The first spot of field 1's only container, which is still empty in a new game.
    GameObject& spot = *Controller(1).containers[0]->GetChild(0);
    GameObject* animal = session_.world().Instantiate(unit_->animalTemplate, &spot);
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->GetComponent<engine::Image>()->sprite, "animal:Cat");
    EXPECT_EQ(animal->localScale(), (engine::Vector3{0.6F, 0.6F, 0.6F}));
    // Compares the widths without the scale of 0.6, so the animal would also fit its spot at full
    // size.
    EXPECT_LE(animal->sizeDelta().x, spot.sizeDelta().x);
    auto* handler = animal->GetComponent<brindlewick::AnimalHandler>();
    auto* anim = animal->GetComponent<brindlewick::AnimalAnimController>();
    ASSERT_TRUE(handler && anim);
    EXPECT_EQ(handler->FeedConsumingTime, 2);
    // AgeSize has to match the scale set on the object, or the growth would start from a size
    // other than the one shown.
    EXPECT_EQ(handler->AgeSize, (engine::Vector3{0.6F, 0.6F, 0.6F}));
    ASSERT_TRUE(anim->anim);
    // The controller must drive the Animator on the animal itself, since the states below are read
    // through it.
    EXPECT_EQ(anim->anim.get(), animal->GetComponent<engine::Animator>());
    // A new animal is in the Eat state without being told to.
    EXPECT_EQ(anim->anim->CurrentState(), "Eat");
    anim->PlayDeathAnim();
    // The change of state is read after a frame, which lets the animator act on the call.
    session_.runner().RunFrames(1);
    EXPECT_EQ(anim->anim->CurrentState(), "Dead");
}

}  // namespace
