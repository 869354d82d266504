#pragma once
// The shared popups of the game scene: the DialogPanelHandler and, on its own full-screen layer
// of the canvas, the upgrading popup, the four finished-upgrade popups, the powerup popup, the
// shortage popups with their video offers, the no-video message and the video confirmation.
// Build it after the screens, so the popups show above them.
#include <string>

#include "engine/math.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace content {

void BuildDialogs(engine::GameObject& canvas);

// A popup over the whole screen, built hidden: the dimmed backdrop takes the taps meant for
// what is behind, and the popup sound plays each time it opens. Returns the card; `root` is the
// popup itself.
engine::GameObject& PopupCard(engine::GameObject& layer, std::string name, engine::Vector2 cardSize,
                              engine::GameObject*& root);

}  // namespace content
