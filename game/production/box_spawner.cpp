// SCAFFOLD: replaced by the implementation
#include "game/production/box_spawner.hpp"

namespace brindlewick {

void BoxSpawner::SpawnBox() {}
void BoxSpawner::Awake() {}

}  // namespace brindlewick
