// SCAFFOLD: replaced by the implementation
#include "game/production/animal_handler.hpp"

namespace brindlewick {

engine::Routine AnimalHandler::Dead() { co_return; }
engine::Routine AnimalHandler::Grown() { co_return; }

void AnimalHandler::Start() {}
void AnimalHandler::Update() {}

}  // namespace brindlewick
