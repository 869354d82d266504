#pragma once
// A feeder: walks from the food machine's loading point ("Feed") up the fields' waypoints,
// drops an equal share of its basket at each field it touches ("Field"), and walks back when
// the basket is empty or the route is done, passing fields; at the machine it loads what the
// stock holds, retrying every 3 s. Hired by the food machine, which sets its level (basket size;
// the speed does not change). Walking is a fixed step per logic frame, never scaled by frame
// time or the bell; its stops and pauses wait in game time. Persisted (FeederModel, level
// only, written whenever a level is applied, never read back).
// The start-height redraw is bounded (32 draws per recorded position, then the last draw
// stands); with no waypoints the feeder keeps its hiring place and has no target. The basket
// size saturates at the int range; an unlocked-field count <= 0 gives the whole basket as share.
// A feeder whose start draw leaves it without a target on a route that has fields heads for the
// loading point (it stands on it already) and loads there. Contacts begun in the first 0.1 s
// have no effect then; once contacts count, one with the trigger of the feeder's current target
// that still touches it is taken as begun, since its real beginning was ignored and the feeder
// would otherwise stand on it for good. A field's root is known by its FieldController,
// whatever its tag. One loading at a time; a waypoint whose object is gone is dropped, the
// target index following it.
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "game/core/id_holder.hpp"

namespace brindlewick {

class FeederAnimController;
class FoodManager;
class ManagerController;

class FeederBoyController : public IdHolder {
public:
    std::vector<engine::Ref<engine::GameObject>> wayPoints;  // the unlocked fields', in field order
    engine::Ref<engine::GameObject> feedUnitPoint;
    engine::Ref<ManagerController> manager;
    int pointToMove = -1;  // index into wayPoints; == count: the loading point; -1: no target
    engine::Ref<engine::GameObject> feederFront;
    engine::Ref<engine::GameObject> feederBack;
    engine::Ref<engine::GameObject> objectCollided;  // the loading point last touched
    engine::Ref<FeederAnimController> anim;
    int currentLevel = 1;
    int basketSize = 0;
    int basketFillRemaining = 0;
    float initMoveSpeed = 0.0F;  // x 2.7 at creation
    float moveSpeed = 0.0F;      // distance per frame
    bool isFeeding = false;
    bool canUpdatePoint = true;
    bool ignoreCollision = true;
    bool isReturning = false;
    int currentFeild = 0;  // fields served since the basket was filled
    int feedToSupply = 1;

    void UpgradeFeeder(int current);
    void UnlockFeeder();
    void SaveDataParams();
    int GetBasketSize() const;
    bool IsThereFeedInBasket() const;
    void SetFeederRandomPos();
    void UpdateWaypoint(engine::GameObject& obj);
    // F is the field's root (two levels above the touched trigger).
    void AddFeedToField(engine::GameObject& F);
    void PlayWalkAnim();
    engine::Routine RefillBasket();
    engine::Routine EndFeeding();
    engine::Routine PauseUpdatingPoint();
    engine::Routine StartDetectingCollision();
    engine::Routine UpdatePose(bool isBack, float time);
    engine::Routine PlayFeedMachineAnim(engine::Ref<engine::GameObject> machine);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;

private:
    void HandleContact(engine::GameObject& other);
    // The y of `o`'s world position in the feeder's parent frame (the food machine).
    float HeightOf(const engine::GameObject& o) const;
    bool IsTargetTrigger(const engine::GameObject& other) const;
    bool Touches(const engine::GameObject& other) const;
    void DropLostWaypoints();
    FoodManager* Machine() const;  // the unit's food machine

    std::vector<engine::Ref<engine::GameObject>> ignoredContacts_;  // begun while contacts were ignored
    engine::RoutineHandle refill_;
};

}  // namespace brindlewick
