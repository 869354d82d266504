#pragma once
// The shared popups of the game scene: the DialogPanelHandler and, on its own full-screen layer
// of the canvas, the upgrading popup, the four finished-upgrade popups, the no-coins popup and
// the simple cash popup (the video popups join it from videos.hpp). Build it after the screens,
// so the popups show above them.
namespace engine {
class GameObject;
}  // namespace engine

namespace content {

void BuildDialogs(engine::GameObject& canvas);

}  // namespace content
