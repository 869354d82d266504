#pragma once
// The catalogue of the game's pictures and the code that draws each one onto a Canvas. A
// picture either stretches over its whole rectangle (panels, bars, floors, backdrops) or keeps
// its own proportions and is centred in it (icons, machines, animals). Recolourable pictures
// also have a neutral, light-grey look that a coloured tint turns into that colour with the
// shading intact; untinted they show their own colours.
#include <span>
#include <string_view>

#include "backends/sdl/art_canvas.hpp"

namespace sdl::art {

enum class Fit { Stretch, Contain };

struct PictureInfo {
    std::string_view name;
    Fit fit = Fit::Contain;
    float aspect = 1.0f;      // width / height, for Contain
    bool recolour = false;    // has a neutral look for tints
};

// Every drawn picture name except "dim" (a flat backdrop) and the animals.
std::span<const PictureInfo> Pictures();
const PictureInfo* FindPicture(std::string_view name);
// Draws `info` over the whole canvas (sized to the picture's proportions for Contain).
void DrawPicture(const PictureInfo& info, Canvas& canvas, bool neutral);

// The 25 animal kinds, in the game's order.
std::span<const std::string_view> AnimalKinds();
bool IsAnimalKind(std::string_view kind);
// The colour emoji for a kind as UTF-8, or empty when the kind has none.
std::string_view AnimalEmoji(std::string_view kind);
// Our own drawing of an animal, for kinds without an emoji or when the font is missing.
void DrawAnimalSubstitute(std::string_view kind, Canvas& canvas);

}  // namespace sdl::art
