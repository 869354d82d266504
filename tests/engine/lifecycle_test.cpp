// Lifecycle order, deferred destruction, the catch-all, scene loads and persistence.
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// A root with components a and b, and a child with component c.
Template TreeTemplate(Journal* j, bool rootActive, bool childActive) {
    // The captures are copies because the function runs later, inside Instantiate, after these
    // parameters are gone. The journal itself is held by pointer and must outlive the objects
    // built.
    return {"tree", [=](GameObject& root) {
                root.AddComponent<Recorder>(j, "a");
                root.AddComponent<Recorder>(j, "b");
                GameObject& child = root.AddChild("child");
                child.AddComponent<Recorder>(j, "c");
                child.SetActive(childActive);
                root.SetActive(rootActive);
            }};
}

// One tree shape with the journal expected at two moments, so that a hook which runs too early or
// too late shows up in the wrong list.
struct OrderCase {
    const char* label;
    bool rootActive;
    bool childActive;
    Journal duringInstantiate;
    Journal afterFirstFrame;  // new entries only
};
// Test names show the case's label, not its bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }

class LifecycleOrder : public EngineTest, public ::testing::WithParamInterface<OrderCase> {};

// Clearing the journal between the two comparisons separates what Instantiate runs before it
// returns from what waits for the first frame.
TEST_P(LifecycleOrder, CallsRunInTheDocumentedOrder) {
    const OrderCase& c = GetParam();
    GameObject* root = world.Instantiate(TreeTemplate(&journal, c.rootActive, c.childActive));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(journal, c.duringInstantiate);
    journal.clear();
    runner.RunFrames(1);
    EXPECT_EQ(journal, c.afterFirstFrame);
}

// All Awake calls of a tree come before its first OnEnable, parents before children. A component
// that is hidden, by its own object or by an ancestor, gets no call at all, not even Awake: in
// root_hidden the child's own flag is true and c still stays silent.
INSTANTIATE_TEST_SUITE_P(
    Trees, LifecycleOrder,
    ::testing::Values(
        OrderCase{"all_active", true, true,
                  {"a:Awake", "b:Awake", "c:Awake", "a:OnEnable", "b:OnEnable", "c:OnEnable"},
                  {"a:Start", "b:Start", "c:Start"}},
        OrderCase{"child_hidden", true, false, {"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"},
                  {"a:Start", "b:Start"}},
        OrderCase{"root_hidden", false, true, {}, {}}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return std::string(p.param.label); });

TEST_F(EngineTest, ShowingAHiddenTreeWakesItThenHidingDisablesIt) {
    GameObject* root = world.Instantiate(TreeTemplate(&journal, false, true));
    runner.RunFrames(1);
    ASSERT_TRUE(journal.empty());

    // Awake was held back while the tree was hidden. It runs inside SetActive, as no frame passes
    // before the journal is compared, while Start still waits for the next frame.
    root->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a:Awake", "b:Awake", "c:Awake", "a:OnEnable", "b:OnEnable", "c:OnEnable"}));
    journal.clear();
    runner.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"a:Start", "b:Start", "c:Start"}));
    journal.clear();

    // Hiding and showing again within one frame is not merged into nothing: both passes run at
    // once, and Awake is not repeated.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "b:OnDisable", "c:OnDisable", "a:OnEnable", "b:OnEnable",
                                "c:OnEnable"}));
    journal.clear();
    runner.RunFrames(1);
    EXPECT_TRUE(journal.empty()) << "Start runs once only";
}

TEST_F(EngineTest, UpdateRunsOnlyWhileEnabledAndShown) {
    GameObject* root = world.Instantiate(TreeTemplate(&journal, true, true));
    // The root holds two recorders, and the lookup gives the first one added, "a".
    auto* a = root->GetComponent<Recorder>();
    runner.RunFrames(3);
    EXPECT_EQ(a->updates, 3);
    a->SetEnabled(false);
    runner.RunFrames(2);
    // Enabled again before the object is hidden, so that the next two frames test hiding alone.
    // The count goes 3, stays 3 through both breaks, then reaches 4 with the last frame.
    a->SetEnabled(true);
    root->SetActive(false);
    runner.RunFrames(2);
    root->SetActive(true);
    runner.RunFrames(1);
    EXPECT_EQ(a->updates, 4);
}

// Updates write their label into a shared order; one may enable, resume and pause others.
class Sleeper : public Component {
public:
    Sleeper(std::string* order, char label) : order_(order), label_(label) {}
    Component* enables = nullptr;  // enabled in this one's Update, before the resumes
    std::vector<Sleeper*> wakes;   // resumed in this one's Update
    // Stays set after use, so the component pauses itself again in each Update that it gets.
    bool sleepNow = false;
    void Sleep() { PauseUpdates(); }

protected:
    void Update() override {
        *order_ += label_;
        // The label is already written by now, so the string shows whose turn it was before any of
        // these changes take effect. Pausing itself comes last.
        if (enables) enables->SetEnabled(true);
        for (Sleeper* s : wakes) s->ResumeUpdates();
        if (sleepNow) PauseUpdates();
    }

private:
    std::string* order_;
    char label_;
};

TEST_F(EngineTest, APausedComponentResumedBeforeItsTurnUpdatesThatFrameAndAfterItTheNext) {
    std::string order;
    GameObject& o = world.CreateObject("o");
    Sleeper& early = o.AddComponent<Sleeper>(&order, 'e');
    Sleeper& waker = o.AddComponent<Sleeper>(&order, 'w');
    Sleeper& added = o.AddComponent<Sleeper>(&order, 'n');
    Sleeper& late = o.AddComponent<Sleeper>(&order, 'l');
    o.AddComponent<Sleeper>(&order, 't');
    // Disabled before the first frame but created between the waker and the late one, so its place
    // in creation order is after 'w' and before 'l'.
    added.SetEnabled(false);
    runner.RunFrames(1);
    ASSERT_EQ(order, "ewlt");
    early.Sleep();
    late.Sleep();
    runner.RunFrames(1);
    EXPECT_EQ(order, "ewltwt");
    // One enabled earlier in the same frame leaves the list out of order behind this frame's
    // turn: the late one still gets its Update.
    waker.enables = &added;
    waker.wakes = {&early, &late};
    // The waker runs first, as early is asleep. It resumes early, whose turn has passed, and late,
    // whose turn is still to come, so this frame adds "wlt". The newly enabled 'n' does not update
    // until the next frame.
    runner.RunFrames(1);
    EXPECT_EQ(order, "ewltwtwlt");
    waker.enables = nullptr;
    waker.wakes.clear();
    runner.RunFrames(1);
    // The last frame adds "ewnlt": everything resumed or enabled is back at the place given by
    // creation, not at the end.
    EXPECT_EQ(order, "ewltwtwltewnlt") << "back in creation order";
}

TEST_F(EngineTest, AComponentPausedInItsOwnUpdateAndResumedKeepsItsPlace) {
    std::string order;
    GameObject& o = world.CreateObject("o");
    Sleeper& a = o.AddComponent<Sleeper>(&order, 'a');
    Sleeper& b = o.AddComponent<Sleeper>(&order, 'b');
    a.sleepNow = true;
    b.wakes = {&a};  // before the list is tidied
    // In each frame a updates and pauses itself, then b resumes it in the same frame, so a neither
    // misses the next frame nor moves behind b.
    runner.RunFrames(2);
    EXPECT_EQ(order, "abab");
    b.wakes.clear();
    runner.RunFrames(2);
    // In the first of these two frames a still runs, because b resumed it in the frame before, and
    // adds "ab". It pauses again, and the second frame adds just "b".
    EXPECT_EQ(order, "abababb") << "paused by its own Update and no longer resumed";
    a.sleepNow = false;
    // Paused and enabled are separate states: turning enabled off and on leaves the pause in
    // place, so b alone updates.
    a.SetEnabled(false);
    a.SetEnabled(true);
    runner.RunFrames(1);
    EXPECT_EQ(order, "abababbb") << "enabling does not resume a paused component";
}

// Flags its destructor, to tell when memory goes.
class Tracer : public Component {
public:
    // The flag belongs to the caller and is written by the destructor, so it must live until the
    // component has been freed.
    explicit Tracer(bool* freed) : freed_(freed) {}
    ~Tracer() override { *freed_ = true; }

private:
    bool* freed_;
};

TEST_F(EngineTest, DestroyReadsAbsentAtOnceAndFreesAtTheEndOfTheFrame) {
    bool rootFreed = false;
    bool childFreed = false;
    GameObject* root = world.Instantiate(TreeTemplate(&journal, true, true));
    root->AddComponent<Tracer>(&rootFreed);
    GameObject* child = root->GetChild(0);
    child->AddComponent<Tracer>(&childFreed);
    Ref<GameObject> rootRef = root;
    Ref<Recorder> childComponent = child->GetComponent<Recorder>();
    runner.RunFrames(1);
    journal.clear();

    // Destroy works in two steps. References and the root count change at once, while hooks and
    // memory wait for ProcessPending, so the objects still exist in between.
    world.Destroy(root);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childComponent) << "children go with their parent";
    EXPECT_EQ(world.rootCount(), 0U);
    EXPECT_TRUE(journal.empty()) << "removal hooks wait for the end of the frame";
    EXPECT_FALSE(rootFreed);

    // Called directly, without a frame, so that nothing else can add to the journal. The whole
    // tree is disabled before its first OnDestroy.
    world.ProcessPending();
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "b:OnDisable", "c:OnDisable", "a:OnDestroy", "b:OnDestroy",
                                "c:OnDestroy"}));
    EXPECT_TRUE(rootFreed);
    EXPECT_TRUE(childFreed);
    // The memory is gone by now, yet going through the reference is defined: it throws instead of
    // reaching the freed object.
    EXPECT_THROW((void)rootRef->name, MissingReference);
}

TEST_F(EngineTest, DestroyedInsideAFrameIsGoneForTheRestOfIt) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override { Destroy(victim.get()); }
    };
    // Counts into an int owned by the test, because the component is freed with its object before
    // the result is read.
    struct Counting : Component {
        explicit Counting(int* n) : updates(n) {}
        int* updates;
        void Update() override { ++*updates; }
    };
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    // a was created first, so its Update comes first and b is destroyed while its own turn is
    // still ahead in the same frame.
    a.AddComponent<Killer>().victim = &b;
    int bUpdates = 0;
    b.AddComponent<Counting>(&bUpdates);
    runner.RunFrames(1);
    EXPECT_EQ(bUpdates, 0) << "b's Update comes after a's in the frame";
    EXPECT_EQ(world.rootCount(), 1U);
}

// Removal hooks pair with earlier ones: a tree that was never shown had no Awake or OnEnable, so
// it gets no OnDisable or OnDestroy.
TEST_F(EngineTest, ObjectNeverShownGetsNoRemovalHooks) {
    GameObject* root = world.Instantiate(TreeTemplate(&journal, false, true));
    world.Destroy(root);
    runner.RunFrames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EngineTest, DestroyingOneComponentKeepsItsObject) {
    GameObject* root = world.Instantiate(TreeTemplate(&journal, true, true));
    auto recs = root->GetComponents<Recorder>();
    ASSERT_EQ(recs.size(), 2U);
    runner.RunFrames(1);
    journal.clear();
    world.Destroy(recs[0]);
    // The lookup passes over the destroyed component straight away, before the frame that runs its
    // hooks and removes it.
    EXPECT_EQ(root->GetComponent<Recorder>(), recs[1]);
    runner.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(root->componentCount(), 1U);
    EXPECT_TRUE(root->IsAlive());
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(EngineTest, AThrowingUpdateIsLoggedAndOthersStillRun) {
    GameObject& o = world.CreateObject("bad");
    // Added before the recorder, so the exception comes first in the frame and would stop the
    // recorder if it escaped. Two frames give two errors: the thrower is called again after it has
    // failed.
    o.AddComponent<Thrower>();
    auto& after = o.AddComponent<Recorder>(&journal, "after");
    runner.RunFrames(2);
    EXPECT_EQ(after.updates, 2);
    EXPECT_EQ(ErrorCount(), 2);
    EXPECT_TRUE(Log().Contains("Update of engine::testing::(anonymous namespace)::Thrower on 'bad' failed: boom"))
        << Log().Entries().front().line;
}

TEST_F(EngineTest, ATemplateThatFailsLeavesNothingBehind) {
    Template bad{"bad", [&](GameObject& root) {
                     root.AddComponent<Recorder>(&journal, "x");
                     throw std::runtime_error("half built");
                 }};
    // The exception does not reach the caller: it is logged and nullptr returned. The recorder had
    // been added by then, but hooks wait until the template is built, so the journal stays empty.
    EXPECT_EQ(world.Instantiate(bad), nullptr);
    runner.RunFrames(1);
    EXPECT_EQ(world.rootCount(), 0U);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Log().Contains("half built"));
}

TEST_F(EngineTest, SceneLoadReplacesTheSceneButKeepsPersistentObjects) {
    Ref<GameObject> kept;
    // The function runs when the scene is loaded, not here. It fills kept by reference, so the
    // variable must still exist at that time.
    world.AddScene("first", [&](World& w) {
        w.CreateObject("old").AddComponent<Recorder>(&journal, "old");
        GameObject& k = w.CreateObject("keeper");
        k.AddComponent<Recorder>(&journal, "keep");
        w.KeepAcrossSceneLoads(k);
        kept = &k;
    });
    world.AddScene("second", [&](World& w) { w.CreateObject("new").AddComponent<Recorder>(&journal, "new"); });
    ASSERT_TRUE(runner.LoadScene("first"));
    runner.RunFrames(1);
    journal.clear();

    ASSERT_TRUE(world.LoadScene(1));
    EXPECT_NE(world.Find("old"), nullptr) << "the load waits for the end of the frame";
    runner.RunFrames(1);
    // The old scene is taken down before the new one wakes. "keep" has no entry, as the persistent
    // object is neither disabled nor woken again, and the new object's Start is left for the next
    // frame.
    EXPECT_EQ(journal, (Journal{"old:OnDisable", "old:OnDestroy", "new:Awake", "new:OnEnable"}));
    EXPECT_EQ(world.activeSceneName(), "second");
    EXPECT_TRUE(kept);
    EXPECT_EQ(world.Find("old"), nullptr);
    EXPECT_NE(world.Find("new"), nullptr);
    EXPECT_FALSE(world.LoadScene("missing"));
}

TEST_F(EngineTest, PauseAndQuitReachEveryAwakeComponent) {
    GameObject* root = world.Instantiate(TreeTemplate(&journal, true, false));
    runner.RunFrames(1);
    journal.clear();
    runner.Pause(30.0);
    runner.Resume();
    runner.Quit();
    // Each notice reaches all components before the next step begins, and Quit also tears the tree
    // down. c is absent because its object was hidden from the start and so never woke.
    EXPECT_EQ(journal, (Journal{"a:Pause", "b:Pause", "a:Resume", "b:Resume", "a:Quit", "b:Quit", "a:OnDisable",
                                "b:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
    (void)root;
}

}  // namespace
}  // namespace engine::testing
