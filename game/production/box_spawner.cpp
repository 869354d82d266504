/*
 * Turns one arming of canSpawn into at most one box, made as a child of this object.
 */
#include "game/production/box_spawner.hpp"

#include "engine/game_object.hpp"

namespace brindlewick {

void BoxSpawner::SpawnBox() {
    if (!canSpawn) return;
    // Disarmed first, so a repeated message adds no second box.
    canSpawn = false;
    if (!boxTemplate.build) return;
    engine::GameObject* box = Instantiate(boxTemplate, &gameObject());
    if (!box) return;
    box->SetAsFirstSibling();
    box->SetLocalPosition(pos);
}

void BoxSpawner::Awake() {
    OnMessage("SpawnBox", [this] { SpawnBox(); });
}

}  // namespace brindlewick
