#pragma once
// The first-time tutorial: seven story texts typed one by one in the tutorial room, and between
// them an arrow at the one control the player may use next (the manager, the food machine, the
// truck, the first field, then a buy count and the buy button of the cat row in the warehouse);
// every other control stays locked. The production chain and the warehouse report the player's
// steps through the hooks. When the last text has been read, or at Skip, it stores
// "MAIN TUTORAIL SHOWN" = 1, reports "Learner", logs "TutorialCompleted" and reloads the game
// scene, which then spawns the real first room; Skip also buys ten cats. Its indexes are not
// kept: a tutorial left by closing the game starts again from text 0, funds kept and topped up.
// It runs only with the remote tutorial switch on; with the switch off the player gets the
// starting funds and ten cats once, and room 0's bell and doubler at once. The newest instance
// wins. The hooks are virtual so a test of the chain can stand in for it.
#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"

namespace brindlewick {

class TutorialController;
class TextAnimation;
class UnitController;

class MainTutorialManager : public engine::Component {
public:
    static inline engine::SharedInstance<MainTutorialManager> Instance;

    // While set, the game scene shows the tutorial room.
    bool showingTutorial = false;
    engine::Ref<brindlewick::TutorialController> tutorialController;
    engine::Ref<engine::GameObject> storyPopup;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::GameObject> warehouseScreen;
    engine::Ref<engine::GameObject> bottomBarBlocker;
    engine::Ref<engine::GameObject> arrowNormalParent;
    // One per arrow placement, used in order (six); rotations are Euler degrees, z turns it.
    std::vector<engine::Vector3> arrowPositions;
    std::vector<engine::Vector3> arrowRotations;
    engine::Vector3 arrowDefaultPos;
    engine::Ref<TextAnimation> storyText;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> warehouseBackBtn;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ScrollRect> unitScrollRect;
    engine::Ref<engine::ScrollRect> warehouseScrollRect;
    std::vector<std::string> tutorialTexts;
    float startDelay = 0.5F;
    float textShowingDelay = 0.5F;
    int tutorialIndex = 0;
    int arrowIndex = 0;
    // Where the room view and the warehouse list are held for the steps (0 bottom, 1 top):
    // the manager's step, the food machine's and truck's, the first field's, the cat row.
    float managerScroll = 0.9F;
    float machinesScroll = 1.0F;
    float fieldScroll = 0.875F;
    float warehouseScroll = 0.925F;
    // Where the story card sits over the room, and over the warehouse while the player buys
    // there (clear of the cat row).
    engine::Vector3 storyPos;
    engine::Vector3 warehouseStoryPos;
    std::string gameSceneName = "GameScene";

    virtual void FieldUnlocked();
    virtual void FoodUnlocked();
    virtual void DeliveryUnlocked();
    virtual void ManagerUnlocked();
    virtual void WarehouseCountSelected();
    virtual void StockAdded();

    void NextBtn() { ShowNext(); }
    void SkipBtn();
    void UnlockTimeScale();
    void LockTimeScale();
    // Tops the wallet up to 10 cash and 6 K coins; marks "FUNDS ADDED".
    void AddFunds();
    void AddAnimals();

    static constexpr int kTexts = 7;
    static constexpr int kArrowPlacements = 6;
    static constexpr double kUnlockingDelay = 2.0;
    static constexpr double kFieldToWarehouseDelay = 3.0;
    static constexpr double kShowWarehouseDelay = 1.5;
    static constexpr double kArrowDelay = 0.5;
    static constexpr double kDisableWarehouseDelay = 1.25;
    static constexpr double kAnimalsDelay = 0.5;

protected:
    void Awake() override;
    void Start() override;

private:
    void StartTutorial();
    void ShowNext();
    void ShowTutorial(const std::string& text);
    void StartUnlocking();
    // One unlock of the unit done (`done`, when given, locked again): the view held where the
    // next one shows, the arrow at `anchor`, only `next` usable.
    void NextUnlock(bool holdScroll, float scroll, engine::Ref<engine::GameObject> UnitController::*anchor,
                    engine::Ref<engine::Button> UnitController::*done, engine::Ref<engine::Button> UnitController::*next);
    void EnableWarehouse();
    void ShowWarehouse();
    void ShowArrow();
    void DisableWarehouse();
    void Complete(bool buyCats);
    bool Running() const;
    void PlaceArrow(engine::GameObject* anchor);
    void ArrowToNormalParent(bool keepPlace);
    static void HoldScroll(const engine::Ref<engine::ScrollRect>& view, float position);
    bool leaving_ = false;
};

}  // namespace brindlewick
