#pragma once
// Escape on the desktop: it closes the topmost popup or dialog shown (the last in draw order
// that carries engine::Closable) by clicking its close button, exactly as a tap on that button
// would, and does nothing when none is shown. It never quits the game. Pure: no SDL.
namespace engine {
class World;
}

namespace sdl {

// True when a popup's close button was clicked.
bool CloseTopmostPopup(engine::World& world);

}  // namespace sdl
