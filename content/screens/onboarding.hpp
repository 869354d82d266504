#pragma once
// The splash and intro scenes, and the game scene's six hints (their popup with the typed text
// and its button, the arrow, the controller with its texts and arrow places).
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace brindlewick {
class TutorialController;
}  // namespace brindlewick

namespace content::screens {

void BuildSplashScene(engine::World& world);
void BuildIntroScene(engine::World& world);

// The hint popup and arrow on `canvas`, drawn above what is built before them, and the
// controller on an object of its own (the game state removes it once every hint is done). The
// scene then gives it the map, the room view and the warehouse button.
brindlewick::TutorialController& BuildHints(engine::World& world, engine::GameObject& canvas);

}  // namespace content::screens
