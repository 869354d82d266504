#pragma once
// Rendered texts, kept as textures between frames: building a text texture costs far more than
// drawing one, and most texts stay the same from frame to frame. An entry is keyed by string,
// pixel size, colour, wrap width and line alignment; one not drawn for kKeepFrames drawn
// frames is freed, so a counter that changes every frame cannot pile up textures.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backends/sdl/art.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

enum class LineAlign { Left, Center, Right };

// The text without the spaces that would start a wrapped line: the font library breaks a line
// after the last space that fits, or inside a word that fills it, and starts the next line with
// whatever follows, so a typed text (its spaces doubled) began lines with a space. `fitting`
// says how much of a text fits on a line (its bytes, whole characters), as the library counts;
// following its rule line by line, the library then breaks the result at the same places.
std::string DropSpacesAtWraps(std::string_view text, const std::function<std::size_t(std::string_view)>& fitting);

class TextCache {
public:
    static constexpr std::uint64_t kKeepFrames = 30;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    // Needs TTF_Init to have run; `fontPath` is opened lazily, once per pixel size.
    TextCache(SDL_Renderer* renderer, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture for `text`, wrapped at `wrapWidth` pixels (0: only at line breaks); nullptr
    // for an empty text or one the font cannot render.
    const Entry* Get(std::string_view text, int pixelSize, Rgba colour, int wrapWidth, LineAlign align);
    // Once per drawn frame: frees what has not been used lately.
    void EndFrame();

    std::size_t size() const { return entries_.size(); }
    std::uint64_t renders() const { return renders_; }  // textures built so far

private:
    struct Key {
        std::string text;
        int pixelSize;
        std::uint32_t colour;
        int wrapWidth;
        LineAlign align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    TTF_Font* FontAt(int pixelSize);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
};

}  // namespace sdl
