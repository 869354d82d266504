// The food machine station as the room templates build it: its wiring, the loading point on the
// feeders' lane, the feeder and food-box templates, and the machine running in the real game.
#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "content/room/room_parts.hpp"
#include "engine/animator.hpp"
#include "engine/physics2d.hpp"
#include "engine/ui.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/production/box.hpp"
#include "game/production/box_spawner.hpp"
#include "game/production/feeder_anim_controller.hpp"
#include "game/production/feeder_boy_controller.hpp"
#include "game/production/food_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::FoodManager;
using brindlewick::UnitController;

// Path from the canvas down to the station. The tests append child paths to it, such as
// "/Unlocked/FoodMachineBtn", so a renamed object anywhere along it breaks the lookups below.
constexpr const char* kStation = "Canvas/RoomView/RoomContainer/Room_Cat/Machines/FoodMachine";

// Starts a whole game session for a test. Launch() has to come first: until then runner_ is null
// and there is no launched game for Find() and Food() to look in.
class FoodMachineSceneTest : public ::testing::Test {
protected:
    // runner_ borrows the loop that the session returns. Three frames run before a test looks at
    // anything, so the checks see objects that have been through their first updates, not a scene
    // just built.
    void Launch() {
        runner_ = &session_.Launch();
        runner_->RunFrames(3);
    }
    engine::GameObject* Find(std::string_view path) { return session_.Find(path); }
    // Both pointers must be set, as they are followed unchecked; the first test asserts them
    // before it calls this.
    static FoodManager& Food() { return *UnitController::instance->foodManager; }

    bwtest::GameSession session_;
    engine::FrameLoop* runner_ = nullptr;
};

TEST_F(FoodMachineSceneTest, TheStationIsWiredToTheUnitWithItsRoomsKeysAndLimits) {
    Launch();
    ASSERT_TRUE(UnitController::instance && UnitController::instance->foodManager);
    UnitController& unit = *UnitController::instance;
    FoodManager& food = Food();
    engine::GameObject* station = Find(kStation);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(&food.gameObject(), station);
    EXPECT_EQ(food.id, "cat_food");
    EXPECT_EQ(food.feederIdPrefix, "cat_feeder");
    EXPECT_EQ(food.maxLevels, bwtest::RealContent().limits.foodMaxLevels);
    EXPECT_EQ(food.MaxFeeders, bwtest::RealContent().limits.MaxFeeders);
    EXPECT_EQ(food.indicationIcon.get(), unit.foodIndicator.get());
    EXPECT_EQ(food.manager.get(), unit.managerController.get());
    // The save key equals food.id and is already there after launch, so a change to how the id is
    // built also moves the save.
    EXPECT_TRUE(session_.SaveExists("cat_food"));

    // The buttons, tappable by path; the tutorial's looks and buttons are the station's own.
    auto* upgrade = Find(std::string(kStation) + "/Unlocked/FoodMachineBtn");
    auto* unlock = Find(std::string(kStation) + "/Locked/FoodMachineUnlockBtn");
    auto* upgrading = Find(std::string(kStation) + "/Unlocked/Upgrading");
    ASSERT_TRUE(upgrade && unlock && upgrading);
    EXPECT_EQ(unit.foodUnlockedBtn.get(), upgrade->GetComponent<engine::Button>());
    EXPECT_EQ(unit.foodBtn.get(), unlock->GetComponent<engine::Button>());
    EXPECT_NE(upgrading->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(food.upgradeBtn.get(), upgrade);
    EXPECT_EQ(food.UpgradingBG.get(), upgrading);
    EXPECT_FALSE(upgrading->activeSelf()) << "shown only while upgrading";

    // The upgrade button's look: level, coin and price, and the machine's labels.
    auto* disabler = upgrade->GetComponent<brindlewick::BtnDisabler>();
    ASSERT_NE(disabler, nullptr);
    EXPECT_EQ(food.btnDisabler.get(), disabler);
    EXPECT_EQ(disabler->btn.get(), upgrade->GetComponent<engine::Button>());
    EXPECT_EQ(disabler->currLevelText.get(), food.currLevelText.get());
    ASSERT_TRUE(disabler->cost && food.UpgradeAmount);
    EXPECT_EQ(disabler->cost.get(), &food.UpgradeAmount->gameObject());
    EXPECT_EQ(food.currLevelText->text, "Lvl 1");
    EXPECT_EQ(food.UpgradeAmount->text, "x900");
    EXPECT_EQ(food.FoodPerSec->text, "1/Sec");
    ASSERT_TRUE(food.UpgradeImage);
    EXPECT_EQ(food.UpgradeImage->sprite, "bar_fill");
}

TEST_F(FoodMachineSceneTest, TheLoadingPointIsOnTheFeedersLaneAndFeedersAppearThere) {
    Launch();
    FoodManager& food = Food();
    ASSERT_TRUE(food.feedUnitPoint);
    engine::GameObject& point = *food.feedUnitPoint;
    EXPECT_TRUE(point.CompareTag("Feed"));
    EXPECT_NE(point.GetComponent<engine::BoxCollider2D>(), nullptr);
    const engine::GameObject* room = brindlewick::GameStateController::instance->ActiveRoom.get();
    ASSERT_NE(room, nullptr);
    // The lane constant is measured from the room, so the room's own x is taken off first: with a
    // room at x = 1000, the point has to stand at 1000 + kFeederLaneX.
    EXPECT_FLOAT_EQ(point.Position().x - room->Position().x, content::room::kFeederLaneX);

    // Level 1: one feeder, hired under the machine on the lane.
    ASSERT_EQ(food.feeders.size(), 1u);
    brindlewick::FeederBoyController& feeder = *food.feeders[0];
    EXPECT_EQ(feeder.gameObject().parent(), &food.gameObject());
    EXPECT_FLOAT_EQ(feeder.gameObject().Position().x, point.Position().x);
    // The id is feederIdPrefix plus a number counted from 1, so feeders[0] is "cat_feeder" + "1".
    EXPECT_EQ(feeder.id, "cat_feeder1");
    EXPECT_EQ(feeder.basketSize, bwtest::RealContent().rooms[0].FeederInitBasketSize);
    // The room data's speed is scaled by 2.7 on its way to the feeder: 2.0 in the data gives 5.4,
    // which the feeder template test further down checks for initMoveSpeed.
    EXPECT_FLOAT_EQ(feeder.moveSpeed, bwtest::RealContent().rooms[0].feederInitMoveSpeed * 2.7F);
}

// The feeders load from the stock as they come by, so the stock itself goes up and down; what
// the machine adds shows as the rises: one production step a second, each its rate.
TEST_F(FoodMachineSceneTest, TheMachineFillsItsStockEverySecondInTheRealGame) {
    Launch();
    FoodManager& food = Food();
    // Production per step grows with the level; at level 1 it is InitialFood itself. It is read
    // once before the loop because nothing here buys an upgrade.
    const float rate = bwtest::RealContent().rooms[0].InitialFood * static_cast<float>(food.foodModel.currentLevel);
    int rises = 0;
    float before = food.foodModel.currentFood;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        runner_->RunFrames(1);
        const float now = food.foodModel.currentFood;
        if (now > before) {
            ++rises;
            // A step adds its rate or just what still fits: with a rate of 2 and storage 10, a
            // stock of 9 rises by 1, not 2. A feeder loading in that same frame would make the
            // rise smaller, so the check relies on the two falling in different frames.
            EXPECT_FLOAT_EQ(now - before, std::min(rate, static_cast<float>(food.currentStorage) - before))
                << "frame " << frame;
        }
        before = now;
    }
    // At 60 frames a second the loop covers five seconds, so five steps. One fewer is allowed
    // because a step may fall just past the end or be covered by a load in the same frame.
    EXPECT_GE(rises, 4);
    EXPECT_LE(rises, 5);
    EXPECT_EQ(food.FoodInStock->text,
              std::to_string(food.GetCurrentFood()) + "/" + std::to_string(food.currentStorage));
}

// A room with only what the food machine's builder reads: the unit and the machines' row.
class FoodMachineBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& r = runner.world().CreateObject("room");
        unit = &r.AddComponent<UnitController>();
        machines = &r.AddChild("Machines");
        // Kangaroo is not the first room's kind, so keys fixed to "cat" inside the builder would
        // show in the tests that use this fixture.
        params.animalManaging = "Kangaroo";
        params.feederInitMoveSpeed = 2.0F;
        limits.foodMaxLevels = 40;
        limits.MaxFeeders = 4;
        content::room::RoomBuild b{r, *unit, params, limits};
        content::room::BuildFoodMachine(b, *machines);
        root = &r;
    }

    // Holds the world that root, machines and unit point into, so these plain pointers are good no
    // longer than this member.
    engine::FrameLoop runner;
    engine::GameObject* root = nullptr;
    engine::GameObject* machines = nullptr;
    UnitController* unit = nullptr;
    content::RoomParams params;
    content::UnitLimits limits;
};

TEST_F(FoodMachineBuildTest, KeysAndLimitsComeFromTheRoom) {
    FoodManager* food = unit->foodManager.get();
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->id, "kangaroo_food");
    EXPECT_EQ(food->feederIdPrefix, "kangaroo_feeder");
    EXPECT_EQ(food->maxLevels, 40);
    EXPECT_EQ(food->MaxFeeders, 4);
    EXPECT_EQ(&food->gameObject(), machines->Find("FoodMachine"));
}

TEST(FoodBoxTemplate, TheBoxShowsItsPictureUntilItsFeedAndGoesWhenItsAnimationEnds) {
    engine::FrameLoop runner;
    engine::GameObject* box = runner.world().Instantiate(content::room::FoodBoxTemplate());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<engine::Image>()->sprite, "food_box");
    EXPECT_NE(box->GetComponent<engine::BoxCollider2D>(), nullptr);
    auto* b = box->GetComponent<brindlewick::Box>();
    ASSERT_TRUE(b && b->food);
    EXPECT_EQ(b->food->GetComponent<engine::Image>()->sprite, "feed");
    EXPECT_FALSE(b->food->activeSelf());
    // Its animation ends by removing it.
    engine::Ref<engine::GameObject> held = box;
    runner.RunSeconds(2.0);
    EXPECT_FALSE(held);
}

TEST_F(FoodMachineBuildTest, TheFeederTemplateWalksWithTwoLooksAndAnAnimator) {
    FoodManager* food = unit->foodManager.get();
    ASSERT_TRUE(food && food->feederTemplate.build);
    engine::GameObject* o = runner.world().Instantiate(food->feederTemplate);
    ASSERT_NE(o, nullptr);
    auto* feeder = o->GetComponent<brindlewick::FeederBoyController>();
    ASSERT_NE(feeder, nullptr);
    EXPECT_FLOAT_EQ(feeder->initMoveSpeed, 2.0F * 2.7F);
    EXPECT_NE(o->GetComponent<engine::BoxCollider2D>(), nullptr);
    ASSERT_TRUE(feeder->feederFront && feeder->feederBack);
    EXPECT_EQ(feeder->feederFront->GetComponent<engine::Image>()->sprite, "feeder_front");
    EXPECT_EQ(feeder->feederBack->GetComponent<engine::Image>()->sprite, "feeder_back");
    EXPECT_TRUE(feeder->feederFront->activeSelf());
    EXPECT_FALSE(feeder->feederBack->activeSelf());
    ASSERT_NE(o->Find("Basket"), nullptr);
    EXPECT_EQ(o->Find("Basket")->GetComponent<engine::Image>()->sprite, "basket_box");

    // The animator follows the switch: out, stop, feed, back.
    auto* anim = o->GetComponent<brindlewick::FeederAnimController>();
    auto* animator = o->GetComponent<engine::Animator>();
    ASSERT_TRUE(anim && animator);
    EXPECT_EQ(anim->anim.get(), animator);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Pairs a controller call with the state it must lead to. The order counts, since the animator
    // carries its state from one row to the next: the rows walk a full round and end by leaving
    // WalkBack for WalkFront.
    const struct {
        void (brindlewick::FeederAnimController::*call)();
        const char* state;
    } steps[] = {
        {&brindlewick::FeederAnimController::PlayWalkFrontAnim, "WalkFront"},
        {&brindlewick::FeederAnimController::PlayIdleAnim, "Idle"},
        {&brindlewick::FeederAnimController::PlayFeedAnim, "Feed"},
        {&brindlewick::FeederAnimController::PlayWalkBackAnim, "WalkBack"},
        {&brindlewick::FeederAnimController::PlayWalkFrontAnim, "WalkFront"},
    };
    for (const auto& s : steps) {
        (anim->*s.call)();
        runner.RunFrames(2);
        EXPECT_EQ(animator->CurrentState(), s.state);
    }
    anim->PlayIdleAnim();
    anim->PlayFeedAnim();
    // No call follows the feed, so the animator has to come back to Idle by itself, and within 1.2
    // seconds.
    runner.RunSeconds(1.2);
    EXPECT_EQ(animator->CurrentState(), "Idle") << "a feed plays once, then the feeder stands";
}

}  // namespace
