#include "game/production/picker_girl_controller.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/physics2d.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/core/save/records.hpp"
#include "game/core/show.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/picker_anim_controller.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {
namespace {

float DrawHeight(float lo, float hi) {
    engine::Random* random = engine::services().random;
    return random ? random->Range(lo, hi) : lo;
}

int DrawWhole(int lo, int hi) {
    engine::Random* random = engine::services().random;
    return random ? random->Range(lo, hi) : lo;
}

}  // namespace

void PickerGirlController::Awake() { initMoveSpeed *= 2.7F; }

void PickerGirlController::Start() {
    anim = GetComponent<PickerAnimController>();
    Invoke("CollisionDelay", 0.1, [this] { EndCollisionDelay(); });
    SetPipckerRandomPos();
}

void PickerGirlController::EndCollisionDelay() {
    ignoreCollision = false;
    // What she began touching while contacts were ignored would never be reported again, and
    // a start inside a field's trigger would leave her standing at its point for good: her box
    // sits out one contact step, so whatever she still touches begins again.
    engine::BoxCollider2D* box = GetComponent<engine::BoxCollider2D>();
    if (!box || !box->enabled()) return;
    box->SetEnabled(false);
    Invoke("ReArmCollider", 0.0, [this] {
        if (engine::BoxCollider2D* b = GetComponent<engine::BoxCollider2D>()) b->SetEnabled(true);
    });
}

void PickerGirlController::ApplyLevel(int level) {
    currentLevel = level;
    moveSpeed = FormulaeManager::CalculateMoveSpeed(level, initMoveSpeed);
    if (const UnitController* unit = UnitController::instance.get()) {
        basketSize = FormulaeManager::CalculatePickerBasketCapacity(level, unit->PickerInitBasketSize);
    }
    basketFill = std::clamp(basketFill, 0, std::max(basketSize, 0));
    UpdateAnimalsInBoxes();
}

void PickerGirlController::UpgradePicker(int current) {
    currentLevel = current;
    SaveDataParams();
    ApplyLevel(current);
}

void PickerGirlController::UnlockPicker() {
    currentLevel = 1;
    if (const UnitController* unit = UnitController::instance.get()) basketSize = unit->PickerInitBasketSize;
    moveSpeed = initMoveSpeed;
    basketFill = std::clamp(basketFill, 0, std::max(basketSize, 0));
    SaveDataParams();
}

void PickerGirlController::SaveDataParams() { SaveRecord(PickerModel{currentLevel}, id); }

void PickerGirlController::GetDataParams() {
    std::optional<PickerModel> loaded = LoadRecord<PickerModel>(id, false);
    if (!loaded) return;
    const DeliveryManager* truck = Truck();
    const int top = std::max(1, truck ? truck->maxLevels : loaded->currentLevel);
    int level = loaded->currentLevel;
    if (level < 1 || level > top) {
        const int mended = std::clamp(level, 1, top);
        LogMendedValue(id, "currentLevel " + std::to_string(level) + " is outside 1.." + std::to_string(top) + "; " +
                               std::to_string(mended) + " is used");
        level = mended;
    }
    ApplyLevel(level);
}

DeliveryManager* PickerGirlController::Truck() const {
    const ManagerController* m = manager.get();
    return m ? m->deliveryManager.get() : nullptr;
}

float PickerGirlController::HeightOf(const engine::GameObject& point) const {
    const engine::Vector3 world = point.Position();
    const engine::GameObject* parent = gameObject().parent();
    return parent ? parent->InverseTransformPoint(world).y : world.y;
}

void PickerGirlController::SetPipckerRandomPos() {
    const int count = static_cast<int>(wayPoints.size());
    const engine::GameObject* last = count > 0 ? wayPoints.back().get() : nullptr;
    // No route yet: she keeps her hiring place and has no target until a field is unlocked.
    if (!last || !truckUnitPoint) return;

    const float lastHeight = HeightOf(*last);
    const float lo = HeightOf(*truckUnitPoint) - 100.0F;
    const float hi = lastHeight + 100.0F;
    float y = DrawHeight(lo, hi);
    DeliveryManager* truck = Truck();
    if (truck) {
        // A short route may leave no height outside every band: after kMaxRedraws draws for one
        // position the last draw stands.
        for (const engine::Vector3& p : truck->positions) {
            for (int draws = 0; draws < kMaxRedraws && p.y - 150.0F <= y && y <= p.y + 150.0F; ++draws) {
                y = DrawHeight(lo, hi);
            }
        }
    }
    const int k = DrawWhole(0, 4);
    bool back = k == 0 || k == 2;

    if (!(std::fabs(y) < std::fabs(lastHeight))) {
        // No place on the route: she stands at the truck, as if just back, and starts her round
        // from there.
        pointToMove = count;
        back = true;
    } else {
        engine::GameObject& self = gameObject();
        const engine::Vector3 local = self.localPosition();
        self.SetLocalPosition({local.x, y, local.z});
        if (truck) truck->positions.push_back(self.localPosition());
        if (back) {
            basketFill = DrawWhole(0, basketSize);
            pointToMove = count;
        } else {
            basketFill = DrawWhole(0, basketSize / 2);
            int first = -1;
            for (int i = 0; i < count && first < 0; ++i) {
                if (const engine::GameObject* w = wayPoints[static_cast<std::size_t>(i)].get(); w && HeightOf(*w) >= y) {
                    first = i;
                }
            }
            if (first >= 0) {
                pointToMove = first;
            } else {
                // Above every point: her way goes back to the truck.
                pointToMove = count;
                back = true;
            }
        }
    }
    isReturning = back;
    ChangePose(0.0, back);
    PlayWalkAnim();
}

bool PickerGirlController::HasSpaceInBasket() const { return basketFill < basketSize; }

void PickerGirlController::AddAnimal() {
    if (HasSpaceInBasket()) ++basketFill;
}

void PickerGirlController::PlayWalkAnim() {
    if (PickerAnimController* a = anim.get()) {
        if (isReturning) {
            a->PlayWalkBackAnim();
        } else {
            a->PlayWalkFrontAnim();
        }
    }
}

void PickerGirlController::ChangePose(double delay, bool back) {
    Invoke("PoseChange", delay, [this, back] {
        Show(pickerBack, back);
        Show(pickerFront, !back);
    });
}

void PickerGirlController::EndStopAfter(double seconds) {
    Invoke("EndStop", seconds, [this] {
        isPicking = false;
        PlayWalkAnim();
    });
}

void PickerGirlController::Update() {
    if (isPicking || pointToMove < 0) return;
    const auto p = static_cast<std::size_t>(pointToMove);
    const engine::GameObject* target = nullptr;
    if (p < wayPoints.size()) {
        target = wayPoints[p].get();
    } else if (p == wayPoints.size()) {
        target = truckUnitPoint.get();
    }
    if (!target) return;
    // A fixed step per logic frame, whatever the frame time or the bell.
    engine::GameObject& self = gameObject();
    self.SetPosition(engine::Vector3::MoveTowards(self.Position(), target->Position(), moveSpeed));
}

void PickerGirlController::OnTriggerEnter2D(engine::GameObject& other) {
    if (ignoreCollision) return;
    const bool delivery = other.CompareTag("Delivery");
    // The truck ends a round only when she is bound for it: started beside it on her way out,
    // she would be turned back to where she stands, and a contact that lasts never begins again.
    if (delivery && pointToMove != static_cast<int>(wayPoints.size())) return;
    if (delivery) {
        objectCollided = &other;
        isReturning = false;
        ChangePose(1.0, false);
        if (!unloading_.IsRunning()) unloading_ = StartCoroutine(EmptyBasket());
    }
    if (!(delivery || other.CompareTag("Field")) || isReturning) return;
    isPicking = true;
    if (PickerAnimController* a = anim.get()) a->PlayIdleAnim();
    if (delivery) return;

    engine::GameObject* parent = other.parent();
    engine::GameObject* fieldObject = parent ? parent->parent() : nullptr;
    field = fieldObject ? fieldObject->GetComponent<FieldController>() : nullptr;
    if (FieldController* f = field.get(); f && f->GetNoOfGrownAnimals() >= 1) PickAnimals();
    UpdateWaypoint(fieldObject ? *fieldObject : other);
    EndStopAfter(1.0);
}

void PickerGirlController::FullBasketHint() const {
    if (DeliveryManager* truck = Truck()) truck->IndicationForUpgrade(true);
    if (TutorialController* tutorial = TutorialController::Instance.get()) tutorial->StartTutorial(5);
}

void PickerGirlController::PickAnimals() {
    FieldController* f = field.get();
    if (!f) return;
    const int grown = f->GetNoOfGrownAnimals();
    if (basketFill < basketSize) {
        if (PickerAnimController* a = anim.get()) a->PlayPickAnim();
        // Never more than the basket holds.
        const int take = std::max(0, std::min(grown, basketSize - basketFill));
        basketFill += take;
        f->RemoveGrownAnimal(take);
    } else if (grown >= 1) {
        FullBasketHint();
    }
    if (FieldController* still = field.get(); still && still->GetNoOfGrownAnimals() >= 1 && !HasSpaceInBasket()) {
        FullBasketHint();
    }
    UpdateAnimalsInBoxes();
}

void PickerGirlController::UpdateWaypoint(engine::GameObject& obj) {
    const int count = static_cast<int>(wayPoints.size());
    if (count == 0 || !canUpdatePoint) return;
    canUpdatePoint = false;
    Invoke("CanUpdatePoint", 1.0, [this] { canUpdatePoint = true; });

    // A field's own object counts by its FieldController, whatever its tag.
    const bool atField = obj.GetComponent<FieldController>() != nullptr;
    if (atField && pointToMove >= 0 && pointToMove < count && !HasSpaceInBasket()) {
        pointToMove = count;
        isReturning = true;
        ChangePose(1.0, true);
        return;
    }
    int p = pointToMove + 1;
    if (p == -1 || p >= count + 1) p = 0;
    pointToMove = p;
    if (p < 0) return;
    isReturning = p == count;
    ChangePose(1.0, isReturning);
}

engine::Routine PickerGirlController::EmptyBasket() {
    // A full basket waits for the truck in 3 s steps. The wait ends: the truck comes back within
    // its return time, and a picker with no truck to reach stops waiting.
    DeliveryManager* truck = Truck();
    while (!HasSpaceInBasket() && truck && !truck->deliveryModel.isArrived) {
        UpdateAnimalsInBoxes();
        co_await engine::WaitForSeconds(3.0);
        truck = Truck();
    }
    if (truck && truck->deliveryModel.isArrived) {
        const int space = std::max(0, truck->GetSpaceLeft());
        if (space < basketFill) {
            truck->LoadTruck(space);
            basketFill -= space;
        } else {
            truck->LoadTruck(basketFill);
            basketFill = 0;
        }
    }
    if (HasSpaceInBasket()) {
        if (engine::GameObject* dock = objectCollided.get()) UpdateWaypoint(*dock);
        EndStopAfter(1.0);
    }
    UpdateAnimalsInBoxes();
}

void PickerGirlController::UpdateAnimalsInBoxes() {
    const int n = static_cast<int>(animalsInBoxes.size());
    if (n == 0) return;
    int per = basketSize / n;
    if (per < 2) per = 1;
    const int shown = basketFill / per;
    for (int i = 0; i < n; ++i) {
        if (engine::GameObject* box = animalsInBoxes[static_cast<std::size_t>(i)].get()) box->SetActive(i < shown);
    }
}

}  // namespace brindlewick
