/*
 * Shapes are closures that return a signed distance, each with a box around it; combining two
 * shapes wraps their closures and merges the boxes. A canvas maps view units to pixels, so the
 * view has to be set before Fill, which samples the distance at pixel centres, turns it into
 * coverage and blends into a premultiplied float buffer. The buffer then becomes straight-alpha
 * bytes, and clear pixels borrow colour from their neighbours. Large pictures are painted as bands
 * into one shared buffer, and that borrowing waits until the bands are joined.
 */
#include "backends/sdl/art_canvas.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <utility>

namespace sdl::art {

// `t` is not clamped here, so callers keep it within 0..1; alpha is mixed like the colours.
Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour Shade(Colour c, float amount) {
    const Colour target = amount < 0 ? Colour{0, 0, 0, c.a} : Colour{1, 1, 1, c.a};
    return Mix(c, target, std::fabs(amount));
}

Shape RoundRect(float x, float y, float w, float h, float radius) {
    // Half the shorter side is the largest radius that fits and gives fully round ends; 0 gives
    // square corners. The clamp needs `w` and `h` not to be negative.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f, hx = w * 0.5f - r, hy = h * 0.5f - r;
    return {[=](float px, float py) {
                // Measured from an inner rectangle shrunk by the radius: outside it the length of
                // (ox, oy) counts, inside it the nearer side. For a 4 x 2 box with radius 0.5, the
                // centre has qx -1.5 and qy -0.5, giving -0.5 - 0.5 = -1, the true distance to the
                // edge.
                const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x, y, x + w, y + h}};
}

Shape Circle(float cx, float cy, float r) {
    return {[=](float px, float py) { return std::hypot(px - cx, py - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled-circle distance divided by its gradient: exact enough for edges a pixel wide.
    return {[=](float px, float py) {
                const float nx = (px - cx) / rx, ny = (py - cy) / ry;
                const float k0 = std::sqrt(nx * nx + ny * ny);
                const float gx = nx / rx, gy = ny / ry;
                const float k1 = std::sqrt(gx * gx + gy * gy);
                // At the centre the gradient vanishes and the division below would be 0/0; the
                // shorter radius is the distance there. Elsewhere, with radii 2 and 1, the point
                // (4, 0) has k0 = 2 and k1 = 1, which gives 2.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

namespace {
float SegmentDistance(Vec a, Vec b, float px, float py) {
    const float bax = b.x - a.x, bay = b.y - a.y, pax = px - a.x, pay = py - a.y;
    const float len2 = bax * bax + bay * bay;
    // The projection onto the line is held between the two ends, which is what makes the caps
    // round. A segment of no length takes t = 0 and becomes a disc around `a`.
    const float t = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(pax - bax * t, pay - bay * t);
}

Bounds BoundsOf(const std::vector<Vec>& v, float grow) {
    // Starts inside out so that the first point replaces all four limits.
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec& p : v) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return {b.x0 - grow, b.y0 - grow, b.x1 + grow, b.y1 + grow};
}
}  // namespace

Shape Segment(Vec a, Vec b, float halfWidth) {
    return {[=](float px, float py) { return SegmentDistance(a, b, px, py) - halfWidth; },
            BoundsOf({a, b}, halfWidth)};
}

// Taking the nearest segment makes one shape with round joints, so a translucent stroke is not
// darker where its parts meet. The points are copied into the closure because callers pass
// temporary lists. A single point has no segment and paints nothing.
Shape Polyline(const std::vector<Vec>& points, float halfWidth) {
    return {[v = points, halfWidth](float px, float py) {
                float d = 1e30f;
                for (std::size_t i = 1; i < v.size(); ++i) d = std::min(d, SegmentDistance(v[i - 1], v[i], px, py));
                return d - halfWidth;
            },
            BoundsOf(points, halfWidth)};
}

Shape Polygon(std::vector<Vec> v) {
    // Must be read before `v` is moved into the closure.
    const Bounds b = BoundsOf(v, 0);
    return {[v = std::move(v)](float px, float py) {
                if (v.size() < 3) return 1e9f;
                float d = 1e30f;
                float s = 1.0f;
                // `j` trails `i` and starts at the last point, so the closing edge is included
                // without repeating the first point.
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                    const float wx = px - v[i].x, wy = py - v[i].y;
                    const float len2 = ex * ex + ey * ey;
                    const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                    const float bx = wx - ex * t, by = wy - ey * t;
                    d = std::min(d, bx * bx + by * by);
                    // Each edge that crosses the point's row on the proper side flips the sign, so
                    // an odd count means inside, whichever way the points wind. Pairing >= with <
                    // counts a corner shared by two edges once.
                    const bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            b};
}

// The absolute value folds the circle's distance around its line. With r 1 and half width 0.1, a
// point 0.95 out gives -0.05, inside the band, while the centre gives 0.9.
Shape Ring(float cx, float cy, float r, float halfWidth) {
    const float o = r + halfWidth;
    return {[=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - r) - halfWidth; },
            {cx - o, cy - o, cx + o, cy + o}};
}

Shape Union(Shape a, Shape b) {
    const Bounds u{std::min(a.bounds.x0, b.bounds.x0), std::min(a.bounds.y0, b.bounds.y0),
                   std::max(a.bounds.x1, b.bounds.x1), std::max(a.bounds.y1, b.bounds.y1)};
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](float x, float y) { return std::min(a(x, y), b(x, y)); }, u};
}

// The larger distance is negative only where both are, and the box shrinks to the overlap, so Fill
// visits few pixels.
Shape Intersect(Shape a, Shape b) {
    const Bounds i{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                   std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](float x, float y) { return std::max(a(x, y), b(x, y)); }, i};
}

// Negating the cut's distance makes its inside count as outside. Cutting adds no area, so the
// first shape's box still holds.
Shape Subtract(Shape a, Shape cut) {
    const Bounds keep = a.bounds;
    return {[a = std::move(a.sdf), c = std::move(cut.sdf)](float x, float y) { return std::max(a(x, y), -c(x, y)); },
            keep};
}

// The sampled point moves back by the offset while the box moves forward; both are needed, or the
// shape would be cropped.
Shape Offset(Shape s, float dx, float dy) {
    const Bounds b{s.bounds.x0 + dx, s.bounds.y0 + dy, s.bounds.x1 + dx, s.bounds.y1 + dy};
    return {[f = std::move(s.sdf), dx, dy](float x, float y) { return f(x - dx, y - dy); }, b};
}

Shape Grow(Shape s, float by) {
    const Bounds b{s.bounds.x0 - by, s.bounds.y0 - by, s.bounds.x1 + by, s.bounds.y1 + by};
    return {[f = std::move(s.sdf), by](float x, float y) { return f(x, y) - by; }, b};
}

Canvas::Canvas(int width, int height) : Canvas(width, height, 0, std::max(height, 1)) {}

// Members initialise in declaration order, and each clamp relies on the one before: height, first
// row, end row, then the buffer size. The end cannot fall below the start, so a band may be empty
// but never has a negative size.
Canvas::Canvas(int width, int height, int rowBegin, int rowEnd)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), rowBegin_(std::clamp(rowBegin, 0, height_)),
      rowEnd_(std::clamp(rowEnd, rowBegin_, height_)),
      px_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(rowEnd_ - rowBegin_) * 4, 0.0f) {}

void Canvas::SetView(float ox, float oy, float scale) {
    ox_ = ox;
    oy_ = oy;
    // Fill and Pixel divide by the scale, so zero or less falls back to 1.
    scale_ = scale > 0 ? scale : 1.0f;
}

void Canvas::SetSquareView(float units) {
    // Uses the whole picture's height, not the band's rows, so all bands share one view. A 200 x
    // 100 canvas with one unit gets scale 100 and starts at pixel (50, 0).
    const float side = static_cast<float>(std::min(width_, height_));
    SetView((static_cast<float>(width_) - side) * 0.5f, (static_cast<float>(height_) - side) * 0.5f, side / units);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float soft) {
    const Bounds& b = shape.bounds;
    // A soft edge reaches `soft` beyond the shape and a sharp one half a pixel; without this
    // margin the box would cut them off.
    const float margin = soft + 2.0f * Pixel();
    const int x0 = std::max(0, static_cast<int>(std::floor(ox_ + (b.x0 - margin) * scale_)));
    const int y0 = std::max(rowBegin_, static_cast<int>(std::floor(oy_ + (b.y0 - margin) * scale_)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(ox_ + (b.x1 + margin) * scale_)));
    const int y1 = std::min(rowEnd_, static_cast<int>(std::ceil(oy_ + (b.y1 + margin) * scale_)));
    const float span = paint.y1 - paint.y0;
    for (int y = y0; y < y1; ++y) {
        const float vy = (static_cast<float>(y) + 0.5f - oy_) / scale_;
        // The gradient depends on the row alone, so it is mixed once per row. A span of zero keeps
        // the top colour instead of dividing by it.
        const float t = span != 0 ? std::clamp((vy - paint.y0) / span, 0.0f, 1.0f) : 0.0f;
        const Colour c = Mix(paint.top, paint.bottom, t);
        for (int x = x0; x < x1; ++x) {
            const float vx = (static_cast<float>(x) + 0.5f - ox_) / scale_;
            const float d = shape.sdf(vx, vy) * scale_;  // in pixels
            float cover;
            if (soft > 0) {
                const float sp = soft * scale_;
                // Coverage rises smoothly from 0 at `sp` pixels outside to 1 at `sp` inside, and
                // is one half on the edge. With sp 3, a pixel 1.5 outside has u 0.25 and coverage
                // of about 0.16.
                const float u = std::clamp((sp - d) / (2.0f * sp), 0.0f, 1.0f);
                cover = u * u * (3.0f - 2.0f * u);
            } else {
                // A one-pixel ramp: an edge through the pixel's centre covers 0.5, one 0.2 short
                // of it covers 0.3.
                cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            }
            if (cover <= 0) continue;
            const float a = c.a * cover;
            // `y` counts in the whole picture while the buffer starts at the band's first row.
            float* p = &px_[(static_cast<std::size_t>(y - rowBegin_) * width_ + x) * 4];
            p[0] = c.r * a + p[0] * (1 - a);
            p[1] = c.g * a + p[1] * (1 - a);
            p[2] = c.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    }
}

namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Gives fully transparent pixels the colour of their visible neighbours, a few rings out.
void Bleed(std::vector<std::uint8_t>& rgba, int w, int h) {
    std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < known.size(); ++i) known[i] = rgba[i * 4 + 3] > 0;
    // Each pass reaches one pixel further, so colour spreads at most three pixels.
    for (int pass = 0; pass < 3; ++pass) {
        // Pixels found in this pass are marked in a copy; marking them in `known` would let them
        // feed later neighbours and smear colour along the scan direction.
        std::vector<std::uint8_t> next = known;
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                if (known[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * w + nx;
                        if (!known[j]) continue;
                        r += rgba[j * 4];
                        g += rgba[j * 4 + 1];
                        b += rgba[j * 4 + 2];
                        ++n;
                    }
                }
                if (n == 0) continue;
                // Only colour is written; alpha stays 0, so the pixel remains invisible.
                rgba[i * 4] = static_cast<std::uint8_t>(r / n);
                rgba[i * 4 + 1] = static_cast<std::uint8_t>(g / n);
                rgba[i * 4 + 2] = static_cast<std::uint8_t>(b / n);
                next[i] = 1;
                changed = true;
            }
        }
        known.swap(next);
        if (!changed) break;
    }
}

}  // namespace

void Canvas::StraightInto(std::uint8_t* out) const {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        const float a = px_[i + 3];
        // Undoes the premultiplication: 0.25 stored at alpha 0.5 becomes 0.5, or 128 as a byte.
        // Almost clear pixels get black rather than a division by nearly zero.
        const float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        out[i] = ToByte(px_[i] * inv);
        out[i + 1] = ToByte(px_[i + 1] * inv);
        out[i + 2] = ToByte(px_[i + 2] * inv);
        out[i + 3] = ToByte(a);
    }
}

std::vector<std::uint8_t> Canvas::Export() const {
    std::vector<std::uint8_t> out(px_.size());
    StraightInto(out.data());
    Bleed(out, width_, rowEnd_ - rowBegin_);
    return out;
}

// `draw` may run several times at once, each time on a canvas of its own, so it must not change
// shared data without a lock and must paint the same picture on every call.
std::vector<std::uint8_t> PaintBanded(int width, int height, const std::function<void(Canvas&)>& draw) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    constexpr std::size_t kBandedFrom = 256 * 256;  // below this, threads cost more than they save
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // hardware_concurrency may report 0, hence the floor of one. Dividing the height by 16 leaves
    // each thread at least 16 rows.
    const int threads = std::min(static_cast<int>(std::min<unsigned>(4, std::max(1u, std::thread::hardware_concurrency()))),
                                 height / 16);
    if (row / 4 * static_cast<std::size_t>(height) < kBandedFrom || threads < 2) {
        Canvas whole(width, height);
        draw(whole);
        return whole.Export();
    }
    // Twice as many bands as threads, taken in turn: a sky band is done long before a ground one.
    const int bands = threads * 2;
    std::vector<std::uint8_t> out(row * static_cast<std::size_t>(height));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < bands; i = next++) {
            // A band ends on exactly the row where the next begins, so rounding leaves no gap: 300
            // rows in 8 bands split at 0, 37, 75, 112 and so on up to 300.
            Canvas band(width, height, height * i / bands, height * (i + 1) / bands);
            draw(band);
            // Bands write separate rows of `out`, so no lock is needed.
            band.StraightInto(out.data() + row * static_cast<std::size_t>(band.rowBegin()));
        }
    };
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread takes bands too.
    for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    // The helpers use this function's locals by reference, and the bleed reads across band
    // borders, so all must finish first.
    for (std::thread& t : helpers) t.join();
    Bleed(out, width, height);
    return out;
}

std::vector<std::uint8_t> Resample(const std::vector<std::uint8_t>& src, int sw, int sh, int dw, int dh) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(dw, 0)) * std::max(dh, 0) * 4, 0);
    // Unusable sizes or a short source give a clear picture of the requested size, empty if that
    // size is zero or less.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || src.size() < static_cast<std::size_t>(sw) * sh * 4) return out;
    const double fx = static_cast<double>(sw) / dw, fy = static_cast<double>(sh) / dh;
    for (int y = 0; y < dh; ++y) {
        const double sy0 = y * fy, sy1 = (y + 1) * fy;
        for (int x = 0; x < dw; ++x) {
            const double sx0 = x * fx, sx1 = (x + 1) * fx;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int yy = static_cast<int>(sy0); yy < std::min(sh, static_cast<int>(std::ceil(sy1))); ++yy) {
                const double wy = std::min<double>(yy + 1, sy1) - std::max<double>(yy, sy0);
                for (int xx = static_cast<int>(sx0); xx < std::min(sw, static_cast<int>(std::ceil(sx1))); ++xx) {
                    // The weight is the area the source pixel shares with the target pixel.
                    // Shrinking 3 columns to 2, the first target covers 0 to 1.5: all of column 0
                    // and half of column 1.
                    const double wgt = wy * (std::min<double>(xx + 1, sx1) - std::max<double>(xx, sx0));
                    if (wgt <= 0) continue;
                    const std::uint8_t* p = &src[(static_cast<std::size_t>(yy) * sw + xx) * 4];
                    const double a = p[3] / 255.0;
                    acc[0] += p[0] * a * wgt;  // premultiplied, so clear pixels add no colour
                    acc[1] += p[1] * a * wgt;
                    acc[2] += p[2] * a * wgt;
                    acc[3] += a * wgt;
                    area += wgt;
                }
            }
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * dw + x) * 4];
            if (area <= 0 || acc[3] <= 1e-9) continue;
            // Colour is divided by the summed alpha, alpha by the area. Half opaque red and half
            // clear gives red 127.5 / 0.5 = 255 with alpha 128, so the red does not darken.
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(std::lround(std::clamp(acc[c] / acc[3], 0.0, 255.0)));
            o[3] = static_cast<std::uint8_t>(std::lround(std::clamp(acc[3] / area * 255.0, 0.0, 255.0)));
        }
    }
    return out;
}

}  // namespace sdl::art
