// The scene as laid out for drawing and tapping: draw order, transforms (checked against the
// engine's own world transforms), scroll placement and clipping, and which control a point hits.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/frame_loop.hpp"
#include "backends/sdl/layout.hpp"
#include "ui_fixture.hpp"

namespace sdl::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

class LayoutTest : public ::testing::Test {
protected:
    engine::FrameLoop runner;
    engine::World& world = runner.world();

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const LaidOut& n : LayOut(world)) out.push_back(n.object->name);
        return out;
    }
    const GameObject* TargetAt(Vector2 p) const { return HitTest(LayOut(world), p).target; }
};

TEST_F(LayoutTest, DrawOrderIsTreeOrderAndHiddenSubtreesAreLeftOut) {
    GameObject& a = world.CreateObject("a");
    a.AddChild("a1").AddChild("a1x");
    a.AddChild("a2");
    GameObject& hidden = a.AddChild("hidden");
    hidden.AddChild("under_hidden");
    hidden.SetActive(false);
    world.CreateObject("b");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "a1", "a1x", "a2", "b"}));

    a.GetChild(0)->SetAsLastSibling();  // a1 now draws after (on top of) a2
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "a2", "a1", "a1x", "b"}));
}

TEST_F(LayoutTest, RectanglesFollowTheEnginesWorldTransforms) {
    GameObject& root = world.CreateObject("root");
    root.SetLocalPosition({100, -50, 0});
    root.SetLocalScale({2, 1.5f, 1});
    root.SetLocalEulerZ(30);
    GameObject& mid = root.AddChild("mid");
    mid.SetLocalPosition({40, 70, 0});
    mid.SetLocalEulerZ(-75);
    mid.SetLocalScale({0.5f, 0.5f, 1});
    GameObject& leaf = mid.AddChild("leaf");
    leaf.SetLocalPosition({-30, 12, 0});
    leaf.SetSizeDelta({80, 40});
    leaf.SetLocalEulerZ(10);

    const auto layout = LayOut(world);
    for (const GameObject* o : {&root, &mid, &leaf}) {
        const LaidOut* n = FindLaidOut(layout, o);
        ASSERT_NE(n, nullptr) << o->name;
        EXPECT_NEAR(n->CanvasCentre().x, o->Position().x, 1e-3) << o->name;
        EXPECT_NEAR(n->CanvasCentre().y, o->Position().y, 1e-3) << o->name;
    }

    // With uniform scales the drawn rectangle is the size times the lossy scale, turned by
    // the summed angles.
    root.SetLocalScale({1.5f, 1.5f, 1});
    const auto uniform = LayOut(world);
    const LaidOut* n = FindLaidOut(uniform, &leaf);
    EXPECT_NEAR(n->CanvasSize().x, 80.0f * leaf.LossyScale().x, 1e-3);
    EXPECT_NEAR(n->CanvasSize().y, 40.0f * leaf.LossyScale().y, 1e-3);
    EXPECT_NEAR(std::remainder(n->CanvasDegrees() - leaf.EulerZ(), 360.0f), 0.0f, 1e-3);
    EXPECT_NEAR(n->CanvasCentre().x, leaf.Position().x, 1e-3);
}

struct ScrollCase {
    const char* label;
    float contentHeight;
    float position;
    float expectedContentTop;  // canvas y of the content's top edge
};
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.label; }

class ScrollPlacement : public LayoutTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollPlacement, ContentTopFollowsTheNormalizedPosition) {
    const ScrollCase& c = GetParam();
    // A 400-tall viewport centred at y = 100: top edge 300, bottom edge -100.
    GameObject& viewport = RootRect(world, "view", {0, 100}, {600, 400});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    GameObject& content = Rect(viewport, "content", {0, 12345}, {600, c.contentHeight});
    scroll.SetVerticalNormalizedPosition(c.position);

    const auto layout = LayOut(world);
    const LaidOut* n = FindLaidOut(layout, &content);
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->CanvasCentre().y + c.contentHeight / 2, c.expectedContentTop, 1e-3);
    EXPECT_NEAR(ContentOffset(c.contentHeight, 400, c.position), c.expectedContentTop - 300, 1e-3);
    ASSERT_TRUE(n->clip.has_value());
    EXPECT_FLOAT_EQ(n->clip->top, 300.0f);
    EXPECT_FLOAT_EQ(n->clip->bottom, -100.0f);
    EXPECT_FLOAT_EQ(n->clip->left, -300.0f);
    EXPECT_FLOAT_EQ(n->clip->right, 300.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ScrollPlacement,
    ::testing::Values(ScrollCase{"top", 1000, 1.0f, 300},            // top meets top
                      ScrollCase{"bottom", 1000, 0.0f, 900},         // bottom meets bottom: -100 + 1000
                      ScrollCase{"middle", 1000, 0.5f, 600},         // half of the 600 range
                      ScrollCase{"short_content_top", 250, 0.0f, 300},  // fits: stays top-aligned
                      ScrollCase{"equal_content", 400, 0.3f, 300}),
    [](const ::testing::TestParamInfo<ScrollCase>& p) { return std::string(p.param.label); });

TEST_F(LayoutTest, NestedScrollViewsClipToTheIntersection) {
    GameObject& outer = RootRect(world, "outer", {0, 0}, {600, 600});
    outer.AddComponent<engine::ScrollRect>();
    GameObject& content = Rect(outer, "content", {0, 0}, {600, 600});
    GameObject& inner = Rect(content, "inner", {200, 0}, {400, 200});
    inner.AddComponent<engine::ScrollRect>();
    GameObject& innerContent = Rect(inner, "inner_content", {0, 0}, {400, 200});

    const auto layout = LayOut(world);
    const LaidOut* n = FindLaidOut(layout, &innerContent);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(n->clip.has_value());
    EXPECT_FLOAT_EQ(n->clip->left, 0.0f);
    EXPECT_FLOAT_EQ(n->clip->right, 300.0f);  // the outer viewport's edge, not the inner's 400
    EXPECT_FLOAT_EQ(n->clip->top, 100.0f);
    EXPECT_FLOAT_EQ(n->clip->bottom, -100.0f);
    // The viewport itself is drawn under its parent's clip only.
    EXPECT_FALSE(FindLaidOut(layout, &outer)->clip.has_value());
}

TEST_F(LayoutTest, TheTopmostTargetTakesThePoint) {
    GameObject& back = RootRect(world, "back", {0, 0}, {1000, 1000});
    Paint(back, kGrey);
    GameObject& left = Rect(back, "left", {-200, 0}, {200, 200});
    Paint(left, kGrey);
    GameObject& right = Rect(back, "right", {200, 0}, {200, 200});
    Paint(right, kGrey);
    GameObject& overRight = Rect(back, "over_right", {250, 0}, {200, 200});  // a later sibling
    Paint(overRight, kGrey);
    GameObject& label = Rect(left, "label", {0, 0}, {200, 200});  // text does not take taps
    Label(label, "Left", engine::TextAlignment::MiddleCenter, 30);

    EXPECT_EQ(TargetAt({-200, 0}), &left);
    EXPECT_EQ(TargetAt({120, 0}), &right);     // only the lower one is there
    EXPECT_EQ(TargetAt({200, 0}), &overRight);  // both: the later sibling is on top
    EXPECT_EQ(TargetAt({0, 400}), &back);
    EXPECT_EQ(TargetAt({0, 600}), nullptr);  // outside everything

    overRight.GetComponent<engine::Image>()->SetEnabled(false);  // an image not drawn takes nothing
    EXPECT_EQ(TargetAt({200, 0}), &right);
    right.SetActive(false);
    EXPECT_EQ(TargetAt({120, 0}), &back);
}

TEST_F(LayoutTest, RotatedRectanglesAreHitByTheirShapeNotTheirBox) {
    GameObject& diamond = RootRect(world, "diamond", {0, 0}, {200, 200});
    diamond.SetLocalEulerZ(45);
    Paint(diamond, kGrey);
    EXPECT_EQ(TargetAt({0, 135}), &diamond);     // a tip: 141 from the centre
    EXPECT_EQ(TargetAt({90, 90}), nullptr);      // inside the box, outside the square
    diamond.SetLocalScale({0, 1, 1});              // flattened: nothing can hit it
    EXPECT_EQ(TargetAt({0, 0}), nullptr);
}

TEST_F(LayoutTest, HitFindsTheNearestHandlerAndScrollViewAbove) {
    GameObject& view = RootRect(world, "view", {0, 0}, {600, 400});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    GameObject& content = Rect(view, "content", {0, 0}, {600, 1000});
    GameObject& row = Rect(content, "row", {0, 450}, {600, 100});
    auto& rowButton = row.AddComponent<engine::Button>();
    GameObject& icon = Rect(row, "icon", {-250, 0}, {80, 80});
    Paint(icon, kGrey);
    auto& iconToggle = Rect(row, "switch", {250, 0}, {80, 80}).AddComponent<engine::Toggle>();

    Hit onIcon = HitTest(LayOut(world), {-250, 150});  // content top (200) minus 50
    EXPECT_EQ(onIcon.target, &icon);
    EXPECT_EQ(onIcon.button, &rowButton);
    EXPECT_EQ(onIcon.toggle, nullptr);
    EXPECT_EQ(onIcon.scroll, &scroll);

    Hit onSwitch = HitTest(LayOut(world), {250, 150});
    EXPECT_EQ(onSwitch.toggle, &iconToggle);
    EXPECT_EQ(onSwitch.button, nullptr);  // the toggle is nearer
    EXPECT_EQ(onSwitch.scroll, &scroll);

    rowButton.SetEnabled(false);  // a switched-off button handles nothing
    EXPECT_EQ(HitTest(LayOut(world), {-250, 150}).button, nullptr);
    scroll.SetEnabled(false);
    EXPECT_EQ(HitTest(LayOut(world), {-250, 150}).scroll, nullptr);
}

TEST_F(LayoutTest, ScrolledContentIsHitWhereItIsShownAndNotOutsideTheViewport) {
    GameObject& root = RootRect(world, "root", {0, 0}, {1080, 1920});
    ScrollList list = MakeScrollList(root, {0, 0}, {600, 400}, 10, 100);  // content 1000 tall
    for (std::size_t i = 0; i < 10; ++i) Paint(*list.content->GetChild(i), kGrey);

    // At the top, row 0 is in the top 100 of the viewport (y 100..200); row 5 is clipped away.
    EXPECT_EQ(TargetAt({0, 150}), list.content->GetChild(0));
    EXPECT_EQ(TargetAt({0, -350}), nullptr);  // where row 5 would be, below the viewport

    list.scroll->SetVerticalNormalizedPosition(0.0f);  // bottom: rows 6..9 shown
    EXPECT_EQ(TargetAt({0, 150}), list.content->GetChild(6));
    EXPECT_EQ(TargetAt({0, -150}), list.content->GetChild(9));

    list.scroll->SetVerticalNormalizedPosition(0.5f);  // offset 300: row 3 at the top
    EXPECT_EQ(TargetAt({0, 150}), list.content->GetChild(3));
}

TEST_F(LayoutTest, ControlsInsideAButtonThatIsNotInteractableAreDimmed) {
    GameObject& button = RootRect(world, "button", {0, 0}, {300, 100});
    auto& b = button.AddComponent<engine::Button>();
    GameObject& caption = Rect(button, "caption", {0, 0}, {300, 100});
    GameObject& sibling = RootRect(world, "sibling", {0, 300}, {300, 100});

    const auto dimmed = [&](const GameObject& o) { return FindLaidOut(LayOut(world), &o)->dimmed; };
    EXPECT_FALSE(dimmed(button));
    b.interactable = false;
    EXPECT_TRUE(dimmed(button));
    EXPECT_TRUE(dimmed(caption));
    EXPECT_FALSE(dimmed(sibling));
}

}  // namespace
}  // namespace sdl::testing
