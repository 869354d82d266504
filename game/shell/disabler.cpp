#include "game/shell/disabler.hpp"

#include "engine/game_object.hpp"

namespace brindlewick {

void Disabler::DisableObject() {
    if (engine::GameObject* target = objectToDisable.get()) {
        target->SetActive(false);
        return;
    }
    // A target that was set and has gone away leaves nothing to hide; this object is not it.
    if (objectToDisable.Token()) return;
    gameObject().SetActive(false);
}

}  // namespace brindlewick
