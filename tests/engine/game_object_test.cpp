// The object tree and its transforms.
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// Compares each axis with a small tolerance, as rotating and scaling floats leaves rounding
// errors.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4F);
    EXPECT_NEAR(a.y, b.y, 1e-4F);
    EXPECT_NEAR(a.z, b.z, 1e-4F);
}

// The room is a root and the field its first child, so the room's placement affects the field's.
class TreeTest : public EngineTest {
protected:
    GameObject& room = world.CreateObject("room");
    GameObject& field = room.AddChild("field");
};

TEST_F(TreeTest, WorldPositionComposesScaleRotationAndPosition) {
    room.SetLocalPosition({100.0F, 0.0F, 0.0F});
    room.SetLocalScale({2.0F, 2.0F, 1.0F});
    room.SetLocalEulerZ(90.0F);
    field.SetLocalPosition({10.0F, 0.0F, 5.0F});
    // Scaled to (20, 0), turned a quarter to (0, 20), moved by 100 in x.
    ExpectNear(field.Position(), {100.0F, 20.0F, 5.0F});
    // The same steps undone in reverse: less the room's 100 in x this is (0, 40), turned back it
    // is (40, 0), and halved it is (20, 0).
    field.SetPosition({100.0F, 40.0F, 5.0F});
    ExpectNear(field.localPosition(), {20.0F, 0.0F, 5.0F});
    // There and back must give the starting point, whatever the room's scale and rotation.
    ExpectNear(room.InverseTransformPoint(room.TransformPoint({3.0F, -7.0F, 1.0F})), {3.0F, -7.0F, 1.0F});
}

TEST_F(TreeTest, SetParentKeepsWorldPlacementOrLocalOnRequest) {
    room.SetLocalPosition({50.0F, 50.0F, 0.0F});
    room.SetLocalScale({2.0F, 2.0F, 1.0F});
    GameObject& screen = world.CreateObject("screen");
    GameObject& arrow = screen.AddChild("arrow");
    arrow.SetLocalPosition({10.0F, 10.0F, 0.0F});

    // With true the arrow stays where it was in the world, so its local values must change: (10 -
    // 50) / 2 gives -20 on both axes, and a scale of 0.5 offsets the room's 2.
    ASSERT_TRUE(arrow.SetParent(&room, true));
    ExpectNear(arrow.Position(), {10.0F, 10.0F, 0.0F});
    ExpectNear(arrow.LossyScale(), {1.0F, 1.0F, 1.0F});

    ASSERT_TRUE(arrow.SetParent(&screen, false));
    arrow.SetLocalPosition({1.0F, 2.0F, 0.0F});
    // With false the local position is kept, so the arrow moves in the world with its new parent.
    ASSERT_TRUE(arrow.SetParent(&room, false));
    ExpectNear(arrow.localPosition(), {1.0F, 2.0F, 0.0F});
    EXPECT_EQ(arrow.parent(), &room);
    EXPECT_EQ(screen.childCount(), 0U);
}

TEST_F(TreeTest, SetParentRefusesCycles) {
    // Refused because the field is already below the room; the next line tries the shortest cycle,
    // an object as its own parent.
    EXPECT_FALSE(room.SetParent(&field));
    EXPECT_FALSE(room.SetParent(&room));
    EXPECT_EQ(field.parent(), &room);
}

TEST_F(TreeTest, SiblingOrderFindAndBoundsCheckedChildren) {
    GameObject& a = room.AddChild("a");
    GameObject& b = a.AddChild("b");
    // The field was added first by the fixture, so a starts at index 1.
    EXPECT_EQ(room.GetChild(1), &a);
    a.SetSiblingIndex(0);
    EXPECT_EQ(room.GetChild(0), &a);
    // Moving a to the front pushes the field back by one.
    EXPECT_EQ(field.GetSiblingIndex(), 1U);
    a.SetAsLastSibling();
    EXPECT_EQ(room.GetChild(1), &a);
    EXPECT_EQ(room.Find("a/b"), &b);
    // A search from the world starts its path with the root's name, while one from an object
    // starts at its children.
    EXPECT_EQ(world.Find("room/a/b"), &b);
    EXPECT_EQ(room.Find("a/missing"), nullptr);
    // An index out of range gives null and a log entry, not a failure.
    EXPECT_EQ(room.GetChild(9), nullptr);
    EXPECT_TRUE(Log().Contains("GetChild(9)"));
}

TEST_F(TreeTest, ComponentLookupsWalkUpAndDown) {
    struct Marker : Component {};
    auto& top = room.AddComponent<Marker>();
    GameObject& leaf = field.AddChild("leaf");
    auto& low = leaf.AddComponent<Marker>();
    // The search upwards begins at the object itself, so the leaf's own marker wins over the one
    // on the room.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &low);
    EXPECT_EQ(field.GetComponentInParent<Marker>(), &top);
    leaf.SetActive(false);
    // An inactive object is skipped on the way down unless true is passed, as in the next line.
    EXPECT_EQ(field.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(field.GetComponentInChildren<Marker>(true), &low);
    EXPECT_EQ(room.GetComponentsInChildren<Marker>(true).size(), 2U);
}

TEST_F(TreeTest, ActiveInHierarchyFollowsAncestors) {
    GameObject& leaf = field.AddChild("leaf");
    room.SetActive(false);
    // Switching off the room leaves the leaf's own flag alone; just its state within the hierarchy
    // changes.
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    GameObject& shown = world.CreateObject("shown");
    // Moving under an active parent is enough to make the leaf active again, since its own flag
    // was still set.
    leaf.SetParent(&shown);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST_F(TreeTest, MoveTowardsLandsExactlyOnTheTarget) {
    Vector3 p{0.0F, 0.0F, 0.0F};
    const Vector3 target{3.0F, 4.0F, 0.0F};
    p = Vector3::MoveTowards(p, target, 2.0F);
    // The target is 5 away, so a step of 2 covers 2/5 of each axis: 1.2 and 1.6.
    ExpectNear(p, {1.2F, 1.6F, 0.0F});
    p = Vector3::MoveTowards(p, target, 10.0F);
    // Exact equality on purpose: 3 remain and the step is 10, so the result must be the target
    // itself, with no overshoot or rounding.
    EXPECT_EQ(p, target);
}

}  // namespace
}  // namespace engine::testing
