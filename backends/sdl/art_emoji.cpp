/*
 * Renders colour emoji through SDL_ttf, keeps each one as trimmed RGBA pixels, and scales such
 * pixels into a caller's box. Glyph opens the font through Available on a cache miss and remembers
 * success and failure by key, so later calls skip the rendering. FitBitmap shares no state with
 * the font and takes the Bitmap that Glyph returned.
 */
#include "backends/sdl/art_emoji.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "backends/sdl/art_canvas.hpp"

namespace sdl::art {

namespace {
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kStrikeSize = 109;  // the font's only bitmap size
}  // namespace

EmojiFont::~EmojiFont() {
    if (font_) TTF_CloseFont(font_);
    // The font is closed first because SDL_ttf must still be running for that; the library is
    // stopped only if this object started it.
    if (ownsTtf_) TTF_Quit();
}

void EmojiFont::Open() {
    if (tried_) return;
    // Set before the attempt, so a failed start or open is not retried and font_ stays null.
    tried_ = true;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) return;
        ownsTtf_ = true;
    }
    const char* path = std::getenv("BW_EMOJI_FONT");
    // An empty variable counts as unset and falls back to the default path.
    font_ = TTF_OpenFont(path && *path ? path : kDefaultFont, kStrikeSize);
}

bool EmojiFont::Available() {
    Open();
    return font_ != nullptr;
}

const Bitmap* EmojiFont::Glyph(std::string_view key, std::string_view utf8) {
    if (utf8.empty()) return nullptr;
    const std::string k(key);
    if (auto it = glyphs_.find(k); it != glyphs_.end()) return &it->second;
    if (missing_.contains(k) || !Available()) return nullptr;
    // The early returns below leave this mark standing, so a failing key is tried once.
    missing_[k] = true;  // until proven otherwise

    // Decodes the first four-byte sequence: F0 9F 90 84 gives 0x1F404. Shorter sequences leave cp
    // at 0 and are refused.
    Uint32 cp = 0;
    const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.size() >= 4 && (u[0] & 0xF8) == 0xF0)
        cp = ((u[0] & 0x07u) << 18) | ((u[1] & 0x3Fu) << 12) | ((u[2] & 0x3Fu) << 6) | (u[3] & 0x3Fu);
    if (cp == 0 || !TTF_GlyphIsProvided32(font_, cp)) return nullptr;

    const std::string text(utf8);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return nullptr;
    // RGBA32 fixes the byte order in memory, which puts alpha at offset 3.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;

    // Trim to the visible pixels so every animal fills its box the same way.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (px[y * s->pitch + x * 4 + 3] > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    Bitmap b;
    // With no pixel above the threshold x1 stays -1, b.rgba stays empty and the key remains
    // missing.
    if (x1 >= x0 && y1 >= y0) {
        b.w = x1 - x0 + 1;
        b.h = y1 - y0 + 1;
        b.rgba.resize(static_cast<std::size_t>(b.w) * b.h * 4);
        // Copied row by row because the surface's pitch may exceed its width in bytes.
        for (int y = 0; y < b.h; ++y)
            std::memcpy(&b.rgba[static_cast<std::size_t>(y) * b.w * 4], px + (y0 + y) * s->pitch + x0 * 4,
                        static_cast<std::size_t>(b.w) * 4);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    if (b.rgba.empty()) return nullptr;
    missing_.erase(k);
    // Map elements keep their address when the table grows, so earlier returned pointers stay
    // valid.
    return &glyphs_.emplace(k, std::move(b)).first->second;
}

std::vector<std::uint8_t> FitBitmap(const Bitmap& b, int w, int h) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4, 0);
    if (b.w <= 0 || b.h <= 0 || w <= 0 || h <= 0) return out;
    const float pad = 0.04f;
    // The tighter side decides: 100 x 50 into 50 x 50 gives k = 0.46, a 46 x 23 picture at offset
    // (2, 13).
    const float k = std::min(static_cast<float>(w) * (1 - 2 * pad) / static_cast<float>(b.w),
                             static_cast<float>(h) * (1 - 2 * pad) / static_cast<float>(b.h));
    const int fw = std::max(1, static_cast<int>(std::lround(static_cast<float>(b.w) * k)));
    const int fh = std::max(1, static_cast<int>(std::lround(static_cast<float>(b.h) * k)));
    const std::vector<std::uint8_t> small = Resample(b.rgba, b.w, b.h, fw, fh);
    const int ox = (w - fw) / 2, oy = (h - fh) / 2;
    for (int y = 0; y < fh; ++y) {
        if (oy + y < 0 || oy + y >= h) continue;
        for (int x = 0; x < fw; ++x) {
            if (ox + x < 0 || ox + x >= w) continue;
            std::memcpy(&out[(static_cast<std::size_t>(oy + y) * w + (ox + x)) * 4], &small[(static_cast<std::size_t>(y) * fw + x) * 4], 4);
        }
    }
    return out;
}

}  // namespace sdl::art
