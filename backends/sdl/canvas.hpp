#pragma once
// Where the design canvas lands in a window: scaled uniformly to fit, centred, with bars on the
// two sides that are left over. Pure arithmetic, so input mapping is testable without a window.
// Window pixels have y down with (0, 0) at the top left; canvas units have y up with (0, 0) at
// the centre of the canvas.
#include "backends/sdl/art.hpp"
#include "engine/math.hpp"

namespace sdl {

struct Letterbox {
    float scale = 1.0f;    // window pixels per canvas unit
    float offsetX = 0.0f;  // window pixel of the canvas's left edge
    float offsetY = 0.0f;  // window pixel of the canvas's top edge
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// The fit for a drawable area of the given size; a zero or negative size (a minimised window)
// gives scale 0, which maps nothing anywhere useful but never divides by zero.
Letterbox FitCanvas(int pixelWidth, int pixelHeight);

engine::Vector2 WindowToCanvas(const Letterbox& box, float px, float py);
engine::Vector2 CanvasToWindow(const Letterbox& box, engine::Vector2 canvas);
// An axis-aligned canvas rectangle (centre and size) in window pixels.
PixelRect CanvasRectToWindow(const Letterbox& box, engine::Vector2 centre, engine::Vector2 size);
// True for a canvas point inside the canvas (not in a bar).
bool InsideCanvas(engine::Vector2 canvas);

}  // namespace sdl
