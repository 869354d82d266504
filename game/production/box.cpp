#include "game/production/box.hpp"

#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace brindlewick {

void Box::DestroyBox() { Destroy(&gameObject()); }

void Box::Awake() {
    OnMessage("DestroyBox", [this] { DestroyBox(); });
}

void Box::OnTriggerEnter2D(engine::GameObject& other) {
    if (!other.CompareTag("FeedMachine") || !food) return;
    food->SetActive(true);
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(false);
}

}  // namespace brindlewick
