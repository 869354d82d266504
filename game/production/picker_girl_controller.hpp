#pragma once
// A picker: walks from the truck's unloading point ("Delivery") along the fields' pick-up
// points, takes grown animals into her basket at each field she touches ("Field"), turns back
// when the basket is full or the route is done (passing fields), and unloads into the truck,
// waiting in 3 s steps while a full basket meets an absent truck. Created by the truck, which
// sets her level (basket size; the speed does not change). Walking is a fixed step per logic
// frame, never scaled by frame time or the bell; her stops and pose changes wait in game time.
// Persisted (PickerModel, level only, saved when upgraded or unlocked).
// The start-height redraw is bounded (32 draws per recorded position, then the last draw
// stands); with no pick-up points she keeps her hiring place and has no target until a field
// is unlocked. A start that draws no place (or finds no point at or above her) sends her to
// the truck, from where her round begins. Contacts begun within her first 0.1 s are ignored,
// and what she still touches when that time is up is reported again, so a start inside a
// trigger does not leave her standing at her target for good. The truck counts only when she
// is bound for it: touched on her way out, it neither stops nor turns her.
// The truck is reached through the manager (manager.deliveryManager).
// A full basket turns her back at any field's own object (one with a FieldController),
// whatever that object's tag.
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "game/core/id_holder.hpp"

namespace brindlewick {

class DeliveryManager;
class FieldController;
class ManagerController;
class PickerAnimController;

class PickerGirlController : public IdHolder, public ISave {
public:
    std::vector<engine::Ref<engine::GameObject>> wayPoints;  // pick-up points, in visiting order
    engine::Ref<engine::GameObject> truckUnitPoint;
    engine::Ref<ManagerController> manager;  // the truck is manager->deliveryManager
    int pointToMove = -1;  // index into wayPoints; == count: the truck; -1: no target
    engine::Ref<engine::GameObject> pickerFront;
    engine::Ref<engine::GameObject> pickerBack;
    engine::Ref<engine::GameObject> objectCollided;  // the truck trigger last touched
    std::vector<engine::Ref<engine::GameObject>> animalsInBoxes;
    engine::Ref<FieldController> field;
    engine::Ref<PickerAnimController> anim;
    int basketFill = 0;
    int currentLevel = 1;
    int basketSize = 0;
    float initMoveSpeed = 0.0F;  // x 2.7 at creation
    float moveSpeed = 0.0F;      // world units per frame
    bool isPicking = false;
    bool canUpdatePoint = true;
    bool isReturning = false;
    bool ignoreCollision = true;

    void UpgradePicker(int current);
    void UnlockPicker();
    void SaveDataParams() override;
    void GetDataParams() override;
    void SetPipckerRandomPos();
    bool HasSpaceInBasket() const;
    void AddAnimal();
    engine::Routine EmptyBasket();
    void PlayWalkAnim();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;

private:
    static constexpr int kMaxRedraws = 32;  // start-height draws per recorded position

    void PickAnimals();
    void UpdateWaypoint(engine::GameObject& obj);
    void UpdateAnimalsInBoxes();
    DeliveryManager* Truck() const;
    // A point's height in her parent's frame (the truck's), where the route's heights ascend.
    float HeightOf(const engine::GameObject& point) const;
    void FullBasketHint() const;
    void ApplyLevel(int level);
    void ChangePose(double delay, bool back);
    void EndStopAfter(double seconds);
    void EndCollisionDelay();

    engine::RoutineHandle unloading_;  // one unloading at a time
};

}  // namespace brindlewick
