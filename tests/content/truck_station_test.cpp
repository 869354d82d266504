// The truck station of the real rooms: its keys, its displays and buttons, the unloading point
// in the pickers' lane, and the pickers it hires from its template.
#include <string>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "content/room/room_parts.hpp"
#include "content/room_template.hpp"
#include "content/scenes.hpp"
#include "engine/animator.hpp"
#include "engine/physics2d.hpp"
#include "engine/ui.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/picker_anim_controller.hpp"
#include "game/production/picker_girl_controller.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::DeliveryManager;
using brindlewick::PickerGirlController;
using brindlewick::UnitController;
using bwtest::RealContent;

class TruckStationTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests may use unit_ and
    // truck_ without checking them. Both are raw pointers into the running scene and hold good
    // because no test of this fixture launches again.
    void SetUp() override {
        session_.Launch().RunFrames(3);
        unit_ = UnitController::instance.get();
        ASSERT_TRUE(unit_);
        truck_ = unit_->deliveryManager.get();
        ASSERT_TRUE(truck_);
    }
    engine::GameObject* Room() const { return brindlewick::GameStateController::instance->ActiveRoom.get(); }

    bwtest::GameSession session_;
    UnitController* unit_ = nullptr;
    DeliveryManager* truck_ = nullptr;
};

TEST_F(TruckStationTest, KeysAndLimitsComeFromTheRoom) {
    EXPECT_EQ(truck_->id, "cat_truck");
    // The number of a picker is added to this prefix, which gives cat_picker1 for the first one.
    EXPECT_EQ(truck_->feederIdPrefix, "cat_picker");
    EXPECT_EQ(truck_->maxLevels, RealContent().limits.deliveryMaxLevels);
    EXPECT_EQ(truck_->maxPicker, RealContent().limits.maxPicker);
    ASSERT_EQ(truck_->animalImgs.size(), static_cast<std::size_t>(content::kKindCount));
    EXPECT_EQ(truck_->GetAnimalSprite(unit_->animalManaging), "animal:Cat");
    // The record is stored under the truck's own id, so a changed id would start a new record.
    EXPECT_TRUE(session_.SaveExists("cat_truck"));
    EXPECT_EQ(truck_->manager.get(), unit_->managerController.get());
}

TEST_F(TruckStationTest, DisplaysAndButtonsAreWired) {
    // The text is the load, a slash and the capacity: with a capacity of 20 an empty truck reads
    // 0/20.
    EXPECT_EQ(truck_->CapacityFilled->text, "0/" + std::to_string(RealContent().rooms[0].DeliveryInitialCapacity));
    EXPECT_TRUE(truck_->truckFillGo->activeSelf());
    EXPECT_FALSE(truck_->ReturnTimeGo->activeSelf());
    EXPECT_FALSE(truck_->WatchVideoButton->activeSelf());
    EXPECT_FALSE(truck_->UpgradingBG->activeSelf());
    EXPECT_EQ(truck_->currLevelText->text, "Lvl 1");
    EXPECT_EQ(truck_->UpGradeAmount->text.substr(0, 1), "x");
    EXPECT_EQ(truck_->UpgradeImage->sprite, "bar_fill");
    EXPECT_EQ(truck_->UpgradingBG->GetComponent<engine::Image>()->sprite, "upgrading");
    EXPECT_EQ(truck_->indicationIcon.get(), unit_->deliveryIndicator.get());
    ASSERT_TRUE(truck_->btnDisabler);
    EXPECT_EQ(&truck_->btnDisabler->gameObject(), truck_->upgradeBtn.get());
    EXPECT_EQ(truck_->truckAnim->CurrentState(), "Idle");

    engine::GameObject* room = Room();
    ASSERT_TRUE(room);
    // Each row pairs a button's path in the room with the UnitController field that must point at
    // it. Null marks a button that has no field to compare here; it is still checked for its
    // listener.
    const struct {
        const char* path;
        engine::Ref<engine::Button> UnitController::*wired;
    } buttons[] = {
        {"Machines/Truck/Unlocked/TruckBtn", &UnitController::deliveryUnlockedBtn},
        {"Machines/Truck/Locked/TruckUnlockBtn", &UnitController::deliveryBtn},
        {"Machines/Truck/Unlocked/TruckUpgrading", nullptr},
        {"Machines/Truck/Unlocked/TruckVideoBtn", nullptr},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.path);
        engine::GameObject* o = room->Find(b.path);
        ASSERT_TRUE(o);
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_TRUE(button);
        // Exactly one: with none a tap would do nothing, and with two it would act twice.
        EXPECT_EQ(button->onClick.listenerCount(), 1U);
        if (b.wired) {
            EXPECT_EQ((unit_->*b.wired).get(), button);
        }
    }
    EXPECT_EQ(unit_->deliveryTruck.get(), unit_->deliveryUnlocked.get());
}

TEST_F(TruckStationTest, TheUnloadingPointIsTheDeliveryTriggerInThePickersLane) {
    engine::GameObject* unload = truck_->truckUnitPoint.get();
    ASSERT_TRUE(unload);
    EXPECT_EQ(unload->tag, "Delivery");
    EXPECT_TRUE(unload->GetComponent<engine::BoxCollider2D>());
    // Measured from the room, so the result does not depend on where the room stands in the world.
    EXPECT_NEAR(unload->Position().x - Room()->Position().x, content::room::kPickerLaneX, 0.01);
    // Above the truck, below the fields.
    engine::GameObject* fields = Room()->Find("Fields");
    ASSERT_TRUE(fields);
    EXPECT_GT(unload->Position().y, truck_->gameObject().Position().y);
    // y grows upwards and the position is taken as the middle of the fields, so half the height
    // below it is their lower edge: a centre at 300 with a height of 200 gives 200.
    EXPECT_LT(unload->Position().y, fields->Position().y - fields->sizeDelta().y / 2);
}

TEST_F(TruckStationTest, PickersAreTheTrucksChildrenBuiltFromItsTemplate) {
    ASSERT_FALSE(truck_->pickers.empty());
    PickerGirlController* p = truck_->pickers[0].get();
    ASSERT_TRUE(p);
    engine::GameObject& o = p->gameObject();
    EXPECT_EQ(o.parent(), &truck_->gameObject());
    EXPECT_EQ(o.name, "Picker1");
    EXPECT_EQ(p->id, "cat_picker1");
    // The data's speed is multiplied by 2.7 for the scene: 10 in the data gives 27 here.
    EXPECT_FLOAT_EQ(p->initMoveSpeed, RealContent().rooms[0].pickerInitMoveSpeed * 2.7F);
    EXPECT_EQ(p->basketSize, RealContent().rooms[0].PickerInitBasketSize);
    EXPECT_TRUE(o.GetComponent<engine::BoxCollider2D>());
    auto* anim = o.GetComponent<brindlewick::PickerAnimController>();
    ASSERT_TRUE(anim && anim->anim);
    EXPECT_EQ(p->anim.get(), anim);
    EXPECT_NEAR(o.Position().x, truck_->truckUnitPoint->Position().x, 0.01);
    EXPECT_EQ(p->pickerFront->GetComponent<engine::Image>()->sprite, "picker_front");
    EXPECT_EQ(p->pickerBack->GetComponent<engine::Image>()->sprite, "picker_back");
    ASSERT_EQ(p->animalsInBoxes.size(), 3U);
    // Reached by position, as the second child of the picker's first child; a reordered template
    // would make these checks look at another object.
    engine::GameObject* basket = o.GetChild(0)->GetChild(1);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The list keeps the order of the children, so box i of the controller is the basket's
        // child i.
        EXPECT_EQ(basket->GetChild(i), p->animalsInBoxes[i].get());
        EXPECT_EQ(basket->GetChild(i)->GetComponent<engine::Image>()->sprite, "basket_box");
        EXPECT_EQ(basket->GetChild(i)->GetChild(0)->GetComponent<engine::Image>()->sprite, "animal:Cat");
    }
}

TEST_F(TruckStationTest, TheTruckDrivesOffAndComesBackInItsAnimator) {
    engine::Animator& a = *truck_->truckAnim;
    // Loading exactly the space that is left fills the truck, and a full truck drives off.
    truck_->LoadTruck(truck_->GetSpaceLeft());
    session_.runner().RunFrames(2);
    EXPECT_EQ(a.CurrentState(), "Move");
    // Long enough for Move to end by itself in IdleGone, where the truck waits.
    session_.runner().RunSeconds(1.6);
    EXPECT_EQ(a.CurrentState(), "IdleGone");
    // Ends the wait as a watched video does; without it the truck would stay away for its return
    // time.
    truck_->VideoForTruckCompleted();
    session_.runner().RunSeconds(1.1);
    EXPECT_EQ(a.CurrentState(), "Return");
    session_.runner().RunSeconds(1.6);
    EXPECT_EQ(a.CurrentState(), "Idle");
}

// No session here: the room is built from its template in a bare frame loop, because just the ids
// set by the template are read. Equal ids mean that the tutorial room and the cat room share one
// record.
TEST(TruckStationTemplates, TheTutorialRoomContinuesInTheCatRoomsRecords) {
    engine::FrameLoop runner;
    const content::GameContent& game = RealContent();
    engine::GameObject* room = runner.world().Instantiate(content::RoomTemplate(game.tutorialRoom, game.limits));
    ASSERT_TRUE(room);
    auto* truck = room->Find("Machines/Truck")->GetComponent<DeliveryManager>();
    ASSERT_TRUE(truck);
    EXPECT_EQ(truck->id, "cat_truck");
    EXPECT_EQ(truck->feederIdPrefix, "cat_picker");
}

}  // namespace
