#include "backends/sdl/art.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

}  // namespace

struct Art::Impl {
    SDL_Renderer* renderer = nullptr;
    art::EmojiFont emoji;
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::size_t pixels = 0;
        std::uint64_t used = 0;
    };
    std::unordered_map<std::string, Entry> cache;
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

    SDL_Texture* Upload(const std::vector<std::uint8_t>& rgba, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    // The picture's pixels at exactly w × h, in its colours or in greys.
    std::vector<std::uint8_t> Paint(std::string_view name, const art::PictureInfo* info, bool neutral, bool grey, int w,
                                    int h) {
        std::vector<std::uint8_t> px = PaintColours(name, info, neutral, w, h);
        if (grey) {
            for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
                const int lum = (77 * px[i] + 150 * px[i + 1] + 29 * px[i + 2]) >> 8;
                const auto v = static_cast<std::uint8_t>(std::min(255, 30 + lum * 3 / 4));
                px[i] = px[i + 1] = px[i + 2] = v;
            }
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
        art::Canvas c(w, h);
        art::DrawPicture(*info, c, neutral);
        return c.Export();
    }

    SDL_Texture* Get(std::string_view name, const art::PictureInfo* info, bool neutral, bool grey, int w, int h) {
        std::string key(name);
        key += neutral ? "#n" : "";
        key += grey ? "#g@" : "@";
        key += std::to_string(w);
        key += 'x';
        key += std::to_string(h);
        ++clock;
        if (auto it = cache.find(key); it != cache.end()) {
            it->second.used = clock;
            return it->second.texture;
        }
        ++renders;
        SDL_Texture* t = Upload(Paint(name, info, neutral, grey, w, h), w, h);
        if (!t) return nullptr;
        const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        cache.emplace(std::move(key), Entry{t, pixels, clock});
        cachedPixels += pixels;
        Evict();
        return t;
    }
};

Art::Art(SDL_Renderer* renderer) : impl_(new Impl) { impl_->renderer = renderer; }

Art::~Art() { delete impl_; }

std::size_t Art::renders() const { return impl_->renders; }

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
    const int tw = Quantize(box.w);
    const int th = aspect > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) / aspect))) : Quantize(box.h);
    const bool white = tint.r >= 250 && tint.g >= 250 && tint.b >= 250;
    const bool neutral = info && info->recolour && !white;
    SDL_Texture* t = impl_->Get(name, info, neutral, grey, tw, th);
    if (!t) return true;  // drawing failed (out of memory): skip rather than show a blank box

    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * fill))), th};
    const SDL_FRect out{box.x, box.y, box.w * fill, box.h};
    // Degrees clockwise on screen, as SDL turns; a cut bar still turns about the centre of the
    // whole picture.
    const SDL_FPoint centre{box.w * 0.5f, box.h * 0.5f};
    SDL_RenderCopyExF(impl_->renderer, t, &src, &out, static_cast<double>(rotationDegrees), &centre, SDL_FLIP_NONE);
    return true;
}

}  // namespace sdl
