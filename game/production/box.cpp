/*
 * Starts the box's fall as a tween when it appears and, at the machine, swaps its picture for the
 * food; the object itself stays until DestroyBox.
 */
#include "game/production/box.hpp"

#include "engine/game_object.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace brindlewick {

void Box::DestroyBox() { Destroy(&gameObject()); }

void Box::Awake() {
    OnMessage("DestroyBox", [this] { DestroyBox(); });
}

void Box::Start() {
    if (dropDistance <= 0.0F) return;
    engine::TweenSettings fall;
    fall.name = "food_box_drop";
    fall.axis = engine::TweenAxis::Y;
    // A box made at y 40 with a dropDistance of 100 ends at -60.
    fall.to = gameObject().localPosition().y - dropDistance;
    fall.time = dropTime;
    fall.ease = engine::EaseType::InQuad;
    world().tweens().Start(gameObject(), std::move(fall));
}

void Box::OnTriggerEnter2D(engine::GameObject& other) {
    if (!other.CompareTag("FeedMachine") || !food) return;
    food->SetActive(true);
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(false);
}

}  // namespace brindlewick
