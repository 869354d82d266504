// The UI model: clicks that respect interactable, enabled and shown; toggles; clamped values.
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <stdexcept>

#include "engine/ui.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// Drives UI components in an engine world and checks what listeners and getters report. Click and
// layout tables each feed one parameterised test: a click row sets three flags before a single
// Click, while a layout row carries a function that alters the column between two frames. Click,
// toggle and fraction results are read right after the call, but row positions only after
// RunFrames.
struct ClickCase {
    const char* label;
    bool interactable;
    bool enabled;
    bool shown;
    bool runs;
};
// Test names show the case's label, not its bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.label; }

class ButtonClick : public EngineTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClick, HandlersRunOnlyOnALiveInteractableButton) {
    const ClickCase& c = GetParam();
    GameObject& panel = world.CreateObject("panel");
    auto& button = panel.AddChild("button").AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.interactable = c.interactable;
    button.SetEnabled(c.enabled);
    // Hides the parent rather than the button, so in the parent_hidden row the button's own two
    // flags stay true and the click must still be refused.
    panel.SetActive(c.shown);
    EXPECT_EQ(button.Click(), c.runs);
    EXPECT_EQ(clicks, c.runs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonClick,
                         ::testing::Values(ClickCase{"live", true, true, true, true},
                                           ClickCase{"not_interactable", false, true, true, false},
                                           ClickCase{"disabled", true, false, true, false},
                                           ClickCase{"parent_hidden", true, true, false, false}),
                         [](const ::testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.label); });

TEST_F(EngineTest, AFailingClickHandlerDoesNotStopTheNextOne) {
    auto& button = world.CreateObject("b").AddComponent<Button>();
    int after = 0;
    button.onClick.AddListener([] { throw std::runtime_error("handler failed"); });
    button.onClick.AddListener([&] { ++after; });
    // True means the button took the click, not that its handlers succeeded: the first one throws,
    // and its exception ends up in the log instead of reaching the caller.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Log().Contains("click handler of engine::Button on 'b' failed: handler failed"));
}

TEST_F(EngineTest, ToggleNotifiesOnlyOnChange) {
    auto& toggle = world.CreateObject("t").AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    // The silent set has really turned the toggle off, so this is a change again and notifies. Had
    // the silent set been ignored, seen would hold one entry; had it notified, a false would stand
    // between the two.
    toggle.SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(EngineTest, FractionsAreClampedAndNonFiniteReadsZero) {
    GameObject& o = world.CreateObject("o");
    auto& image = o.AddComponent<Image>();
    auto& bar = o.AddComponent<Scrollbar>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has its own row because comparisons with it are false, so a plain min and max clamp may
    // let it through.
    const std::pair<float, float> cases[] = {{0.25F, 0.25F}, {-1.0F, 0.0F}, {3.0F, 1.0F}, {nan, 0.0F}};
    for (auto [in, out] : cases) {
        image.SetFillAmount(in);
        bar.SetValue(in);
        EXPECT_EQ(image.fillAmount(), out) << in;
        EXPECT_EQ(bar.value(), out) << in;
    }
}

// A column of three 10-high rows; each case changes one thing the arrangement follows and the
// next frame must show it in the third row's height.
struct LayoutCase {
    const char* label;
    void (*change)(LayoutGroup& group, GameObject& column);
    float thirdRowY;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

class LayoutFollows : public EngineTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutFollows, TheNextFrameShowsTheChange) {
    GameObject& column = world.CreateObject("column");
    LayoutGroup& group = column.AddComponent<LayoutGroup>();
    for (const char* name : {"a", "b", "c"}) column.AddChild(name).SetSizeDelta({10.0F, 10.0F});
    runner.RunFrames(1);
    ASSERT_FLOAT_EQ(column.GetChild(2)->anchoredPosition().y, -10.0F);
    GetParam().change(group, column);
    runner.RunFrames(1);
    EXPECT_FLOAT_EQ(column.GetChild(2)->anchoredPosition().y, GetParam().thirdRowY);
}

// Spacing 5 makes the column 40 high, so centres run 15, 0, -15. A first row of 20 also gives 40,
// with centres 10, -5, -15. Hiding the first row keeps 30, and the third child moves up to the
// second slot at 0. A fourth row gives 15, 5, -5, -15. After the reorder, GetChild(2) is the
// former second row, now in the slot at -10.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFollows,
    ::testing::Values(
        // Three rows of 10 from the top edge at 15: centres 10, 0, -10. The column never shrinks.
        LayoutCase{"nothing", [](LayoutGroup&, GameObject&) {}, -10.0F},
        LayoutCase{"spacing", [](LayoutGroup& g, GameObject&) { g.spacing = 5.0F; }, -15.0F},
        LayoutCase{"row_resized", [](LayoutGroup&, GameObject& c) { c.GetChild(0)->SetSizeDelta({10.0F, 20.0F}); }, -15.0F},
        LayoutCase{"row_hidden", [](LayoutGroup&, GameObject& c) { c.GetChild(0)->SetActive(false); }, 0.0F},
        LayoutCase{"row_moved_away", [](LayoutGroup&, GameObject& c) { c.GetChild(2)->SetLocalPosition({0.0F, 99.0F, 0.0F}); }, -10.0F},
        LayoutCase{"row_added", [](LayoutGroup&, GameObject& c) { c.AddChild("d").SetSizeDelta({10.0F, 10.0F}); }, -5.0F},
        LayoutCase{"order", [](LayoutGroup&, GameObject& c) { c.GetChild(2)->SetSiblingIndex(0); }, -10.0F}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace engine::testing
