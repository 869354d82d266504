// Animator transitions and end events.
#include <gtest/gtest.h>

#include "engine/animator.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// The members are initialised in order after the EngineTest base, so world exists before object,
// and object before anim. No state is added here; each test defines its own.
class AnimatorTest : public EngineTest {
protected:
    GameObject& object = world.CreateObject("animal");
    Animator& anim = object.AddComponent<Animator>();
};

TEST_F(AnimatorTest, ATriggerMovesTheStateAndIsConsumed) {
    anim.AddState("Eat");
    anim.AddState("Grown");
    // The arguments are the state left, the trigger and the state entered; here the last two share
    // a name.
    anim.AddTransition("Eat", "Grown", "Grown");
    // With nothing played explicitly, the first state added is the current one.
    runner.RunFrames(1);
    EXPECT_EQ(anim.CurrentState(), "Eat");
    anim.SetTrigger("Grown");
    anim.SetTrigger("Unused");
    runner.RunFrames(1);
    EXPECT_EQ(anim.CurrentState(), "Grown");
    EXPECT_FALSE(anim.IsTriggerSet("Grown"));
    EXPECT_TRUE(anim.IsTriggerSet("Unused")) << "a trigger no transition takes stays set";
    anim.ResetTrigger("Unused");
    EXPECT_FALSE(anim.IsTriggerSet("Unused"));
}

TEST_F(AnimatorTest, BoolTransitionsAndPlay) {
    anim.AddState("Idle");
    anim.AddState("Walk");
    // The arguments are the state left, the bool's name, the value it must have and the state
    // entered. Unlike a trigger, the bool is not used up, so the way back needs a transition of
    // its own.
    anim.AddBoolTransition("Idle", "Walk", true, "Walk");
    anim.AddBoolTransition("Walk", "Walk", false, "Idle");
    anim.SetBool("Walk", true);
    runner.RunFrames(1);
    EXPECT_EQ(anim.CurrentState(), "Walk");
    anim.SetBool("Walk", false);
    runner.RunFrames(1);
    EXPECT_EQ(anim.CurrentState(), "Idle");
    // Play takes a name that was not added as a state and makes it current as it stands.
    anim.Play("IdleGone");
    EXPECT_EQ(anim.CurrentState(), "IdleGone");
}

TEST_F(AnimatorTest, AStateEndSendsItsEventToTheObjectOnceThenMovesOn) {
    struct Spawner : Component {
        int spawned = 0;
        void Awake() override { OnMessage("SpawnBox", [this] { ++spawned; }); }
    };
    auto& spawner = object.AddComponent<Spawner>();
    anim.AddState("Idle");
    // Run lasts 0.5 seconds, sends SpawnBox when it ends and goes on to Idle. The checks at 0.4
    // and 0.6 seconds lie on either side of that end.
    anim.AddState("Run", 0.5, "SpawnBox", "Idle");
    anim.Play("Run");
    runner.RunSeconds(0.4);
    EXPECT_EQ(spawner.spawned, 0);
    runner.RunSeconds(0.2);
    EXPECT_EQ(spawner.spawned, 1);
    EXPECT_EQ(anim.CurrentState(), "Idle");
    runner.RunSeconds(1.0);
    EXPECT_EQ(spawner.spawned, 1);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsState) {
    anim.AddState("A");
    anim.AddState("B");
    // An empty first argument lets the transition start from whatever state is current, here A.
    anim.AddTransition("", "Go", "B");
    anim.SetEnabled(false);
    // Set while disabled, the trigger is kept and takes effect after the animator is enabled
    // again.
    anim.SetTrigger("Go");
    runner.RunFrames(3);
    EXPECT_EQ(anim.CurrentState(), "A");
    anim.SetEnabled(true);
    runner.RunFrames(2);  // Start, then the first Update
    EXPECT_EQ(anim.CurrentState(), "B");
}

}  // namespace
}  // namespace engine::testing
