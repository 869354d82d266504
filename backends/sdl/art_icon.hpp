#pragma once
// The window's icon, drawn like the game's other pictures: a red barn on a meadow under a sky,
// a coin beside it, on a rounded tile. Pure: no SDL.
#include <cstdint>
#include <vector>

namespace sdl::art {

// `size` x `size` straight-alpha RGBA8, rows top first; transparent outside the tile.
std::vector<std::uint8_t> DrawWindowIcon(int size);

}  // namespace sdl::art
