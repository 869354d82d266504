#pragma once
// The six in-game hints: the food indicator (0), the map (1), the bell (2), the doubler (3), the
// warehouse indicator (4) and the truck indicator (5). The production chain asks for one with
// StartTutorial(index) when its moment comes; a request is dropped, never queued, while the main
// tutorial runs (SkipTutorial), while another hint shows, once that hint is done, or while the
// remote tutorial switch is off; its trigger fires again later. A hint shows its typed text and
// an arrow at its feature; the popup's button completes it, marks it in the game state's
// TutorialsDone and saves, so each shows once per game. Completing the bell hint starts the
// doubler hint, completing that one starts the map hint. The first instance stays shared; later
// ones are left alone.
#include <array>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"

namespace brindlewick {

class TextAnimation;
class MapSizeSetter;

class TutorialController : public engine::Component {
public:
    static inline engine::SharedInstance<TutorialController> Instance;
    static constexpr int kHintCount = 6;

    bool SkipTutorial = false;
    engine::Ref<brindlewick::TextAnimation> TextAnimation;
    engine::Ref<engine::GameObject> Popup;
    engine::Ref<engine::Button> NextButton;
    bool isTutorialRunning = false;
    int calledIndex = 0;
    engine::Ref<MapSizeSetter> mapFitter;
    engine::Ref<engine::GameObject> arrow;
    // The room view, and where it shows the unit's machines that hints 0, 2, 3 and 5 point at.
    engine::Ref<engine::ScrollRect> unitScrollbar;
    float unitScrollValue = 1.0F;
    // The current unit's objects the popups point at (UnitController::AssignTutorialVariables).
    engine::Ref<engine::GameObject> foodIndicator;
    engine::Ref<engine::GameObject> deliveryIndicator;
    engine::Ref<engine::GameObject> WarehouseIndicator;
    engine::Ref<engine::GameObject> bell;
    engine::Ref<engine::GameObject> doubler;
    engine::Ref<engine::GameObject> map;
    std::vector<std::string> TextDetails;
    std::vector<engine::Vector3> arrowPos;
    std::vector<engine::Vector3> arrowRot;  // Euler degrees; z turns the arrow

    // Virtual so a test of a caller can stand in for it.
    virtual void StartTutorial(int index);
    void CompleteCall();
    void SetParent(int index);
    void ShowArrow(int index);

    static constexpr double kPrepareSeconds = 1.0;
    static constexpr double kArrowDelay = 0.5;

protected:
    void Awake() override;

private:
    engine::Routine ShowTutorial(int index);
    engine::Ref<engine::GameObject> Anchor(int index) const;
    bool Done(int index) const;
    engine::Ref<engine::GameObject> arrowHome_;  // where the arrow waits between hints
    engine::Vector3 arrowOffset_;               // a hidden anchor's place, when it lends it
};

}  // namespace brindlewick
