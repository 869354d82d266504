#pragma once
// The scene as a script sees it: which buttons can be tapped, and the tree of objects with
// their paths (engine/object_path.hpp) that `--tree` prints.
//
// Tappable means what engine::Button::Click() requires, the same as the window's touch: the
// object has a Button, the button is switched on (enabled), the object and every object above
// it are shown (active), and the button is interactable. Whether another control covers it or
// a scroll view shows it is not asked: a script reaches a button that a finger would first
// have to scroll to, and one under an open dialog.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/result.hpp"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace app {

enum class TapState { Tappable, Greyed, Off, Hidden, NotAButton };

TapState TapStateOf(const engine::GameObject& object);

// The button of `object` if a tap would click it now; otherwise why not, as the end of a
// sentence about the object: "it is greyed (not interactable)", "it is hidden: 'A' is not shown".
engine::Result<engine::Button*> TappableButton(const engine::GameObject& object);

// One line per object, parents first in sibling order, hidden ones included: a mark column,
// then the path. Marks: "tap" a button that can be tapped now; "greyed", "off", "hidden" a
// button that cannot (not interactable, switched off, not shown); blank for any other object,
// "(hidden)" for one not shown.
void PrintTree(const engine::World& world, std::ostream& out);

// The paths of the objects at or under `root` that `keep` accepts, parents first: the shown
// ones only, or with `hidden` the hidden ones too. A path is made only for what is kept.
std::vector<std::string> PathsUnder(const engine::GameObject& root, bool hidden,
                                    const std::function<bool(const engine::GameObject&)>& keep);

// The paths of the tappable buttons that a finger on the centre of each would click: those
// under a dialog, a playing video or a screen on top, or scrolled out of their view, are left
// out (the window's own layout and hit test decide). Without the window back end in the
// build, every tappable button.
std::vector<std::string> ReachableButtons(const engine::World& world);

}  // namespace app
