// The chart writer's pieces: ticks, fixed numbers and escaping, and a drawn chart's extremes.
#include "app/svg.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace app::svg {
namespace {

std::vector<std::string> Labels(const std::vector<Tick>& ticks) {
    std::vector<std::string> out;
    for (const Tick& t : ticks) out.push_back(t.label);
    return out;
}

TEST(Svg, LinearTicksAtRoundSteps) {
    struct Case {
        double lo, hi;
        int count;
        std::vector<std::string> labels;
    };
    // Ticks are multiples of the step inside the range, so 26.7 ends at 25. Labels share the
    // decimals the step needs: steps of 0.5 give "2.0". The count is a guide, not a limit, as 0 to
    // 25 with 5 gives six ticks.
    const Case cases[] = {
        {0, 26.7, 8, {"0", "5", "10", "15", "20", "25"}},
        {0, 2, 8, {"0.0", "0.5", "1.0", "1.5", "2.0"}},
        {0, 0.35, 8, {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35"}},
        {0, 25, 5, {"0", "5", "10", "15", "20", "25"}},
        {3, 3, 5, {"3"}},
        {-1, 1, 4, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Labels(LinearTicks(c.lo, c.hi, c.count)), c.labels) << c.hi;
    EXPECT_TRUE(LinearTicks(0, std::nan(""), 5).empty());
}

TEST(Svg, FixedIsPlainAndNeverNegativeZero) {
    EXPECT_EQ(Fixed(1.26, 1), "1.3");
    EXPECT_EQ(Fixed(2.0 / 3, 2), "0.67");
    EXPECT_EQ(Fixed(-0.01, 1), "0.0");
    EXPECT_EQ(Fixed(-2.6, 0), "-3");
    EXPECT_EQ(Fixed(1e20, 0), "100000000000000000000");
    EXPECT_EQ(Fixed(std::nan(""), 1), "n/a");
    EXPECT_EQ(Fixed(HUGE_VAL, 1), "n/a");
}

TEST(Svg, EscapesMarkupAndControlCharacters) {
    EXPECT_EQ(Escape("a<b & \"c\" 'd'>"), "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;");
    // XML does not allow this control character, even escaped, so a space takes its place.
    EXPECT_EQ(Escape(std::string("x\x01y", 3)), "x y");
    EXPECT_EQ(Escape("Kühe"), "Kühe");
}

TEST(Svg, ValuesBeyondTheAxesAreDrawnOnTheirEdges) {
    Chart chart;
    chart.width = 200;
    chart.height = 200;
    chart.left = 50;
    chart.right = 150;
    Panel p;
    p.top = 50;
    p.height = 100;
    p.x = {0, 10, false, "", {}};
    p.y = {1, 1000, true, "", {}};
    Series s;
    s.color = "#000";
    // On the x axis 5 of 10 lands halfway, at 50 + 50 = 100. The y axis is logarithmic from 1 to
    // 1000: 31.6 is 10 to the 1.5, half of three decades, so it lands at 150 - 50 = 100. Zero has
    // no logarithm and goes to the bottom edge, 150.
    s.points = {{-5, 0}, {5, 31.6227766}, {20, 1e9}};
    p.series.push_back(s);
    chart.panels.push_back(p);
    const std::string text = Render(chart);
    EXPECT_NE(text.find("points=\"50.0,150.0 100.0,100.0 150.0,50.0\""), std::string::npos) << text;
}

TEST(Svg, ThePictureWidensForALongLegend) {
    Chart chart;
    Panel p;
    p.height = 100;
    Series s;
    s.color = "#000";
    s.label = "short";
    p.series.push_back(s);
    chart.panels.push_back(p);
    EXPECT_NE(Render(chart).find("viewBox=\"0 0 1000.0 720.0\""), std::string::npos);
    // The sum is 1274, with 7.5 for each of the 60 characters. It exceeds the usual 1000, so the
    // width follows it while the height stays at 720.
    chart.panels[0].series[0].label = std::string(60, 'x');  // 760 + 64 + 450
    EXPECT_NE(Render(chart).find("viewBox=\"0 0 1274.0 720.0\""), std::string::npos);
}

}  // namespace
}  // namespace app::svg
