/*
 * Keeps two objects in opposite states by setting both on every switch. Start settles the state
 * first and may then switch at once.
 */
#include "game/shell/switch_box.hpp"

#include "engine/game_object.hpp"
#include "game/core/show.hpp"
#include "game/shell/sound_manager.hpp"

namespace brindlewick {
namespace {

}  // namespace

void SwitchBox::SwitchToEnable() {
    Show(toEnable, true);
    Show(toDisable, false);
    if (auto* sound = SoundManager::Instance.get()) sound->PlayChestOpeningSound();
}

void SwitchBox::SwitchToDisable() {
    Show(toDisable, true);
    Show(toEnable, false);
}

void SwitchBox::Start() {
    Show(toDisable, true);
    Show(toEnable, false);
    // Runs after the default state is set, so it ends with toEnable shown and also plays the
    // chest-opening sound.
    if (switchOnStart) SwitchToEnable();
}

}  // namespace brindlewick
