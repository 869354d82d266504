// The mouse as a finger: taps click the button under them, drags and the wheel scroll, and
// nothing is clicked that the player cannot see or use.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/frame_loop.hpp"
#include "backends/sdl/touch.hpp"
#include "ui_fixture.hpp"

namespace sdl::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using Outcome = TouchInput::Outcome;

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

class TouchTest : public ::testing::Test {
protected:
    engine::FrameLoop runner;
    engine::World& world = runner.world();
    // 1280 x 960: half scale with 370-pixel bars at the sides, so the letterbox is exercised.
    Letterbox box = FitCanvas(1280, 960);
    TouchInput touch;

    Vector2 Px(Vector2 canvas) const { return CanvasToWindow(box, canvas); }
    Outcome Tap(Vector2 canvas) {
        const Vector2 p = Px(canvas);
        touch.Press(world, box, p.x, p.y);
        return touch.Release(world, box, p.x, p.y);
    }
    // Press at `from`, move in steps to `to` (canvas), release there.
    Outcome Drag(Vector2 from, Vector2 to, int steps = 4) {
        const Vector2 a = Px(from);
        const Vector2 b = Px(to);
        touch.Press(world, box, a.x, a.y);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            touch.Move(world, box, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        }
        return touch.Release(world, box, b.x, b.y);
    }
};

TEST_F(TouchTest, ATapClicksTheButtonUnderItOnly) {
    GameObject& panel = RootRect(world, "panel", {0, 0}, {1080, 1920});
    int buy = 0, sell = 0;
    GameObject& buyButton = Rect(panel, "buy", {-300, -600}, {300, 120});
    Paint(buyButton, kGrey);
    CountingButton(buyButton, buy);
    GameObject& sellButton = Rect(panel, "sell", {300, -600}, {300, 120});
    Paint(sellButton, kGrey);
    CountingButton(sellButton, sell);

    EXPECT_EQ(Tap({-300, -600}), Outcome::Clicked);
    EXPECT_EQ(Tap({-420, -640}), Outcome::Clicked);  // near a corner
    EXPECT_EQ(Tap({0, -600}), Outcome::None);         // between them
    EXPECT_EQ(buy, 2);
    EXPECT_EQ(sell, 0);
    EXPECT_EQ(Tap({300, -600}), Outcome::Clicked);
    EXPECT_EQ(sell, 1);
}

// An input field takes the tap for the window to type into; a button on top of it, a drag or
// a hidden field does not give it.
TEST_F(TouchTest, ATapOnAnInputFieldReportsThatField) {
    GameObject& panel = RootRect(world, "panel", {0, 0}, {1080, 1920});
    Paint(panel, kGrey);
    int behind = 0;
    CountingButton(panel, behind);  // a dialog's backdrop swallowing taps
    GameObject& box1 = Rect(panel, "value", {0, 200}, {400, 100});
    Paint(box1, kGrey);
    auto& value = box1.AddComponent<engine::InputField>();
    GameObject& box2 = Rect(panel, "cash", {0, -200}, {400, 100});
    Paint(box2, kGrey);
    auto& cash = box2.AddComponent<engine::InputField>();

    EXPECT_EQ(Tap({0, 200}), Outcome::InputTapped);
    EXPECT_EQ(touch.tappedInput(), &value);
    EXPECT_EQ(Tap({150, -220}), Outcome::InputTapped);
    EXPECT_EQ(touch.tappedInput(), &cash);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(Tap({0, 0}), Outcome::Clicked) << "between the fields: the backdrop";
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(Drag({0, 200}, {0, 400}), Outcome::None);
    box1.SetActive(false);
    EXPECT_EQ(Tap({0, 200}), Outcome::Clicked);
}

TEST_F(TouchTest, TheTopmostOfTwoOverlappingButtonsIsClicked) {
    int lower = 0, upper = 0, child = 0;
    GameObject& a = RootRect(world, "lower", {0, 0}, {400, 400});
    Paint(a, kGrey);
    CountingButton(a, lower);
    GameObject& b = RootRect(world, "upper", {100, 0}, {400, 400});
    Paint(b, kGrey);
    CountingButton(b, upper);
    GameObject& c = Rect(b, "child_button", {100, 0}, {100, 100});
    Paint(c, kGrey);
    CountingButton(c, child);

    Tap({0, 0});
    Tap({200, 0});
    Tap({-150, 0});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(child, 1);  // a child draws over its parent
    EXPECT_EQ(lower, 1);  // only where nothing covers it
}

struct SkipCase {
    const char* label;
    void (*change)(GameObject& top, engine::Button& topButton);
    int expectTop;
    int expectBelow;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.label; }

class TouchSkip : public TouchTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(TouchSkip, HiddenAndUnusableButtonsAreNotClicked) {
    const SkipCase& c = GetParam();
    int below = 0, top = 0;
    GameObject& lower = RootRect(world, "below", {0, 0}, {400, 400});
    Paint(lower, kGrey);
    CountingButton(lower, below);
    GameObject& upper = RootRect(world, "top", {0, 0}, {200, 200});
    Paint(upper, kGrey);
    engine::Button& upperButton = CountingButton(upper, top);
    c.change(upper, upperButton);
    Tap({0, 0});
    EXPECT_EQ(top, c.expectTop);
    EXPECT_EQ(below, c.expectBelow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchSkip,
    ::testing::Values(
        SkipCase{"live", [](GameObject&, engine::Button&) {}, 1, 0},
        // Hidden: it is not there, so the tap reaches what it covered.
        SkipCase{"hidden", [](GameObject& o, engine::Button&) { o.SetActive(false); }, 0, 1},
        SkipCase{"destroyed", [](GameObject& o, engine::Button&) { o.world().Destroy(&o); }, 0, 1},
        // Greyed out: it is shown, so it takes the tap and does nothing with it.
        SkipCase{"not_interactable", [](GameObject&, engine::Button& b) { b.interactable = false; }, 0, 0},
        // A button without its own picture still covers its rectangle.
        SkipCase{"no_image", [](GameObject& o, engine::Button&) { o.GetComponent<engine::Image>()->SetEnabled(false); }, 1, 0}),
    [](const ::testing::TestParamInfo<SkipCase>& p) { return std::string(p.param.label); });

TEST_F(TouchTest, APanelOverAButtonSwallowsTheTap) {
    int clicks = 0;
    GameObject& button = RootRect(world, "button", {0, 0}, {300, 300});
    Paint(button, kGrey);
    CountingButton(button, clicks);
    GameObject& popup = RootRect(world, "popup_backdrop", {0, 0}, {1080, 1920});
    Paint(popup, {0, 0, 0, 0.5f});
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    popup.SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, PressAndReleaseMustBeOnTheSameButton) {
    int a = 0, b = 0;
    GameObject& first = RootRect(world, "a", {-200, 0}, {200, 200});
    CountingButton(first, a);
    GameObject& second = RootRect(world, "b", {200, 0}, {200, 200});
    CountingButton(second, b);
    // Slid off one button onto another: no tap.
    EXPECT_EQ(Drag({-200, 0}, {200, 0}), Outcome::None);
    // Jitter of a few pixels is still a tap.
    const Vector2 p = Px({-200, 0});
    touch.Press(world, box, p.x, p.y);
    touch.Move(world, box, p.x + 3, p.y - 4);
    EXPECT_EQ(touch.Release(world, box, p.x + 5, p.y), Outcome::Clicked);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(TouchTest, AButtonGoneBeforeTheReleaseIsNotClicked) {
    int clicks = 0;
    GameObject& button = RootRect(world, "button", {0, 0}, {200, 200});
    CountingButton(button, clicks);
    const Vector2 p = Px({0, 0});
    touch.Press(world, box, p.x, p.y);
    world.Destroy(&button);
    EXPECT_EQ(touch.Release(world, box, p.x, p.y), Outcome::None);
    EXPECT_EQ(clicks, 0);
}

TEST_F(TouchTest, ATapFlipsAToggle) {
    GameObject& sw = RootRect(world, "switch", {0, 0}, {200, 100});
    auto& toggle = sw.AddComponent<engine::Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_EQ(Tap({0, 0}), Outcome::Toggled);
    EXPECT_EQ(Tap({50, 0}), Outcome::Toggled);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

class TouchScroll : public TouchTest {
protected:
    ScrollList list;
    int rowClicks = 0;
    void SetUp() override {
        GameObject& root = RootRect(world, "root", {0, 0}, {1080, 1920});
        list = MakeScrollList(root, {0, 0}, {600, 400}, 10, 100);  // range 600 canvas units
        for (std::size_t i = 0; i < 10; ++i) {
            Paint(*list.content->GetChild(i), kGrey);
            CountingButton(*list.content->GetChild(i), rowClicks);
        }
    }
    float Position() const { return list.scroll->verticalNormalizedPosition(); }
};

TEST_F(TouchScroll, DraggingUpShowsLowerContentAndTapsNothing) {
    EXPECT_EQ(Drag({0, -150}, {0, 150}), Outcome::Scrolled);  // 300 up: half the range
    EXPECT_NEAR(Position(), 0.5f, 1e-4);
    EXPECT_EQ(rowClicks, 0);
    Drag({0, 150}, {0, 0});  // 150 down
    EXPECT_NEAR(Position(), 0.75f, 1e-4);
    Drag({0, -190}, {0, 600}, 10);  // past the end: clamped
    EXPECT_FLOAT_EQ(Position(), 0.0f);
}

TEST_F(TouchScroll, TheWheelScrollsTheViewUnderThePointer) {
    list.scroll->SetVerticalNormalizedPosition(0.5f);
    const Vector2 inside = Px({0, 0});
    EXPECT_EQ(touch.Wheel(world, box, inside.x, inside.y, -1.0f), Outcome::Scrolled);  // towards the bottom
    EXPECT_NEAR(Position(), 0.5f - TouchInput::kWheelStep / 600.0f, 1e-4);
    touch.Wheel(world, box, inside.x, inside.y, 2.0f);
    EXPECT_NEAR(Position(), 0.5f + TouchInput::kWheelStep / 600.0f, 1e-4);
    const Vector2 outside = Px({0, 700});
    EXPECT_EQ(touch.Wheel(world, box, outside.x, outside.y, 1.0f), Outcome::None);
}

TEST_F(TouchScroll, AButtonInScrolledContentIsTappedWhereItIsShown) {
    int bottom = 0;
    GameObject* last = list.content->GetChild(9);
    last->GetComponent<engine::Button>()->onClick.AddListener([&] { ++bottom; });
    EXPECT_EQ(Tap({0, -150}), Outcome::Clicked);  // row 3 at the top position
    EXPECT_EQ(bottom, 0);
    list.scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(Tap({0, -150}), Outcome::Clicked);  // now the last row is there
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(rowClicks, 2);
}

TEST_F(TouchScroll, AViewSwitchedOffCannotBeScrolledByThePlayer) {
    list.scroll->SetVerticalNormalizedPosition(0.9f);
    list.scroll->SetEnabled(false);  // the tutorial holds the view in place
    Drag({0, -150}, {0, 150});
    const Vector2 p = Px({0, 0});
    touch.Wheel(world, box, p.x, p.y, -3.0f);
    EXPECT_FLOAT_EQ(Position(), 0.9f);
}

TEST_F(TouchScroll, ContentThatFitsDoesNotMove) {
    list.content->SetSizeDelta({600, 300});
    EXPECT_EQ(Drag({0, -100}, {0, 100}), Outcome::None);
    EXPECT_FLOAT_EQ(Position(), 1.0f);
}

}  // namespace
}  // namespace sdl::testing
