// Trigger contacts: reported once per contact, again after separating, only between shown boxes.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics2d.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// Two boxes that can meet along x. The members are initialised in the order they are declared, so
// the objects must stay above the components added to them, and the walker's recorder enters the
// journal before the field's.
class ContactTest : public EngineTest {
protected:
    GameObject& walker = world.CreateObject("walker");
    GameObject& field = world.CreateObject("field");
    Recorder& walkerRec = walker.AddComponent<Recorder>(&journal, "w");
    Recorder& fieldRec = field.AddComponent<Recorder>(&journal, "f");
    BoxCollider2D& walkerBox = walker.AddComponent<BoxCollider2D>();
    BoxCollider2D& fieldBox = field.AddComponent<BoxCollider2D>();

    void SetUp() override {
        walker.tag = "Worker";
        field.tag = "Field";
        fieldBox.size = {4.0F, 4.0F};
        // Starts out of reach: with half widths 2 and 0.5 the boxes meet up to x 2.5, so each test
        // decides for itself when contact begins.
        Place(10.0F);
    }
    void Place(float x) { walker.SetPosition({x, 0.0F, 0.0F}); }
};

TEST_F(ContactTest, EnterIsReportedOnceToBothSidesWithThePartner) {
    runner.RunFrames(1);
    EXPECT_TRUE(walkerRec.contacts.empty());
    Place(1.0F);
    // Five frames in contact must leave one entry on each side, holding the partner's tag and not
    // the component's own.
    runner.RunFrames(5);
    EXPECT_EQ(walkerRec.contacts, (std::vector<std::string>{"Field"}));
    EXPECT_EQ(fieldRec.contacts, (std::vector<std::string>{"Worker"}));
}

TEST_F(ContactTest, SeparatingAndMeetingAgainReportsAgain) {
    Place(0.0F);
    runner.RunFrames(2);
    // The frames spent apart are needed, since a contact is reported again only after it has been
    // seen to end.
    Place(10.0F);
    runner.RunFrames(2);
    Place(2.5F);  // edges touch: half widths 2 + 0.5
    runner.RunFrames(2);
    EXPECT_EQ(walkerRec.contacts.size(), 2U);
}

struct Exclusion {
    const char* label;
    // A plain function pointer, so the lambdas in the table cannot capture and get what they
    // change as arguments.
    void (*apply)(ContactTest&, GameObject& walker, BoxCollider2D& box, Recorder& rec);
    std::size_t expectedWalkerContacts;
};
// Test names show the case's label, not its bytes.
void PrintTo(const Exclusion& c, std::ostream* os) { *os << c.label; }

class ContactExclusion : public ContactTest, public ::testing::WithParamInterface<Exclusion> {};

TEST_P(ContactExclusion, OnlyShownEnabledBoxesTakePart) {
    // Applied while the boxes are still apart, so the exclusion is in force before they could
    // meet.
    GetParam().apply(*this, walker, walkerBox, walkerRec);
    Place(0.0F);
    runner.RunFrames(2);
    EXPECT_EQ(walkerRec.contacts.size(), GetParam().expectedWalkerContacts);
}

// In disabled_listener both boxes still overlap, but a disabled component is not told. all_on
// changes nothing and expects 1, which shows that the zeros come from the exclusions and not from
// the set-up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactExclusion,
    ::testing::Values(
        Exclusion{"hidden_object", [](ContactTest&, GameObject& w, BoxCollider2D&, Recorder&) { w.SetActive(false); }, 0},
        Exclusion{"disabled_box", [](ContactTest&, GameObject&, BoxCollider2D& b, Recorder&) { b.SetEnabled(false); }, 0},
        Exclusion{"disabled_listener", [](ContactTest&, GameObject&, BoxCollider2D&, Recorder& r) { r.SetEnabled(false); }, 0},
        Exclusion{"all_on", [](ContactTest&, GameObject&, BoxCollider2D&, Recorder&) {}, 1}),
    [](const ::testing::TestParamInfo<Exclusion>& p) { return std::string(p.param.label); });

TEST_F(ContactTest, HidingDuringAContactEndsItSoShowingReportsAgain) {
    Place(0.0F);
    runner.RunFrames(2);
    // The walker does not move in this test: being hidden for one frame is enough to end the
    // contact, and showing it starts a second one.
    walker.SetActive(false);
    runner.RunFrames(1);
    walker.SetActive(true);
    runner.RunFrames(1);
    EXPECT_EQ(walkerRec.contacts.size(), 2U);
}

TEST_F(ContactTest, BoxesFollowParentsAndScale) {
    // The field's box sits on a child offset 20 to the right, scaled by 2 through its parent.
    fieldBox.SetEnabled(false);
    GameObject& area = field.AddChild("area");
    area.SetLocalPosition({10.0F, 0.0F, 0.0F});
    field.SetLocalScale({2.0F, 2.0F, 1.0F});
    area.AddComponent<BoxCollider2D>().size = {1.0F, 1.0F};  // 2 x 2 in the world, centre x 20
    area.tag = "Area";
    // The walker spans 18.1 to 19.1 and the area's box 19 to 21, so they overlap by 0.1. With the
    // parent's scale left out the box would lie between 9.5 and 10.5, far out of reach.
    Place(18.6F);  // walker half width 0.5, area half width 1: touches from x 18.5
    runner.RunFrames(1);
    EXPECT_EQ(walkerRec.contacts, (std::vector<std::string>{"Area"}));
}

TEST_F(ContactTest, ABoxFollowsAnAncestorMovedAfterItWasRead) {
    // The field's box two levels down; moving the top of the tree must move the box, whether
    // or not the level between was read since it last moved.
    fieldBox.SetEnabled(false);
    GameObject& lane = field.AddChild("lane");
    GameObject& trigger = lane.AddChild("trigger");
    trigger.AddComponent<BoxCollider2D>().size = {1.0F, 1.0F};
    trigger.tag = "Trigger";
    field.SetPosition({-30.0F, 0.0F, 0.0F});
    Place(0.0F);
    // Has the box read at its far position first, so that a position remembered from here would be
    // noticed after the move.
    runner.RunFrames(2);
    ASSERT_TRUE(walkerRec.contacts.empty());
    field.SetPosition({0.0F, 0.0F, 0.0F});
    runner.RunFrames(1);
    EXPECT_EQ(walkerRec.contacts, (std::vector<std::string>{"Trigger"}));

    Place(10.0F);
    runner.RunFrames(1);
    // Both moves have to count: 5 from the lane and 5 from the field put the trigger at x 10. With
    // either one missed it would be at 5, and boxes of half width 0.5 would not reach the walker.
    lane.SetLocalPosition({5.0F, 0.0F, 0.0F});  // not read before the top moves again
    field.SetPosition({5.0F, 0.0F, 0.0F});
    runner.RunFrames(1);
    EXPECT_EQ(walkerRec.contacts.size(), 2U) << "the trigger is at x 10 now, where the walker waits";
}

TEST_F(ContactTest, ADestroyedBoxLeavesAndTheOthersStillMeet) {
    GameObject& post = world.CreateObject("post");
    post.tag = "Post";
    BoxCollider2D& postBox = post.AddComponent<BoxCollider2D>();
    post.SetPosition({20.0F, 0.0F, 0.0F});
    runner.RunFrames(1);
    // Destroys the box alone and leaves its object in place, after a frame in which it took part.
    world.Destroy(&postBox);
    runner.RunFrames(2);
    Place(20.0F);  // where the post's box was
    runner.RunFrames(2);
    EXPECT_TRUE(walkerRec.contacts.empty());
    // Goes on to the field to show that removing one box did not disturb the contacts of those
    // that remain.
    Place(0.0F);
    runner.RunFrames(2);
    EXPECT_EQ(walkerRec.contacts, (std::vector<std::string>{"Field"}));
}

TEST_F(ContactTest, AResizedOrShiftedBoxMeetsWithoutMoving) {
    runner.RunFrames(1);
    // The fields are written directly, with no call to announce it, so the change has to be
    // noticed in the next frame. A half width of 15 around x 10 reaches down to -5, past the
    // field's edge at 2.
    walkerBox.size = {30.0F, 1.0F};  // reaches the field from x 10
    runner.RunFrames(1);
    EXPECT_EQ(walkerRec.contacts, (std::vector<std::string>{"Field"}));
    walkerBox.size = {1.0F, 1.0F};
    runner.RunFrames(1);
    // Moves the centre of the box from 10 to 1 while the object stays where it is, which brings it
    // back onto the field.
    walkerBox.offset = {-9.0F, 0.0F};
    runner.RunFrames(1);
    EXPECT_EQ(walkerRec.contacts.size(), 2U);
}

TEST_F(ContactTest, ACallbackMayDestroyThePartner) {
    struct Eater : Component {
        void OnTriggerEnter2D(GameObject& other) override { Destroy(&other); }
    };
    walker.AddComponent<Eater>();
    // A reference rather than a pointer, as the field is freed during these frames and only a
    // reference can then be asked whether it is gone.
    Ref<GameObject> fieldRef = &field;
    Place(0.0F);
    runner.RunFrames(2);
    EXPECT_FALSE(fieldRef);
    // The journal is not cleared, so it starts with the set-up. The walker's recorder was added
    // before the eater and is told first; the field is then destroyed, so "f:Enter" never appears
    // and its removal hooks close the list.
    EXPECT_EQ(journal, (Journal{"w:Awake", "w:OnEnable", "f:Awake", "f:OnEnable", "w:Start", "f:Start", "w:Enter",
                                "f:OnDisable", "f:OnDestroy"}))
        << "a destroyed partner is not told";
}

}  // namespace
}  // namespace engine::testing
