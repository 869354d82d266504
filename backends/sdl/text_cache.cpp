/*
 * Lays text out into SDL textures and holds on to them so that a repeated text costs one lookup. A
 * request becomes a key; on a miss the font for its size is fetched, spaces are trimmed at the
 * predicted wraps, and the library renders a surface that is turned into a texture. Entries carry
 * the frame number of their last use, which ending a frame advances and compares. Callers
 * therefore need to request what they draw in each frame and end the frame once afterwards.
 */
#include "backends/sdl/text_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

namespace sdl {

// Consumes the text one line at a time and copies each line to the output. With "ab", two spaces,
// "cd" and a fit of 3 bytes, the first line is "ab" and one space, the second space is dropped,
// and the result is "ab cd".
std::string DropSpacesAtWraps(std::string_view text, const std::function<std::size_t(std::string_view)>& fitting) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        // At least one byte is taken even when nothing fits, since a fit of 0 would leave the loop
        // without progress.
        const std::size_t fit = std::clamp<std::size_t>(fitting(text), 1, text.size());
        // The font library's rule: the line ends at a line break, else after the last space
        // within what fits, else (no space there) where the fit ends.
        std::size_t end = fit, lastSpace = 0;
        bool newline = false;
        for (std::size_t i = 0; i < fit; ++i) {
            if (text[i] == '\n') {
                end = i;
                newline = true;
                break;
            }
            // Holds the position after the space, so the space stays on the line it ends and 0 can
            // mean that none was found.
            if (text[i] == ' ' || text[i] == '\t') lastSpace = i + 1;
        }
        // The line break is copied too, and the jump back skips the trimming below: spaces typed
        // after a break are indentation and stay.
        if (newline) {
            out += text.substr(0, end + 1);
            text.remove_prefix(end + 1);
            continue;
        }
        // When the whole remainder fits there is no wrap, so a space inside it must not end the
        // line.
        if (fit < text.size() && lastSpace > 0) end = lastSpace;
        while (end < text.size() && (text[end] & 0xC0) == 0x80) ++end;  // whole characters
        out += text.substr(0, end);
        text.remove_prefix(end);
        // The text has already lost `end` bytes, so the sum is its length before the cut; a fit
        // below that means the line wrapped.
        if (fit < text.size() + end) {
            const std::size_t word = text.find_first_not_of(" \t");
            text.remove_prefix(word == std::string_view::npos ? text.size() : word);
        }
    }
    return out;
}

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    // The running hash is shifted into each step, so equal numbers in different fields do not
    // cancel out. A field added to the key belongs here too, or keys differing only in it all
    // collide.
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.pixelSize));
    mix(k.colour);
    mix(static_cast<std::size_t>(k.wrapWidth));
    mix(static_cast<std::size_t>(k.align));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {}

// Needs the renderer and the font library still running, so the cache has to go before either is
// shut down.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [size, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* TextCache::FontAt(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) SDL_Log("text font %s at %d px: %s", fontPath_.c_str(), pixelSize, TTF_GetError());
    fonts_.emplace(pixelSize, font);  // a failure is remembered too, and not retried every frame
    return font;
}

// The returned pointer survives later insertions, as the map never moves its elements, but not the
// EndFrame that drops the entry.
const TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize, Rgba colour, int wrapWidth,
                                       LineAlign align) {
    if (text.empty()) return nullptr;
    // Beyond these sizes text is unreadable or bigger than any window.
    pixelSize = std::clamp(pixelSize, 2, 512);
    // Negative widths share the entry of 0, and none reaches the unsigned cast below, where it
    // would become a huge width.
    wrapWidth = std::max(0, wrapWidth);
    // One byte per channel, red highest: 1, 2, 3, 4 packs to 0x01020304.
    const std::uint32_t packed = (std::uint32_t{colour.r} << 24) | (std::uint32_t{colour.g} << 16) |
                                 (std::uint32_t{colour.b} << 8) | colour.a;
    Key key{std::string(text), pixelSize, packed, wrapWidth, align};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry entry;
    entry.lastUsed = frame_;
    if (TTF_Font* font = FontAt(pixelSize)) {
        // Alignment is a setting of the font, which all texts of this size share, so it is set
        // again before each render.
        TTF_SetFontWrappedAlign(font, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == LineAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                   : TTF_WRAPPED_ALIGN_RIGHT);
        const SDL_Color c{colour.r, colour.g, colour.b, colour.a};
        std::string shown = key.text;
        if (wrapWidth > 0) {
            shown = DropSpacesAtWraps(key.text, [font, wrapWidth](std::string_view rest) {
                int extent = 0, count = 0;
                const std::string piece(rest);
                // If measuring fails, the rest counts as fitting and passes through unchanged.
                if (TTF_MeasureUTF8(font, piece.c_str(), wrapWidth, &extent, &count) != 0) return rest.size();
                std::size_t bytes = 0;  // count is in characters
                for (int n = 0; n < count && bytes < rest.size(); ++n) {
                    ++bytes;
                    while (bytes < rest.size() && (rest[bytes] & 0xC0) == 0x80) ++bytes;
                }
                return bytes;
            });
        }
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), c, static_cast<Uint32>(wrapWidth));
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            ++renders_;
        }
    }
    // An entry that failed to render is kept empty, so it is not tried again every frame.
    auto [it, inserted] = entries_.emplace(std::move(key), entry);
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 5 stays while the counter is at most 35 and goes when it
        // reaches 36.
        if (it->second.lastUsed + kKeepFrames < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
