// The UI model: clicks that respect interactable, enabled and shown; toggles; clamped values.
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <stdexcept>

#include "engine/ui.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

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
    toggle.SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(EngineTest, FractionsAreClampedAndNonFiniteReadsZero) {
    GameObject& o = world.CreateObject("o");
    auto& image = o.AddComponent<Image>();
    auto& bar = o.AddComponent<Scrollbar>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> cases[] = {{0.25F, 0.25F}, {-1.0F, 0.0F}, {3.0F, 1.0F}, {nan, 0.0F}};
    for (auto [in, out] : cases) {
        image.SetFillAmount(in);
        bar.SetValue(in);
        EXPECT_EQ(image.fillAmount(), out) << in;
        EXPECT_EQ(bar.value(), out) << in;
    }
}

}  // namespace
}  // namespace engine::testing
