#pragma once
// Line charts as SVG text, for the simulator's report: panels stacked on one picture, each with
// its own axes (linear, or base-10 log for amounts that span many powers), ticks, a grid and
// series; one legend for the picture. Every number is printed in a fixed form, so the same
// chart always gives the same bytes.
#include <string>
#include <string_view>
#include <vector>

namespace app::svg {

struct Point {
    double x = 0;
    double y = 0;
};

struct Tick {
    double value = 0;
    std::string label;
};

struct Axis {
    double lo = 0;
    double hi = 1;
    bool log = false;  // values at or below `lo` (0 included) are drawn at `lo`
    std::string title;
    std::vector<Tick> ticks;
};

struct Series {
    std::string label;  // in the legend; empty keeps it out
    std::string color;
    std::string dash;            // stroke-dasharray, empty for a solid line
    std::vector<Point> points;   // non-finite points break the line
    bool line = true;
    bool markers = false;        // a dot at each point
    double width = 2;
};

// A horizontal line at `y` from `x0` to `x1`, with a label above its left end.
struct Guide {
    double y = 0;
    double x0 = 0;
    double x1 = 0;
    std::string label;
    std::string color;
};

struct Panel {
    double top = 0;  // where the plot area starts, in pixels from the top of the picture
    double height = 0;
    Axis x;
    Axis y;
    std::vector<Series> series;
    std::vector<Guide> guides;
};

struct Chart {
    double width = 1000;  // at least: a long legend widens it
    double height = 720;
    double left = 90;    // the plot area's left edge
    double right = 760;  // and its right edge; the legend goes beyond it
    std::string title;
    std::vector<Panel> panels;
};

std::string Render(const Chart& chart);

// Text for an SVG (or any XML) text node or attribute.
std::string Escape(std::string_view text);

// Ticks at 1, 2 or 5 times a power of ten, about `count` of them from lo to hi, labelled with
// as many decimals as the step needs.
std::vector<Tick> LinearTicks(double lo, double hi, int count);

// `value` with `decimals` digits after the point, '.' whatever the locale.
std::string Fixed(double value, int decimals);

}  // namespace app::svg
