#pragma once
// The splash and intro scenes, and the game scene's six hints (their popup with the typed text
// and its button, the arrow, the controller with its texts and arrow places).
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace brindlewick {
class MainTutorialManager;
class TutorialController;
}  // namespace brindlewick

namespace content::screens {

void BuildSplashScene(engine::World& world);
void BuildIntroScene(engine::World& world);

// The hint popup and arrow on `canvas`, drawn above what is built before them, and the
// controller on an object of its own (the game state removes it once every hint is done). The
// scene then gives it the map, the room view and the warehouse button.
brindlewick::TutorialController& BuildHints(engine::World& world, engine::GameObject& canvas);

// The first-time tutorial over `canvas`: the blocker over the top and bottom bars, the story card
// (typed text, next, skip; Escape skips), the arrow and the manager on an object of its own. Build
// it above the screens it points into (the warehouse); the scene then gives it the hints, the
// room view and the warehouse screen.
brindlewick::MainTutorialManager& BuildMainTutorial(engine::World& world, engine::GameObject& canvas);

}  // namespace content::screens
