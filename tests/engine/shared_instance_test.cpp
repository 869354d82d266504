// The three registration policies of static shared instances, on weak handles.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/shared_instance.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// Takes its policy through the constructor, so that it is already set when Awake registers the
// component. The result is kept for the tests to read afterwards.
struct Registrar : Component {
    explicit Registrar(SharedPolicy p) : policy(p) {}
    SharedPolicy policy;
    static SharedInstance<Registrar> instance;
    bool registered = false;
    void Awake() override { registered = instance.Register(*this, policy); }
};
// One handle serves every test in the program, while each test has a world of its own.
SharedInstance<Registrar> Registrar::instance;

struct PolicyCase {
    const char* label;
    SharedPolicy policy;
    bool secondRegisters;
    bool firstObjectSurvives;
    bool secondObjectSurvives;
};
// Test names show the case's label, not its bytes.
void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.label; }

class SharedPolicies : public EngineTest, public ::testing::WithParamInterface<PolicyCase> {
protected:
    // Emptied after each case so that the next one starts with no instance registered.
    void TearDown() override { Registrar::instance.Clear(); }
    Registrar& Make(const char* name) {
        Template t{name, [&](GameObject& o) { o.AddComponent<Registrar>(GetParam().policy); }};
        return *world.Instantiate(t)->GetComponent<Registrar>();
    }
};

TEST_P(SharedPolicies, SecondComerFollowsThePolicy) {
    const PolicyCase& c = GetParam();
    // Weak handles are used because the policy may destroy either object; a plain reference could
    // not be asked whether its target still exists.
    Ref<Registrar> first = &Make("first");
    ASSERT_TRUE(first->registered);
    Registrar& made = Make("second");
    EXPECT_EQ(made.registered, c.secondRegisters);
    Ref<Registrar> second = &made;
    // The loser's object is looked at only after a frame has run, which gives a requested
    // destruction time to be carried out.
    runner.RunFrames(1);
    EXPECT_EQ(static_cast<bool>(first), c.firstObjectSurvives);
    EXPECT_EQ(static_cast<bool>(second), c.secondObjectSurvives);
    // With only_if_none the second is turned down but both objects live on, so the handle must
    // still point at the first.
    EXPECT_EQ(Registrar::instance.get(), c.secondRegisters ? second.get() : first.get());
}

INSTANTIATE_TEST_SUITE_P(Policies, SharedPolicies,
                         ::testing::Values(PolicyCase{"first_wins", SharedPolicy::FirstWins, false, true, false},
                                           PolicyCase{"newest_wins", SharedPolicy::NewestWins, true, false, true},
                                           PolicyCase{"only_if_none", SharedPolicy::OnlyIfNone, false, true, true}),
                         [](const ::testing::TestParamInfo<PolicyCase>& p) { return std::string(p.param.label); });

TEST_P(SharedPolicies, ADestroyedInstanceReadsAbsentAndMakesRoom) {
    Registrar& first = Make("first");
    world.Destroy(&first.gameObject());
    // No frame has run since Destroy, so the handle reads empty at once. Using it then throws
    // instead of reaching a dead component, and the next registration succeeds under all three
    // policies.
    EXPECT_FALSE(Registrar::instance);
    EXPECT_THROW((void)Registrar::instance->registered, MissingReference);
    Registrar& second = Make("second");
    EXPECT_TRUE(second.registered);
    EXPECT_EQ(Registrar::instance.get(), &second);
}

// Both components sit on one object, so removing the loser's whole object would take the winner
// with it. Only the old component may go, which leaves a count of 1.
TEST_F(EngineTest, NewestWinsOnOneObjectRemovesOnlyTheOldComponent) {
    GameObject& o = world.CreateObject("both");
    Ref<Registrar> old = &o.AddComponent<Registrar>(SharedPolicy::NewestWins);
    Registrar& newer = o.AddComponent<Registrar>(SharedPolicy::NewestWins);
    runner.RunFrames(1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(o.IsAlive());
    EXPECT_EQ(o.componentCount(), 1U);
    EXPECT_EQ(Registrar::instance.get(), &newer);
    // This test uses the plain fixture, without the TearDown above, so it has to clear the shared
    // handle itself.
    Registrar::instance.Clear();
}

}  // namespace
}  // namespace engine::testing
