#pragma once
// The game's pictures, drawn by our own code in one flat, friendly style (rounded panels, soft
// shadows, readable shapes): every picture name the scenes use maps to a drawing here; the
// animals come from the colour emoji font ("animal:Cat"), each glyph rendered once to a texture
// and scaled, with a drawn substitute where a kind has no emoji.
#include <cstddef>
#include <string_view>

struct SDL_Renderer;

namespace sdl {

struct Rgba {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;  // window pixels, y down
};

class Art {
public:
    explicit Art(SDL_Renderer* renderer);
    ~Art();
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;

    // Draws picture `name` into `dst`, tinted, with `fill` (0..1) of it shown from the left
    // (progress bars), `grey` without its colours. False when the name is unknown: the caller
    // then draws a plain rectangle.
    bool Draw(std::string_view name, const PixelRect& dst, Rgba tint, float fill = 1.0f,
              float rotationDegrees = 0.0f, bool grey = false);

    // Once per drawn frame, before its pictures: a picture asked for at one size, colour and
    // turn in half a second of frames running is taken to be still and gets a texture of exactly
    // that look (art.cpp). Without frames told, every draw counts as a first one.
    void BeginFrame();

    // Textures drawn so far: a picture is drawn once per size step and look, then turned,
    // tinted and faded as it is copied.
    std::size_t renders() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace sdl
