/*
 * Converts between window pixels and canvas units through a Letterbox. FitCanvas derives the box
 * from the drawable size and the mapping functions only read it, so a box goes stale once the
 * window changes size. With a positive scale, WindowToCanvas and CanvasToWindow undo each other,
 * both flipping y.
 */
#include "backends/sdl/canvas.hpp"

#include <algorithm>

#include "backends/sdl/window.hpp"

namespace sdl {

Letterbox FitCanvas(int pixelWidth, int pixelHeight) {
    Letterbox box;
    box.pixelWidth = pixelWidth;
    box.pixelHeight = pixelHeight;
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        box.scale = 0.0f;
        return box;
    }
    const float w = static_cast<float>(pixelWidth);
    const float h = static_cast<float>(pixelHeight);
    // The smaller ratio keeps the whole canvas visible. A window twice the canvas's width but
    // equal in height gets scale 1 and a bar of half a canvas width on each side.
    box.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    box.offsetX = (w - kCanvasWidth * box.scale) * 0.5f;
    box.offsetY = (h - kCanvasHeight * box.scale) * 0.5f;
    return box;
}

engine::Vector2 WindowToCanvas(const Letterbox& box, float px, float py) {
    // Far outside the canvas, so a tap on a minimised window hits nothing.
    if (box.scale <= 0.0f) return {kCanvasWidth * 4.0f, kCanvasHeight * 4.0f};
    const float cx = (px - box.offsetX) / box.scale - kCanvasWidth * 0.5f;
    const float cy = kCanvasHeight * 0.5f - (py - box.offsetY) / box.scale;
    return {cx, cy};
}

engine::Vector2 CanvasToWindow(const Letterbox& box, engine::Vector2 canvas) {
    return {box.offsetX + (canvas.x + kCanvasWidth * 0.5f) * box.scale,
            box.offsetY + (kCanvasHeight * 0.5f - canvas.y) * box.scale};
}

PixelRect CanvasRectToWindow(const Letterbox& box, engine::Vector2 centre, engine::Vector2 size) {
    const engine::Vector2 c = CanvasToWindow(box, centre);
    const float w = size.x * box.scale;
    const float h = size.y * box.scale;
    // Window y runs down, so subtracting half the height gives the top edge.
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

bool InsideCanvas(engine::Vector2 canvas) {
    return canvas.x >= -kCanvasWidth * 0.5f && canvas.x <= kCanvasWidth * 0.5f &&
           canvas.y >= -kCanvasHeight * 0.5f && canvas.y <= kCanvasHeight * 0.5f;
}

}  // namespace sdl
