#pragma once
// A small CPU canvas for the game's own pictures: shapes given as signed distance functions
// are filled with coverage-based alpha, so every edge is smooth at any size without
// supersampling. Pixels are premultiplied floats while drawing; Export gives straight-alpha
// RGBA8 with the colour of the nearest shape bled into transparent pixels, so scaling the
// texture never shows dark fringes. Pure code: no SDL, usable in tests as is.
#include <cstdint>
#include <functional>
#include <vector>

namespace sdl::art {

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;  // straight alpha, 0..1
};

// 0xRRGGBB with an opacity.
constexpr Colour Hex(std::uint32_t rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
Colour Mix(Colour a, Colour b, float t);
Colour Shade(Colour c, float amount);  // < 0 darker, > 0 lighter

struct Vec {
    float x = 0, y = 0;
};

// Distance from a point to a shape's edge, negative inside, in view units.
using Sdf = std::function<float(float x, float y)>;

struct Bounds {
    float x0, y0, x1, y1;  // view units; only pixels inside are visited
};

struct Shape {
    Sdf sdf;
    Bounds bounds;
};

// Shapes, in view units (y down).
Shape RoundRect(float x, float y, float w, float h, float radius);
Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Segment(Vec a, Vec b, float halfWidth);  // a stroke with round caps
Shape Polyline(const std::vector<Vec>& points, float halfWidth);
Shape Polygon(std::vector<Vec> points);
Shape Ring(float cx, float cy, float r, float halfWidth);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape cut);
Shape Offset(Shape s, float dx, float dy);
Shape Grow(Shape s, float by);  // rounded outset (negative: inset)

struct Paint {
    Colour top;
    Colour bottom;  // a vertical gradient between y0 and y1 (view units); equal colours: flat
    float y0 = 0, y1 = 1;
    static Paint Flat(Colour c) { return {c, c, 0, 1}; }
    static Paint Vertical(Colour top, Colour bottom, float y0, float y1) { return {top, bottom, y0, y1}; }
};

class Canvas {
public:
    Canvas(int width, int height);
    // Only rows [rowBegin, rowEnd) of a width x height picture: fills touch no other rows, so
    // bands of one picture can be drawn on several threads and joined, pixel for pixel the same.
    Canvas(int width, int height, int rowBegin, int rowEnd);

    int width() const { return width_; }
    int height() const { return height_; }

    // View: view unit (0,0) sits at pixel (ox, oy), one unit is `scale` pixels.
    void SetView(float ox, float oy, float scale);
    // A square view of `units` across, centred in the canvas (for icons).
    void SetSquareView(float units = 1.0f);
    float scale() const { return scale_; }
    float Pixel() const { return 1.0f / scale_; }  // one pixel in view units

    // Fills `shape` over what is there. `soft` blurs the edge by that many view units (soft
    // shadows).
    void Fill(const Shape& shape, const Paint& paint, float soft = 0.0f);
    void Fill(const Shape& shape, Colour c, float soft = 0.0f) { Fill(shape, Paint::Flat(c), soft); }

    // Premultiplied pixel access (tests); y within the canvas's rows.
    const float* At(int x, int y) const {
        return &px_[(static_cast<std::size_t>(y - rowBegin_) * width_ + x) * 4];
    }
    int rowBegin() const { return rowBegin_; }
    int rowEnd() const { return rowEnd_; }

    // Straight-alpha RGBA8, rows top first.
    std::vector<std::uint8_t> Export() const;
    // The canvas's rows as straight-alpha RGBA8 into `out`, without the bleed under clear pixels
    // (which needs the whole picture).
    void StraightInto(std::uint8_t* out) const;

private:
    int width_, height_;
    int rowBegin_, rowEnd_;
    float ox_ = 0, oy_ = 0, scale_ = 1;
    std::vector<float> px_;
};

// `draw(canvas)` run on the whole picture, in bands on up to four threads when it is large (a
// screen's backdrop took a twentieth of a second on one); the same pixels as one canvas.
std::vector<std::uint8_t> PaintBanded(int width, int height, const std::function<void(Canvas&)>& draw);

// Area-averaging resample of straight RGBA8 (used to shrink emoji bitmaps cleanly).
std::vector<std::uint8_t> Resample(const std::vector<std::uint8_t>& src, int sw, int sh, int dw, int dh);

}  // namespace sdl::art
