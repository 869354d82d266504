// The field's feed machine and its food box, and the feeder's animation switch.
#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/animator.hpp"
#include "engine/physics2d.hpp"
#include "engine/ui.hpp"
#include "game/production/box.hpp"
#include "game/production/box_spawner.hpp"
#include "game/production/feeder_anim_controller.hpp"

namespace brindlewick {
namespace {

engine::Template BoxTemplate() {
    return {"box", [](engine::GameObject& root) {
                root.AddComponent<engine::Image>().sprite = "food_box";
                root.AddComponent<engine::BoxCollider2D>();
                // Starts hidden; the tests watch it appear when the box meets the machine.
                engine::GameObject& feed = root.AddChild("feed");
                feed.SetActive(false);
                root.AddComponent<Box>().food = feed;
            }};
}

// Holds one machine with a spawner and a collider, and lets a frame pass before the test body so
// that the machine has started. Boxes come either from the spawner, as children of the machine, or
// straight from the template at the world's origin.
class FoodBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& m = runner.world().CreateObject("machine");
        m.SetLocalPosition({500.0F, 0.0F, 0.0F});  // away from the boxes until one is moved in
        m.tag = "FeedMachine";
        // A small collider around the centre: a box spawned 40 above it stays clear until a test
        // moves it in.
        m.AddComponent<engine::BoxCollider2D>().size = {10.0F, 10.0F};
        // An extra child, so that a test can tell whether a new box goes to the front of the list
        // or to its end.
        m.AddChild("other");
        spawner = &m.AddComponent<BoxSpawner>();
        spawner->boxTemplate = BoxTemplate();
        spawner->pos = {0.0F, 40.0F, 0.0F};
        machine = &m;
        runner.RunFrames(1);
    }

    engine::FrameLoop runner;
    engine::GameObject* machine = nullptr;
    BoxSpawner* spawner = nullptr;
};

// Arming is spent by the spawn: the flag falls back to false, and a second call adds nothing until
// it is set again.
TEST_F(FoodBoxTest, ARunDropsOneBoxOnlyWhenAFeederArmedTheMachine) {
    spawner->SpawnBox();
    EXPECT_EQ(machine->childCount(), 1u) << "not armed: nothing";
    spawner->canSpawn = true;
    // Sent by name, so the text has to match the name the method is known by; the result of 1
    // shows that one receiver took it.
    EXPECT_EQ(machine->SendMessage("SpawnBox"), 1);
    ASSERT_EQ(machine->childCount(), 2u);
    engine::GameObject* box = machine->GetChild(0);
    EXPECT_NE(box->GetComponent<Box>(), nullptr) << "the new box comes first";
    EXPECT_EQ(box->localPosition(), (engine::Vector3{0.0F, 40.0F, 0.0F}));
    EXPECT_FALSE(spawner->canSpawn);
    spawner->SpawnBox();
    EXPECT_EQ(machine->childCount(), 2u) << "one box per run";
}

TEST_F(FoodBoxTest, TheBoxShowsItsFeedOnceInTheMachineAndGoesAtItsAnimationsEnd) {
    spawner->canSpawn = true;
    spawner->SpawnBox();
    engine::GameObject* box = machine->GetChild(0);
    engine::Ref<engine::GameObject> feed = box->GetComponent<Box>()->food;
    // The box at 40 above the machine's centre touches nothing there.
    runner.RunFrames(2);
    EXPECT_FALSE(feed->activeSelf());
    EXPECT_TRUE(box->GetComponent<engine::Image>()->enabled());
    // The position is relative to the machine, so zero lays the box on the machine's collider.
    box->SetLocalPosition({0.0F, 0.0F, 0.0F});
    runner.RunFrames(1);
    EXPECT_TRUE(feed->activeSelf());
    EXPECT_FALSE(box->GetComponent<engine::Image>()->enabled());

    // The ref turns false once its object is destroyed, which the plain pointer could not show.
    engine::Ref<engine::GameObject> held = box;
    EXPECT_EQ(box->SendMessage("DestroyBox"), 1);
    EXPECT_FALSE(held);
}

TEST_F(FoodBoxTest, OnlyTheFeedMachineShowsTheFeed) {
    engine::GameObject& other = runner.world().CreateObject("other");
    other.tag = "Field";
    other.AddComponent<engine::BoxCollider2D>();
    // Without a parent the box lands at the origin, right on top of "other". The fixture's machine
    // is 500 away, so the tag alone decides that the feed stays hidden.
    engine::GameObject* box = runner.world().Instantiate(BoxTemplate());
    ASSERT_NE(box, nullptr);
    runner.RunFrames(1);
    EXPECT_FALSE(box->GetComponent<Box>()->food->activeSelf());
}

// "Walk" is a lasting flag, while "Front", "Back" and "Feed" are triggers. No frame runs between
// the calls, so the animator has had no chance to use a trigger up: those found clear after
// PlayIdleAnim were cleared by the calls themselves.
TEST(FeederAnimation, EachCallSetsItsStateAndTheAnimatorsParameters) {
    engine::FrameLoop runner;
    engine::GameObject& o = runner.world().CreateObject("feeder");
    auto& animator = o.AddComponent<engine::Animator>();
    auto& anim = o.AddComponent<FeederAnimController>();
    anim.anim = animator;

    anim.PlayWalkFrontAnim();
    EXPECT_EQ(anim.GetCurrAnimState(), FeederAnimStates::MoveFront);
    EXPECT_TRUE(animator.GetBool("Walk"));
    EXPECT_TRUE(animator.IsTriggerSet("Front"));
    anim.PlayWalkBackAnim();
    EXPECT_EQ(anim.GetCurrAnimState(), FeederAnimStates::MoveBack);
    EXPECT_TRUE(animator.IsTriggerSet("Back"));
    anim.PlayIdleAnim();
    EXPECT_EQ(anim.GetCurrAnimState(), FeederAnimStates::Idle);
    EXPECT_FALSE(animator.GetBool("Walk"));
    EXPECT_FALSE(animator.IsTriggerSet("Front"));
    EXPECT_FALSE(animator.IsTriggerSet("Back"));
    anim.PlayFeedAnim();
    EXPECT_EQ(anim.GetCurrAnimState(), FeederAnimStates::Feed);
    EXPECT_TRUE(animator.IsTriggerSet("Feed"));

    // Without an animator the state is still kept.
    anim.anim.reset();
    anim.PlayWalkFrontAnim();
    EXPECT_EQ(anim.GetCurrAnimState(), FeederAnimStates::MoveFront);
}

}  // namespace
}  // namespace brindlewick
