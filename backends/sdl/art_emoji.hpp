#pragma once
// The animals' colour emoji. The emoji font is a bitmap font with one strike size, so each
// glyph is rendered once at that size, kept as pixels, and shrunk per drawn size. The font
// opens on first use; BW_EMOJI_FONT names another file. A missing font or glyph gives
// nullptr, and the caller draws its own substitute.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace sdl::art {

struct Bitmap {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top first
};

class EmojiFont {
public:
    EmojiFont() = default;
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // The glyph for `utf8` (cached under `key`), trimmed to its visible pixels.
    const Bitmap* Glyph(std::string_view key, std::string_view utf8);
    bool Available();

private:
    void Open();
    bool tried_ = false;
    bool ownsTtf_ = false;
    TTF_Font* font_ = nullptr;
    std::unordered_map<std::string, Bitmap> glyphs_;
    std::unordered_map<std::string, bool> missing_;
};

// `b` shrunk (or grown) to fit a w × h picture, centred, its proportions kept.
std::vector<std::uint8_t> FitBitmap(const Bitmap& b, int w, int h);

}  // namespace sdl::art
