#pragma once
// A software renderer drawing into a plain surface (no window, no display): the pictures'
// tests read its pixels back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "backends/sdl/art.hpp"

namespace sdl::testing {

struct Pixel {
    int r, g, b, a;
};

class ArtSurface {
public:
    ArtSurface(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_) art_ = std::make_unique<Art>(renderer_);
        Clear();
    }
    ~ArtSurface() {
        art_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    ArtSurface(const ArtSurface&) = delete;
    ArtSurface& operator=(const ArtSurface&) = delete;

    bool ok() const { return art_ != nullptr; }
    Art& art() { return *art_; }
    SDL_Renderer* renderer() { return renderer_; }
    SDL_Surface* surface() { return surface_; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    // Background: a mid grey no picture uses as a flat area, opaque.
    void Clear(Pixel c = {100, 110, 120, 255}) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
                               static_cast<Uint8>(c.a));
        SDL_RenderClear(renderer_);
        background_ = c;
    }
    Pixel At(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    bool Changed(int x, int y) const {
        const Pixel p = At(x, y);
        return p.r != background_.r || p.g != background_.g || p.b != background_.b;
    }
    // Pixels that differ from the background inside [x0, x1) × [y0, y1).
    int CountChanged(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width(), x1); ++x) n += Changed(x, y);
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Art> art_;
    Pixel background_{};
};

}  // namespace sdl::testing
