/*
 * Starts the SDL libraries, opens one window with a renderer, and turns a world into pixels there.
 * An SdlSession has to be up before Screen::Open and has to outlive the Screen, whose textures,
 * renderer and window all belong to SDL. Open chooses between hardware and software drawing, then
 * builds the art, the text cache and the painter on that one renderer. A frame is Draw followed by
 * Present: Draw measures the output, paints bars and canvas, and passes the laid-out scene to the
 * painter.
 */
#include "backends/sdl/screen.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "backends/sdl/art.hpp"
#include "backends/sdl/desktop_window.hpp"
#include "backends/sdl/fonts.hpp"
#include "backends/sdl/layout.hpp"
#include "backends/sdl/painter.hpp"
#include "backends/sdl/text_cache.hpp"
#include "backends/sdl/window.hpp"
#include "engine/world.hpp"

namespace sdl {

namespace {
constexpr SDL_Color kBars{24, 26, 32, 255};
constexpr SDL_Color kCanvas{236, 240, 226, 255};

// Without a graphics device OpenGL is emulated on the CPU (a virtual display, a bare server):
// SDL's own software renderer then draws the same frames for a fraction of the cost, opens in
// milliseconds instead of loading a GL driver for a tenth of a second, and keeps to one core.
// SDL_RENDER_DRIVER, when set, still decides.
bool NoGraphicsDevice() {
    // A variable that is set but empty counts as unset. A real value returns false, so Open takes
    // the branch where SDL itself picks the driver.
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    if (asked && *asked) return false;
#ifdef __linux__
    // With the error code, a missing /dev/dri gives an empty listing instead of an exception, and
    // the function then returns true.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // One entry such as card0 or renderD128 is enough to count as a graphics device.
        if (name.starts_with("card") || name.starts_with("renderD")) return false;
    }
    return true;
#else
    return false;
#endif
}
}  // namespace

// Starts the libraries in order and stops at the first failure, leaving its message in error_. ok_
// is set last, so it means that all three came up.
SdlSession::SdlSession() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    // IMG_Init returns the set of formats that are ready, not an error code, so the PNG bit itself
    // is tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = std::string("cannot start SDL2_image for PNG: ") + IMG_GetError();
        return;
    }
    img_ = true;
    ok_ = true;
}

// The flags keep a session that failed halfway from closing a library it never started. SDL goes
// last because the other two are built on it.
SdlSession::~SdlSession() {
    if (img_) IMG_Quit();
    if (ttf_) TTF_Quit();
    SDL_Quit();
}

engine::Result<std::unique_ptr<Screen>> Screen::Open(const ScreenOptions& options) {
    // Looked up before anything is created, so a missing font is reported without a window
    // flashing up.
    const std::optional<std::string> font = FindTextFont();
    if (!font) {
        return engine::Error{"the text font DejaVu Sans was not found (install the Debian package " +
                             std::string(kFontPackage) + ")"};
    }
    // The constructor is private, so make_unique cannot reach it. From here on an error return
    // destroys the half-built Screen, whose destructor skips the handles that are still null.
    std::unique_ptr<Screen> s(new Screen());
    // High-density output makes the drawable area larger in pixels than the window's own size,
    // which is why the PixelsPerWindowUnit factors exist.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s->window_ = SDL_CreateWindow(options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
                                  options.y.value_or(SDL_WINDOWPOS_CENTERED), options.width, options.height, flags);
    if (!s->window_) return engine::Error{std::string("cannot open a window: ") + SDL_GetError()};
    SetWindowIcon(s->window_);
    if (options.software || NoGraphicsDevice()) {
        // Else SDL shows the window's pixels through an OpenGL texture, loading GL after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        s->renderer_ = SDL_CreateRenderer(s->window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        s->renderer_ = SDL_CreateRenderer(s->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // No accelerated renderer here (a virtual display, a bare server): draw in software.
        if (!s->renderer_) s->renderer_ = SDL_CreateRenderer(s->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s->renderer_) return engine::Error{std::string("cannot create a renderer: ") + SDL_GetError()};
    // Asks the renderer what it really does: vsync may have been requested and not granted, and
    // the software paths never request it. If the query fails, vsync_ stays false.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(s->renderer_, &info) == 0) s->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(s->renderer_, SDL_BLENDMODE_BLEND);
    s->art_ = std::make_unique<Art>(s->renderer_);
    s->text_ = std::make_unique<TextCache>(s->renderer_, *font);
    s->painter_ = std::make_unique<Painter>(s->renderer_, *s->art_, *s->text_);
    return s;
}

Screen::~Screen() {
    // Textures belong to the renderer: free them before it goes.
    painter_.reset();
    // The painter was built on references to this cache and to the art, so it has already gone.
    text_.reset();
    art_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Measured on each call, so a resized window is picked up without any event handling here.
Letterbox Screen::CurrentLetterbox() const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return FitCanvas(0, 0);
    return FitCanvas(w, h);
}

// A window 540 units wide with 1080 pixels of output gives 2. A zero width or a failed query gives
// 1, which avoids dividing by zero and leaves coordinates unscaled.
float Screen::PixelsPerWindowUnitX() const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) return 1.0f;
    return static_cast<float>(pw) / static_cast<float>(ww);
}

float Screen::PixelsPerWindowUnitY() const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (wh <= 0 || SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) return 1.0f;
    return static_cast<float>(ph) / static_cast<float>(wh);
}

void Screen::Draw(const engine::World& world, const engine::InputField* typingInto) {
    const Letterbox box = CurrentLetterbox();
    // A clip rectangle left from the previous frame would cut into the canvas fill below, since
    // SDL applies it to filled rectangles.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    // Without a positive scale there is no canvas to draw on, and the frame is just the bar
    // colour.
    if (box.scale > 0.0f) {
        const PixelRect c = CanvasRectToWindow(box, {0, 0}, {kCanvasWidth, kCanvasHeight});
        const SDL_FRect r{c.x, c.y, c.w, c.h};
        SDL_SetRenderDrawColor(renderer_, kCanvas.r, kCanvas.g, kCanvas.b, kCanvas.a);
        SDL_RenderFillRectF(renderer_, &r);
        painter_->Draw(LayOut(world), box, typingInto);
    }
    // Outside the condition, so the text cache sees the end of a frame even when no scene was
    // painted.
    text_->EndFrame();
}

void Screen::Present() { SDL_RenderPresent(renderer_); }

engine::Status Screen::SavePng(const std::string& path, int scale) const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        return engine::Error{std::string("no picture to save: ") + SDL_GetError()};
    }
    // Without alpha: the window's own alpha channel means nothing and would make a see-through PNG.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return engine::Error{std::string("cannot hold the picture: ") + SDL_GetError()};
    engine::Status saved;
    SDL_Surface* scaled = nullptr;
    // The surface's pitch is passed because its rows may be padded beyond w * 3 bytes.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0) {
        saved = engine::Error{std::string("cannot read the picture back: ") + SDL_GetError()};
    } else if (scale > 1 && scale <= 4) {
        // A 540 by 960 frame at scale 2 becomes 1080 by 1920, in the same alpha-free format.
        scaled = SDL_CreateRGBSurfaceWithFormat(0, w * scale, h * scale, 24, SDL_PIXELFORMAT_RGB24);
        if (!scaled || SDL_BlitScaled(surface, nullptr, scaled, nullptr) != 0) {
            saved = engine::Error{std::string("cannot enlarge the picture: ") + SDL_GetError()};
        }
    }
    // Skipped after an earlier failure, so that first error is the one returned and no file is
    // written.
    if (saved && IMG_SavePNG(scaled ? scaled : surface, path.c_str()) != 0) {
        saved = engine::Error{"cannot write " + path + ": " + IMG_GetError()};
    }
    // Null when nothing was enlarged, which SDL_FreeSurface accepts.
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace sdl
