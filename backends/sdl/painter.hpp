#pragma once
// Draws a laid-out scene (layout.hpp) with SDL: each Image through Art (a rounded rectangle of
// its colour when Art has no such picture, a plain rectangle for an empty picture name), each
// Text through the text cache, aligned in its rectangle, a knob that shows a Toggle's state,
// and what an InputField holds (left-aligned, with a caret while it is typed into).
// Controls inside a button that is not interactable are drawn greyed out; an animator's motion
// fades, greys or sparkles what it moves (motion.hpp), and nothing is drawn outside the canvas.
#include <string>
#include <vector>

#include "backends/sdl/art.hpp"
#include "backends/sdl/canvas.hpp"
#include "backends/sdl/layout.hpp"
#include "engine/math.hpp"
#include "engine/ui.hpp"

struct SDL_Renderer;

namespace sdl {

class TextCache;

// The colour a control is drawn in: its own, or greyed and faded when `dimmed`.
Rgba ToRgba(engine::Color c, bool dimmed = false, bool isText = false);

class Painter {
public:
    Painter(SDL_Renderer* renderer, Art& art, TextCache& text);

    void Draw(const std::vector<LaidOut>& layout, const Letterbox& box,
              const engine::InputField* typingInto = nullptr);

    // A filled rectangle of the node's local rectangle (rounded corners of `radius` canvas
    // units, 0 for square) showing `fill` of it from the left, rotated with the node.
    void FillShape(const LaidOut& node, const Letterbox& box, Rgba colour, float radius, float fill);

private:
    void DrawText(const LaidOut& node, const Letterbox& box);
    void DrawInput(const LaidOut& node, const Letterbox& box, bool typing);
    void DrawString(const LaidOut& node, const Letterbox& box, const std::string& text, float fontSize,
                    engine::TextAlignment alignment, engine::Color color, float inset);
    void DrawToggleKnob(const LaidOut& node, const Letterbox& box, bool on);
    void ApplyClip(const LaidOut& node, const Letterbox& box);

    SDL_Renderer* renderer_;
    Art& art_;
    TextCache& text_;
    bool clipped_ = false;
    ClipRect lastClip_;
};

}  // namespace sdl
