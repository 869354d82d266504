#pragma once
// The offline-earnings popup of the game scene: what the farm earned while the game was closed,
// with its coin picture, a video that doubles it and the collect button that closes it. Built
// for the game state, just under the shared dialogs so the video confirmation opens over it.
namespace engine {
class GameObject;
}  // namespace engine

namespace brindlewick {
class GameStateController;
}  // namespace brindlewick

namespace content {

void BuildOfflineEarningPopup(engine::GameObject& canvas, brindlewick::GameStateController& state);

}  // namespace content
