/*
 * Runs the notation legend in a frame loop and checks the rows it puts under its container.
 */
#include "game/core/currency_screen_creater.hpp"

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/ui.hpp"

namespace brindlewick {
namespace {

TEST(CurrencyLegend, OneRowPerNotationAboveSingleUnits) {
    engine::FrameLoop runner;
    engine::World& w = runner.world();
    engine::GameObject& container = w.CreateObject("rows");
    engine::GameObject& screen = w.CreateObject("legend");
    // Kept inactive until `container` and `currencyRow` are set, so the component is activated
    // with both in place.
    screen.SetActive(false);
    auto& legend = screen.AddComponent<CurrencyScreenCreater>();
    legend.container = container;
    legend.currencyRow = {"row", [](engine::GameObject& row) { row.AddChild("label").AddComponent<engine::Text>(); }};
    screen.SetActive(true);
    runner.RunFrames(1);

    ASSERT_EQ(container.childCount(), 34u);
    auto text = [&container](std::size_t i) {
        return container.GetChild(i)->GetChild(0)->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text(0), "1K = 1000s");
    EXPECT_EQ(text(1), "1M = 1000K");
    // Row i stands for notation i + 1: row 5 is aK, stored as 6, priced in a, stored as 5.
    EXPECT_EQ(text(5), "1aK = 1000a");
    EXPECT_EQ(text(33), "1fQ = 1000fT");
}

}  // namespace
}  // namespace brindlewick
