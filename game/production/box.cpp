// SCAFFOLD: replaced by the implementation
#include "game/production/box.hpp"

namespace brindlewick {

void Box::DestroyBox() {}
void Box::Awake() {}
void Box::OnTriggerEnter2D(engine::GameObject& /*other*/) {}

}  // namespace brindlewick
