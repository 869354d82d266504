#include "backends/sdl/art.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/art_canvas.hpp"
#include "backends/sdl/art_emoji.hpp"
#include "backends/sdl/art_pictures.hpp"

namespace sdl {

namespace {

// Texture sizes are rounded up in steps of about 6 % (exact up to 64 px), so a dialog that
// grows in over a few frames draws a few dozen textures once instead of one every frame, and
// a texture is never shrunk by more than that step.
int Quantize(float v) {
    const int n = static_cast<int>(std::ceil(std::max(v, 1.0f)));
    if (n <= 64) return n;
    double size = 64;
    while (size < n) size *= 1.06;
    return std::min(4096, static_cast<int>(std::ceil(size)));
}

constexpr std::size_t kMaxTextures = 256;
constexpr std::size_t kMaxTexturePixels = std::size_t{24} << 20;

// A picture asked for in this many frames running at one whole-pixel size, colour and turn is
// holding still (a dialog growing in, a creeping animal or a colour being faded never does):
// it gets a texture of exactly that size with the colour and a half turn painted in, which the
// software renderer copies pixel for pixel, several times faster than a scaled, tinted or
// turned copy. Until then it is drawn from its size step.
constexpr int kSettleFrames = 30;
constexpr std::size_t kMaxSightings = 4096;

// How a texture's pixels are made: the neutral look for a tint, greyed, a colour multiplied in,
// turned half round.
struct Look {
    bool neutral = false;
    bool grey = false;
    Rgba colour;  // white: none
    bool halfTurn = false;
};

std::string Key(std::string_view name, const Look& look, int w, int h) {
    std::string key(name);
    if (look.neutral) key += "#n";
    if (look.grey) key += "#g";
    if (look.colour.r != 255 || look.colour.g != 255 || look.colour.b != 255) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", look.colour.r, look.colour.g, look.colour.b);
        key += hex;
    }
    if (look.halfTurn) key += "#t";
    key += '@';
    key += std::to_string(w);
    key += 'x';
    key += std::to_string(h);
    return key;
}

bool IsHalfTurn(float degrees) { return std::fabs(std::fabs(std::remainder(degrees, 360.0f)) - 180.0f) < 0.01f; }

}  // namespace

struct Art::Impl {
    SDL_Renderer* renderer = nullptr;
    art::EmojiFont emoji;
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::size_t pixels = 0;
        std::uint64_t used = 0;
        bool opaque = false;  // every pixel fully covered: copied without blending
    };
    std::unordered_map<std::string, Entry> cache;
    struct Sighting {
        int frames = 0;  // running
        std::uint64_t last = 0;
    };
    std::unordered_map<std::string, Sighting> sightings;  // exact looks asked for, not yet drawn
    std::uint64_t frame = 0;
    std::size_t cachedPixels = 0;
    std::uint64_t clock = 0;
    std::size_t renders = 0;

    ~Impl() {
        for (auto& [key, e] : cache) SDL_DestroyTexture(e.texture);
    }

    void Evict() {
        while (!cache.empty() && (cache.size() > kMaxTextures || cachedPixels > kMaxTexturePixels)) {
            auto oldest = std::min_element(cache.begin(), cache.end(),
                                           [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
            cachedPixels -= oldest->second.pixels;
            SDL_DestroyTexture(oldest->second.texture);
            cache.erase(oldest);
        }
    }

    // Textures go up in the formats the software renderer copies fastest onto the usual window
    // format (32-bit RGB): an opaque picture in that format itself, without alpha, so its copy is
    // a plain one; the others as ARGB, which it blends with its quick loop.
    SDL_Texture* Upload(const std::vector<std::uint8_t>& rgba, int w, int h, bool opaque) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        if (s) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = converted;
        }
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    // The picture's pixels at exactly w × h, in the look asked for.
    std::vector<std::uint8_t> Paint(std::string_view name, const art::PictureInfo* info, const Look& look, int w, int h) {
        std::vector<std::uint8_t> px = PaintColours(name, info, look.neutral, w, h);
        for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
            if (look.grey) {
                const int lum = (77 * px[i] + 150 * px[i + 1] + 29 * px[i + 2]) >> 8;
                const auto v = static_cast<std::uint8_t>(std::min(255, 30 + lum * 3 / 4));
                px[i] = px[i + 1] = px[i + 2] = v;
            }
            px[i] = static_cast<std::uint8_t>(px[i] * look.colour.r / 255);
            px[i + 1] = static_cast<std::uint8_t>(px[i + 1] * look.colour.g / 255);
            px[i + 2] = static_cast<std::uint8_t>(px[i + 2] * look.colour.b / 255);
        }
        if (look.halfTurn) {
            const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
            for (std::size_t i = 0, j = n - 1; i < j; ++i, --j) std::swap_ranges(&px[i * 4], &px[i * 4 + 4], &px[j * 4]);
        }
        return px;
    }

    std::vector<std::uint8_t> PaintColours(std::string_view name, const art::PictureInfo* info, bool neutral, int w, int h) {
        if (!info) {
            const std::string_view kind = name.substr(7);
            if (const art::Bitmap* glyph = emoji.Glyph(kind, art::AnimalEmoji(kind)))
                return art::FitBitmap(*glyph, w, h);
            art::Canvas c(w, h);
            art::DrawAnimalSubstitute(kind, c);
            return c.Export();
        }
        return art::PaintBanded(w, h, [info, neutral](art::Canvas& c) { art::DrawPicture(*info, c, neutral); });
    }

    // Whether `key` (an exact look) is drawn from its own texture: drawn before, or asked for in
    // enough frames running (several copies in one frame count once).
    bool Settled(const std::string& key) {
        if (cache.contains(key)) return true;
        if (frame == 0) return false;  // no frames told: every draw is a first
        if (sightings.size() >= kMaxSightings) sightings.clear();
        Sighting& seen = sightings[key];
        if (seen.last != frame) {
            seen.frames = seen.last + 1 == frame ? seen.frames + 1 : 1;
            seen.last = frame;
        }
        return seen.frames >= kSettleFrames;
    }

    // The texture of `key`, painted now if need be; or, given the size step's texture `from`
    // (already on screen), made from it by one scaled, tinted, turned copy: painting a large
    // picture again would cost far more (a tenth of a second for a room's floor).
    const Entry* Get(const std::string& key, std::string_view name, const art::PictureInfo* info, const Look& look, int w,
                     int h, const std::string* from = nullptr) {
        ++clock;
        if (auto it = cache.find(key); it != cache.end()) {
            it->second.used = clock;
            return &it->second;
        }
        ++renders;
        sightings.erase(key);
        SDL_Texture* t = nullptr;
        bool opaque = false;
        if (const auto step = from ? cache.find(*from) : cache.end(); step != cache.end()) {
            opaque = step->second.opaque;
            t = Derive(step->second, w, h, look);
        }
        if (!t) {
            const std::vector<std::uint8_t> px = Paint(name, info, look, w, h);
            opaque = true;
            for (std::size_t i = 3; i < px.size() && opaque; i += 4) opaque = px[i] == 255;
            t = Upload(px, w, h, opaque);
        }
        if (!t) return nullptr;
        const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        cache.emplace(key, Entry{t, pixels, clock, opaque});
        cachedPixels += pixels;
        Evict();
        const auto it = cache.find(key);  // gone only if it alone is over the budget
        return it == cache.end() ? nullptr : &it->second;
    }

    // `from` copied onto a new texture of w × h with the look's colour and half turn; nullptr
    // where the renderer cannot draw into textures.
    SDL_Texture* Derive(const Entry& from, int w, int h, const Look& look) {
        const Uint32 format = from.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
        SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) return nullptr;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        if (SDL_SetRenderTarget(renderer, t) != 0) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_NONE);  // the pixels as they are, alpha and all
        SDL_SetTextureColorMod(from.texture, look.colour.r, look.colour.g, look.colour.b);
        SDL_SetTextureAlphaMod(from.texture, 255);
        SDL_RenderCopyEx(renderer, from.texture, nullptr, nullptr, look.halfTurn ? 180.0 : 0.0, nullptr, SDL_FLIP_NONE);
        SDL_SetRenderTarget(renderer, previous);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
};

Art::Art(SDL_Renderer* renderer) : impl_(new Impl) { impl_->renderer = renderer; }

Art::~Art() { delete impl_; }

std::size_t Art::renders() const { return impl_->renders; }

void Art::BeginFrame() { ++impl_->frame; }

bool Art::Draw(std::string_view name, const PixelRect& dst, Rgba tint, float fill, float rotationDegrees, bool grey) {
    const art::PictureInfo* info = nullptr;
    const bool dim = name == "dim";
    if (!dim) {
        info = art::FindPicture(name);
        const bool animal = !info && name.starts_with("animal:") && art::IsAnimalKind(name.substr(7));
        if (!info && !animal) return false;
    }
    if (!std::isfinite(fill)) fill = 0.0f;
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (!(dst.w > 0 && dst.h > 0) || !std::isfinite(dst.x) || !std::isfinite(dst.y) || fill <= 0.0f || tint.a == 0 ||
        !impl_->renderer)
        return true;  // known, and nothing to show

    if (dim) {
        SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, tint.a);
        const SDL_FRect r{dst.x, dst.y, dst.w * fill, dst.h};
        SDL_RenderFillRectF(impl_->renderer, &r);
        return true;
    }

    // Pictures with their own proportions sit centred in the rectangle.
    PixelRect box = dst;
    float aspect = info ? info->aspect : 1.0f;
    if (!info || info->fit == art::Fit::Contain) {
        const float w = std::min(dst.w, dst.h * aspect);
        box = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - w / aspect) * 0.5f, w, w / aspect};
    } else {
        aspect = 0;
    }
    const bool white = tint.r >= 250 && tint.g >= 250 && tint.b >= 250;
    Look look;
    look.neutral = info && info->recolour && !white;
    look.grey = grey;
    // Exactly its size, its colour and a half turn painted in, once it holds still; else its
    // size step (see Quantize), tinted and turned as it is copied. A cut bar turns about the
    // whole picture's centre, so only a whole one takes the turn into its texture.
    Look exactLook = look;
    exactLook.colour = white ? Rgba{} : Rgba{tint.r, tint.g, tint.b, 255};
    exactLook.halfTurn = fill >= 1.0f && IsHalfTurn(rotationDegrees);
    int tw = std::max(1, static_cast<int>(std::lround(box.w)));
    int th = std::max(1, static_cast<int>(std::lround(box.h)));
    const int stepW = Quantize(box.w);
    const int stepH = aspect > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(stepW) / aspect))) : Quantize(box.h);
    std::string key = Key(name, exactLook, tw, th);
    // Small pictures' size steps are their exact sizes: the same texture either way.
    const bool sameTexture = stepW == tw && stepH == th && white && !exactLook.halfTurn;
    const bool exact = sameTexture || impl_->Settled(key);
    const std::string stepKey = Key(name, look, stepW, stepH);
    if (exact) {
        look = exactLook;
        if (look.halfTurn) rotationDegrees = 0.0f;
    } else {
        tw = stepW;
        th = stepH;
        key = stepKey;
    }
    const Impl::Entry* e = impl_->Get(key, name, info, look, tw, th, exact ? &stepKey : nullptr);
    if (!e) return true;  // drawing failed (out of memory): skip rather than show a blank box
    SDL_Texture* t = e->texture;

    if (exact) SDL_SetTextureColorMod(t, 255, 255, 255);
    else SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    // A turned copy has clear corners, so only an unturned opaque one skips blending.
    const bool copy = e->opaque && tint.a == 255 && rotationDegrees == 0.0f;
    SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * fill))), th};
    // An exact texture lands on whole pixels, so the copy is one to one.
    const SDL_FRect out = exact ? SDL_FRect{std::round(box.x), std::round(box.y), static_cast<float>(src.w), static_cast<float>(th)}
                                : SDL_FRect{box.x, box.y, box.w * fill, box.h};
    // Degrees clockwise on screen, as SDL turns; a cut bar still turns about the centre of the
    // whole picture.
    const SDL_FPoint centre = exact ? SDL_FPoint{static_cast<float>(tw) * 0.5f, static_cast<float>(th) * 0.5f}
                                    : SDL_FPoint{box.w * 0.5f, box.h * 0.5f};
    SDL_RenderCopyExF(impl_->renderer, t, &src, &out, static_cast<double>(rotationDegrees), &centre, SDL_FLIP_NONE);
    return true;
}

}  // namespace sdl
