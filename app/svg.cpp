/*
 * Builds an SVG document by appending elements to one string. Render writes the page, its title
 * and the panels in order, then the legend. Later SVG elements paint over earlier ones, so the
 * order of calls is the stacking order: background, grid, series, guides, frame. Data values
 * become pixels through a Frame made for the panel, and coordinates are printed through P, whose
 * rounding also decides which points count as the same.
 */
#include "app/svg.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace app::svg {

namespace {

// Where a value lands along an axis, 0 at `lo` and 1 at `hi`, clamped to the axis.
double Fraction(const Axis& a, double v) {
    double lo = a.lo;
    double hi = a.hi;
    if (a.log) {
        // The floor keeps the logarithm finite when a log axis starts at 0.
        lo = std::log10(std::max(lo, 1e-300));
        hi = std::log10(std::max(hi, 1e-300));
        // Compared before taking the logarithm, so a 0 on an axis from 0 lands at the low end. On
        // an axis from 1 to 1000, a value of 10 gives (1 - 0) / (3 - 0), a third of the way.
        v = v > a.lo ? std::log10(v) : lo;
    }
    // Written as a negation so that a NaN bound is caught along with an empty or reversed axis;
    // this also avoids dividing by zero.
    if (!(hi > lo)) return 0;
    return std::clamp((v - lo) / (hi - lo), 0.0, 1.0);
}

// The plot area in pixels. SVG's y grows downwards, so Y measures up from the bottom edge. With
// left 90 and right 760, a value halfway along the axis gets x = 425.
struct Frame {
    double left, right, top, bottom;
    double X(const Axis& a, double v) const { return left + Fraction(a, v) * (right - left); }
    double Y(const Axis& a, double v) const { return bottom - Fraction(a, v) * (bottom - top); }
};

std::string P(double v) { return Fixed(v, 1); }

void Line(std::string& out, double x0, double y0, double x1, double y1, std::string_view stroke,
          double width, std::string_view dash = {}) {
    out += "<line x1=\"" + P(x0) + "\" y1=\"" + P(y0) + "\" x2=\"" + P(x1) + "\" y2=\"" + P(y1) +
           "\" stroke=\"" + std::string(stroke) + "\" stroke-width=\"" + P(width) + "\"";
    if (!dash.empty()) out += " stroke-dasharray=\"" + std::string(dash) + "\"";
    out += "/>\n";
}

// Here `y` is the text's baseline, not its top. `text` is escaped, but `extra` goes into the tag
// as it stands and must already be well-formed attributes.
void Text(std::string& out, double x, double y, std::string_view text, std::string_view anchor,
          std::string_view extra = {}) {
    out += "<text x=\"" + P(x) + "\" y=\"" + P(y) + "\" text-anchor=\"" + std::string(anchor) + "\"";
    if (!extra.empty()) out += " " + std::string(extra);
    out += ">" + Escape(text) + "</text>\n";
}

void Polyline(std::string& out, const std::string& points, const Series& s) {
    // Without fill="none" SVG would fill the area enclosed by the line in black.
    out += "<polyline fill=\"none\" stroke=\"" + s.color + "\" stroke-width=\"" + P(s.width) +
           "\" stroke-linejoin=\"round\"";
    if (!s.dash.empty()) out += " stroke-dasharray=\"" + s.dash + "\"";
    out += " points=\"" + points + "\"/>\n";
}

void DrawSeries(std::string& out, const Frame& f, const Panel& panel, const Series& s) {
    if (s.line) {
        std::string points;
        std::string last;
        int count = 0;
        auto flush = [&] {
            // A run needs two kept points to make a line; a lone point between gaps shows up only
            // if the series has markers.
            if (count >= 2) Polyline(out, points, s);
            points.clear();
            last.clear();
            count = 0;
        };
        for (const Point& p : s.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                flush();
                continue;
            }
            std::string xy = P(f.X(panel.x, p.x)) + "," + P(f.Y(panel.y, p.y));
            if (xy == last) continue;  // a long flat stretch draws the same pixel many times
            if (!points.empty()) points += ' ';
            points += xy;
            last = std::move(xy);
            ++count;
        }
        // The last run has no gap after it to end it.
        flush();
    }
    if (s.markers) {
        // Thousands of dots: their colour once for all, and one dot where several land alike.
        out += "<g fill=\"" + s.color + "\" fill-opacity=\"0.7\">\n";
        std::set<std::string> drawn;
        for (const Point& p : s.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            std::string dot = "<circle cx=\"" + P(f.X(panel.x, p.x)) + "\" cy=\"" + P(f.Y(panel.y, p.y)) +
                              "\" r=\"2.2\"/>\n";
            // Dots are compared as printed text, so centres that round to the same tenth of a
            // pixel are drawn once, at their first place in the order.
            if (drawn.insert(dot).second) out += dot;
        }
        out += "</g>\n";
    }
}

void DrawPanel(std::string& out, const Chart& chart, const Panel& panel) {
    const Frame f{chart.left, chart.right, panel.top, panel.top + panel.height};
    out += "<rect x=\"" + P(f.left) + "\" y=\"" + P(f.top) + "\" width=\"" + P(f.right - f.left) +
           "\" height=\"" + P(panel.height) + "\" fill=\"#fbfbfb\" stroke=\"none\"/>\n";
    for (const Tick& t : panel.y.ticks) {
        // A tick outside the axis is clamped to its edge, label included, rather than dropped.
        const double y = f.Y(panel.y, t.value);
        Line(out, f.left, y, f.right, y, "#e2e2e2", 1);
        Line(out, f.left - 5, y, f.left, y, "#444", 1);
        Text(out, f.left - 8, y + 4, t.label, "end");
    }
    for (const Tick& t : panel.x.ticks) {
        const double x = f.X(panel.x, t.value);
        Line(out, x, f.top, x, f.bottom, "#e2e2e2", 1);
        Line(out, x, f.bottom, x, f.bottom + 5, "#444", 1);
        Text(out, x, f.bottom + 19, t.label, "middle");
    }
    const double middle = (f.top + f.bottom) / 2;
    // The title turns about its own anchor point, so it stays centred on the panel's height and
    // reads upwards.
    Text(out, 20, middle, panel.y.title, "middle",
         "transform=\"rotate(-90 20 " + P(middle) + ")\"");
    Text(out, (f.left + f.right) / 2, f.bottom + 38, panel.x.title, "middle");
    for (const Series& s : panel.series) DrawSeries(out, f, panel, s);
    // The bounds over the data: they are what the chart is read against.
    for (const Guide& g : panel.guides) {
        const double y = f.Y(panel.y, g.y);
        const double x0 = f.X(panel.x, g.x0);
        const double x1 = f.X(panel.x, g.x1);
        Line(out, x0, y, x1, y, g.color, 1.5, "6 4");
        Text(out, x0 + 4, y - 5, g.label, "start", "fill=\"" + g.color + "\" font-size=\"12\"");
    }
    // The border comes last and unfilled, so values clamped to the edge do not paint over it.
    out += "<rect x=\"" + P(f.left) + "\" y=\"" + P(f.top) + "\" width=\"" + P(f.right - f.left) +
           "\" height=\"" + P(panel.height) + "\" fill=\"none\" stroke=\"#444\"/>\n";
}

void DrawLegend(std::string& out, const Chart& chart) {
    double y = chart.panels.empty() ? 60 : chart.panels.front().top + 14;
    const double x = chart.right + 20;
    std::vector<std::string> shown;  // a run drawn on several panels is listed once
    for (const Panel& panel : chart.panels) {
        for (const Series& s : panel.series) {
            if (s.label.empty()) continue;
            // The first series with a label decides the colour and sample shown for it.
            if (std::find(shown.begin(), shown.end(), s.label) != shown.end()) continue;
            shown.push_back(s.label);
            if (s.line) {
                Line(out, x, y, x + 26, y, s.color, s.width + 1, s.dash);
            } else {
                out += "<circle cx=\"" + P(x + 13) + "\" cy=\"" + P(y) + "\" r=\"4\" fill=\"" +
                       s.color + "\"/>\n";
            }
            Text(out, x + 34, y + 4, s.label, "start");
            y += 20;
        }
    }
}

}  // namespace

std::string Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return "n/a";
    // The largest double has 309 digits before the point; with a sign and the point, that leaves
    // room for 89 decimals. Anything longer makes to_chars fail and gives "n/a".
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return "n/a";
    std::string s(buf, r.ptr);
    // Drops the sign of a rounded zero: -0.04 at one decimal prints as "-0.0" and becomes "0.0".
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // Control characters are not allowed in XML 1.0 at all.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                    out += ' ';
                } else {
                    // The unsigned cast sends bytes from 0x80 up here, so UTF-8 letters pass
                    // through whole.
                    out += c;
                }
        }
    }
    return out;
}

std::vector<Tick> LinearTicks(double lo, double hi, int count) {
    std::vector<Tick> ticks;
    if (!std::isfinite(lo) || !std::isfinite(hi) || count < 1) return ticks;
    if (!(hi > lo)) {
        ticks.push_back({lo, Fixed(lo, 0)});
        return ticks;
    }
    const double raw = (hi - lo) / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    // The raw step is rounded up to 1, 2, 5 or 10 times its power of ten. From 0 to 47 with count
    // 5, raw is 9.4 and the step 10, giving ticks 0, 10, 20, 30 and 40.
    const double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
    // A step of 0.05 has a logarithm near -1.3, so two decimals. The small allowance keeps a step
    // such as 0.1 from gaining a digit through rounding error.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    const double first = std::ceil(lo / step - 1e-9);
    for (int i = 0;; ++i) {
        // Multiplied out afresh for each tick, so rounding errors do not add up; the allowances
        // here and in `first` keep ticks that fall on hi or lo.
        const double v = (first + i) * step;
        if (v > hi + step * 1e-9) break;
        ticks.push_back({v, Fixed(v, decimals)});
    }
    return ticks;
}

// Wide enough for the longest legend entry (about 7.5 pixels a letter at the legend's size).
double WidthFor(const Chart& chart) {
    std::size_t letters = 0;
    for (const Panel& panel : chart.panels) {
        for (const Series& s : panel.series) {
            std::size_t n = 0;
            // Counts letters, not bytes, by skipping UTF-8 continuation bytes.
            for (const char c : s.label) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            letters = std::max(letters, n);
        }
    }
    // The 64 covers DrawLegend's offsets of 20 and 34 plus a margin of 10. With right at 760, 30
    // letters need 760 + 64 + 225 = 1049 pixels.
    return std::max(chart.width, chart.right + 64 + 7.5 * static_cast<double>(letters));
}

std::string Render(const Chart& chart) {
    const double width = WidthFor(chart);
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + P(width) + "\" height=\"" +
           P(chart.height) + "\" viewBox=\"0 0 " + P(width) + " " + P(chart.height) +
           "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"13\">\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + P(width) + "\" height=\"" + P(chart.height) +
           "\" fill=\"#ffffff\"/>\n";
    Text(out, chart.left, 28, chart.title, "start", "font-size=\"17\" font-weight=\"bold\"");
    for (const Panel& panel : chart.panels) DrawPanel(out, chart, panel);
    DrawLegend(out, chart);
    out += "</svg>\n";
    return out;
}

}  // namespace app::svg
