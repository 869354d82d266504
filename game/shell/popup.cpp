/*
 * Requests the popup sound on each enable; without a shared SoundManager it stays silent.
 */
#include "game/shell/popup.hpp"

#include "game/shell/sound_manager.hpp"

namespace brindlewick {

void Popup::OnEnable() {
    if (auto* sound = SoundManager::Instance.get()) sound->PlayPopupSound();
}

}  // namespace brindlewick
