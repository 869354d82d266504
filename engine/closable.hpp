#pragma once
// Marks a popup or dialog the player may dismiss with a key: `closeButton` is the button that
// closes it (its close, OK, "Not now" or claim button). The window's Escape presses the close
// button of the topmost shown Closable exactly as a tap on it would: nothing happens when that
// button is hidden, greyed or covered by something drawn above it.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"

namespace engine {

class Closable final : public Component {
public:
    Ref<Button> closeButton;
};

}  // namespace engine
