#pragma once
// One window with its renderer, pictures and text: what a drawn frame needs. Draw() paints a
// world's scene into the letterboxed canvas; Present() shows it; SavePng() writes what was
// drawn last. Needs SDL's video subsystem, SDL2_ttf and SDL2_image initialised.
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/canvas.hpp"
#include "engine/result.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class World;
class InputField;
}

namespace sdl {

class Art;
class Painter;
class TextCache;

struct ScreenOptions {
    int width = 540;
    int height = 960;
    std::string title = "Brindlewick";
    bool software = false;  // SDL's software renderer: the same picture everywhere
    bool resizable = true;
    std::optional<int> x, y;  // desktop position; none: centred
    bool fullscreen = false;  // at the desktop's resolution, on the display at (x, y)
};

class Screen {
public:
    // An error when the window, renderer or text font cannot be had.
    static engine::Result<std::unique_ptr<Screen>> Open(const ScreenOptions& options);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    // The letterbox for the drawable area now, and a window-coordinate to drawable-pixel factor
    // (they differ on high-density displays).
    Letterbox CurrentLetterbox() const;
    float PixelsPerWindowUnitX() const;
    float PixelsPerWindowUnitY() const;

    // `typingInto`, when given, is drawn with a caret after its text.
    void Draw(const engine::World& world, const engine::InputField* typingInto = nullptr);
    void Present();
    // The last drawn frame as PNG, `scale` times its pixel size (at least 1); an error when it
    // cannot be read or written.
    engine::Status SavePng(const std::string& path, int scale = 1) const;

    TextCache& text() { return *text_; }
    const Art& art() const { return *art_; }

private:
    Screen() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<Art> art_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<Painter> painter_;
};

// Initialises SDL video and events, SDL2_ttf and SDL2_image for its lifetime.
class SdlSession {
public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = false;
    bool ttf_ = false;
    bool img_ = false;
    std::string error_;
};

}  // namespace sdl
