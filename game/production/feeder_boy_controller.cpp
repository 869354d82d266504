/*
 * Moves a feeder between the food machine's loading point and the fields, carrying feed. Update
 * only steps toward the target chosen by pointToMove; trigger contacts do the rest: HandleContact
 * stops the feeder, feeds the field or starts RefillBasket, and UpdateWaypoint picks the next
 * target. Pauses are coroutines that change shared flags later: isFeeding holds the walk,
 * canUpdatePoint blocks a second change of target, ignoreCollision holds back early contacts.
 * Start must run SetFeederRandomPos before walking begins, since it sets the place, basket and
 * direction.
 */
#include "game/production/feeder_boy_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/physics2d.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/core/save/records.hpp"
#include "game/production/box_spawner.hpp"
#include "game/production/feeder_anim_controller.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/food_manager.hpp"
#include "game/production/manager_controller.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {
namespace {

// A start height closer than this to a recorded one is drawn again ...
constexpr float kStartSpacing = 150.0F;
// ... at most this many times per recorded position; then the last draw stands.
constexpr int kRedrawsPerPosition = 32;
constexpr float kRangeMargin = 100.0F;

int FeederInitBasketSize() {
    const UnitController* unit = UnitController::instance.get();
    return unit ? unit->FeederInitBasketSize : 1;
}

// Without a random service the low end is returned, so a redraw gives the same height again and
// only the redraw limit ends the search.
float DrawHeight(float low, float high) {
    engine::Random* random = engine::services().random;
    return random ? random->Range(low, high) : low;
}

// The fallback 1 is read by SetFeederRandomPos as a forward start; 0 and 2 mean a start on the way
// back.
int DrawDirection() {
    engine::Random* random = engine::services().random;
    return random ? random->Range(0, 4) : 1;
}

// The field a "Field" trigger belongs to: the object two levels above it.
engine::GameObject* FieldRootOf(const engine::GameObject& trigger) {
    engine::GameObject* parent = trigger.parent();
    return parent ? parent->parent() : nullptr;
}

}  // namespace

// The level is applied to the base values, not to the current speed and size, so applying it twice
// gives the same result. Feed already in the basket is left alone; a new size counts from the next
// load.
void FeederBoyController::UpgradeFeeder(int current) {
    currentLevel = current;
    SaveDataParams();
    moveSpeed = FormulaeManager::CalculateMoveSpeed(current, initMoveSpeed);
    basketSize = FormulaeManager::CalculateFeederBasketCapacity(current, FeederInitBasketSize());
}

void FeederBoyController::UnlockFeeder() { UpgradeFeeder(1); }

void FeederBoyController::SaveDataParams() { SaveRecord(FeederModel{currentLevel}, id); }

int FeederBoyController::GetBasketSize() const { return basketSize; }

bool FeederBoyController::IsThereFeedInBasket() const { return basketFillRemaining > 0; }

// Heights are compared in the parent's frame because the start position is set, and recorded in
// the machine's list, as a local position.
float FeederBoyController::HeightOf(const engine::GameObject& o) const {
    const engine::Vector3 w = o.Position();
    const engine::GameObject* frame = gameObject().parent();
    return frame ? frame->InverseTransformPoint(w).y : w.y;
}

FoodManager* FeederBoyController::Machine() const {
    const UnitController* unit = UnitController::instance.get();
    return unit ? unit->foodManager.get() : nullptr;
}

// Goes from the back so that an erase does not shift entries still to be checked. With target 3
// and entry 1 gone, the target becomes 2 and still names the same field. If the target itself is
// gone, its index stays and names the next field, or the loading point when it was the last entry.
void FeederBoyController::DropLostWaypoints() {
    for (std::size_t i = wayPoints.size(); i-- > 0;) {
        if (wayPoints[i]) continue;
        wayPoints.erase(wayPoints.begin() + static_cast<std::ptrdiff_t>(i));
        if (static_cast<int>(i) < pointToMove) --pointToMove;
    }
}

void FeederBoyController::SetFeederRandomPos() {
    DropLostWaypoints();
    // No field yet, or nowhere to load: the feeder waits where it was hired, without a target.
    if (wayPoints.empty() || !feedUnitPoint) return;
    // The draw reaches 100 beyond both ends of the route. With the loading point at 0 and the last
    // field at 900 it runs from -100 to 1000, and a draw of 950 falls into the branch that keeps
    // the hiring place.
    const float last = HeightOf(*wayPoints.back());
    const float low = HeightOf(*feedUnitPoint) - kRangeMargin;
    const float high = last + kRangeMargin;
    float y = DrawHeight(low, high);
    FoodManager* machine = Machine();
    if (machine) {
        for (const engine::Vector3& p : machine->positions) {
            // Recorded heights are checked one after the other, once each, so a redraw made for a
            // later one may again land near an earlier one.
            for (int draws = 0; draws < kRedrawsPerPosition && std::fabs(y - p.y) <= kStartSpacing; ++draws) {
                y = DrawHeight(low, high);
            }
        }
    }
    const int r = DrawDirection();
    const bool back = r == 0 || r == 2;
    const int count = static_cast<int>(wayPoints.size());
    if (std::fabs(y) >= std::fabs(last)) {
        // The draw keeps the hiring place, which is the loading point: load there.
        pointToMove = count;
        isReturning = true;
    } else {
        engine::Vector3 local = gameObject().localPosition();
        local.y = y;
        gameObject().SetLocalPosition(local);
        // Recorded only when the feeder was really moved, so that feeders placed later keep their
        // distance from it.
        if (machine) machine->positions.push_back(local);
        if (back) {
            // A start on the way back means the route is done: the basket is empty and the target
            // is the loading point, whose index is the waypoint count.
            basketFillRemaining = 0;
            pointToMove = count;
        } else {
            basketFillRemaining = basketSize;
            // The first waypoint at or above the start height is the target: with waypoints at
            // 200, 500 and 800 and a start at 350 it is index 1.
            for (int i = 0; i < count; ++i) {
                if (HeightOf(*wayPoints[static_cast<std::size_t>(i)]) >= y) {
                    pointToMove = i;
                    break;
                }
            }
        }
        isReturning = back;
        // A forward start above every field has nowhere to go out to: it goes back to load.
        if (pointToMove < 0 || pointToMove > count) {
            pointToMove = count;
            isReturning = true;
        }
    }
    StartCoroutine(UpdatePose(isReturning, 0.0F));
    PlayWalkAnim();
}

// Chooses the next target after a stop. Further calls within a second of an accepted one are
// ignored, so overlapping contacts cannot skip a field. With three fields the index runs 0, 1, 2,
// then 3 for the loading point, then 0 again; an empty basket at a field jumps straight to 3.
void FeederBoyController::UpdateWaypoint(engine::GameObject& obj) {
    DropLostWaypoints();
    if (wayPoints.empty() || !canUpdatePoint) return;
    canUpdatePoint = false;
    StartCoroutine(PauseUpdatingPoint());
    const int count = static_cast<int>(wayPoints.size());
    if (obj.GetComponent<FieldController>() && pointToMove < count && basketFillRemaining <= 0) {
        pointToMove = count;
        isReturning = true;
        StartCoroutine(UpdatePose(true, 1.0F));
        return;
    }
    int p = pointToMove + 1;
    if (pointToMove == -2 || p > count) p = 0;
    pointToMove = p;
    if (p >= 0 && p < count) {
        isReturning = false;
        StartCoroutine(UpdatePose(false, 1.0F));
    } else if (p == count) {
        isReturning = true;
        StartCoroutine(UpdatePose(true, 0.0F));
    }
}

// The share is worked out at the first field of a trip and kept, so it does not shrink as the
// basket empties. With 100 in the basket and 3 fields it is (100 + 2) / 3 = 34: the fields get 34,
// 34 and the last 32, and the empty basket sets currentFeild back to 0.
void FeederBoyController::AddFeedToField(engine::GameObject& F) {
    if (currentFeild == 0) {
        const int fields = manager ? manager->unlockedFieldsCount : 0;
        // With no field counted the share is the whole basket; otherwise equal shares, rounded up.
        if (fields <= 0) {
            feedToSupply = basketFillRemaining;
        } else {
            // Widened to 64 bits because adding the field count to a basket near the int limit
            // would overflow.
            const std::int64_t b = basketFillRemaining;
            feedToSupply = b <= 0 ? 0 : static_cast<int>((b + fields - 1) / fields);
        }
    }
    FieldController* field = F.GetComponent<FieldController>();
    if (!field) return;
    if (basketFillRemaining < feedToSupply) feedToSupply = basketFillRemaining;
    basketFillRemaining -= feedToSupply;
    if (anim) anim->PlayFeedAnim();
    if (SoundManager* s = SoundManager::Instance.get()) s->PlayFoodMachineSound();
    field->AddFeed(feedToSupply);
    currentFeild = basketFillRemaining <= 0 ? 0 : currentFeild + 1;
}

void FeederBoyController::PlayWalkAnim() {
    if (!anim) return;
    if (isReturning) {
        anim->PlayWalkBackAnim();
    } else {
        anim->PlayWalkFrontAnim();
    }
}

engine::Routine FeederBoyController::RefillBasket() {
    // Waits at the machine until it holds feed: the machine makes some every second, so this
    // ends unless production is stopped, and then the feeder keeps standing there.
    for (;;) {
        FoodManager* machine = Machine();
        if (!machine) {
            engine::log().Warning("FeederBoyController: no food machine to load from");
            co_return;
        }
        const int a = machine->GetCurrentFood();
        if (a > 0) {
            const int need = basketSize - basketFillRemaining;
            int take = 0;
            if (need > a) {
                basketFillRemaining += a;
                take = a;
            } else {
                basketFillRemaining = basketSize;
                take = basketSize;
            }
            float& stock = machine->foodModel.currentFood;
            stock -= std::min(stock, static_cast<float>(take));
            // A filled basket starts a trip, shared afresh: a trip that ended with feed left
            // (a field opened on the way) kept its small share for every basket after.
            currentFeild = 0;
            break;
        }
        co_await engine::WaitForSeconds(3.0);
    }
    // The next target is chosen before EndFeeding lets the feeder walk again. The point it touched
    // is preferred; the unit's loading point stands in when that object is gone.
    engine::GameObject* at = objectCollided ? objectCollided.get() : feedUnitPoint.get();
    if (at) UpdateWaypoint(*at);
    StartCoroutine(EndFeeding());
}

// Update stands still while isFeeding is set, so clearing it resumes the walk. The animation
// follows isReturning as it is after the pause, not as it was at the stop.
engine::Routine FeederBoyController::EndFeeding() {
    co_await engine::WaitForSeconds(1.0);
    isFeeding = false;
    PlayWalkAnim();
}

engine::Routine FeederBoyController::PauseUpdatingPoint() {
    co_await engine::WaitForSeconds(1.0);
    canUpdatePoint = true;
}

engine::Routine FeederBoyController::StartDetectingCollision() {
    co_await engine::WaitForSeconds(0.1);
    ignoreCollision = false;
    std::vector<engine::Ref<engine::GameObject>> pending;
    // Swapped out so the member is left empty. Each contact is tested just before it is handled,
    // because handling one may change the target for the next.
    pending.swap(ignoredContacts_);
    for (const engine::Ref<engine::GameObject>& other : pending) {
        if (other && IsTargetTrigger(*other) && Touches(*other)) HandleContact(*other);
    }
}

// The direction is fixed when the routine is started; when two overlap, the one that finishes last
// decides which picture is shown.
engine::Routine FeederBoyController::UpdatePose(bool isBack, float time) {
    co_await engine::WaitForSeconds(time);
    if (feederBack) feederBack->SetActive(isBack);
    if (feederFront) feederFront->SetActive(!isBack);
}

engine::Routine FeederBoyController::PlayFeedMachineAnim(engine::Ref<engine::GameObject> machine) {
    if (!machine || !machine->activeInHierarchy()) {
        co_await engine::NextFrame();
        co_return;
    }
    if (BoxSpawner* spawner = machine->GetComponent<BoxSpawner>()) spawner->canSpawn = true;
    if (auto* a = machine->GetComponent<engine::Animator>()) a->SetBool("Run", true);
    co_await engine::WaitForSeconds(3.0);
    // The machine may be destroyed during the three seconds, so the reference is tested again
    // before use.
    if (!machine) co_return;
    if (auto* a = machine->GetComponent<engine::Animator>()) a->SetBool("Run", false);
}

// Tells whether a trigger belongs to the present target: a "Feed" trigger only when the target is
// the loading point, a "Field" trigger only when its field's feederWaypoint is the very object
// aimed at. Only the contacts held back at the start are filtered this way; later ones go straight
// to HandleContact.
bool FeederBoyController::IsTargetTrigger(const engine::GameObject& other) const {
    const int count = static_cast<int>(wayPoints.size());
    if (other.CompareTag("Feed")) return pointToMove == count;
    if (!other.CompareTag("Field") || pointToMove < 0 || pointToMove >= count) return false;
    const engine::GameObject* root = FieldRootOf(other);
    const FieldController* field = root ? root->GetComponent<FieldController>() : nullptr;
    return field && field->feederWaypoint == wayPoints[static_cast<std::size_t>(pointToMove)].get();
}

bool FeederBoyController::Touches(const engine::GameObject& other) const {
    for (const engine::BoxCollider2D* mine : gameObject().GetComponents<engine::BoxCollider2D>()) {
        for (const engine::BoxCollider2D* theirs : other.GetComponents<engine::BoxCollider2D>()) {
            if (mine->WorldBounds().Overlaps(theirs->WorldBounds())) return true;
        }
    }
    return false;
}

void FeederBoyController::HandleContact(engine::GameObject& other) {
    const bool feed = other.CompareTag("Feed");
    const bool field = other.CompareTag("Field");
    if (feed) {
        objectCollided = &other;
        // Cleared before the isReturning test below, so a returning feeder stops at the loading
        // point while fields touched on the way back are passed.
        isReturning = false;
        StartCoroutine(UpdatePose(false, 1.0F));
        if (!refill_.IsRunning()) refill_ = StartCoroutine(RefillBasket());
    }
    if (!(feed || field) || isReturning) return;
    isFeeding = true;
    if (anim) anim->PlayIdleAnim();
    // A stop for loading ends here, because RefillBasket itself releases the feeder once it has
    // loaded.
    if (!field) return;
    if (engine::GameObject* root = FieldRootOf(other)) {
        // Feeding comes first because UpdateWaypoint looks at what is left in the basket; in the
        // other order a feeder that has just run empty would go on to the next field.
        AddFeedToField(*root);
        UpdateWaypoint(*root);
    } else {
        engine::log().Warning("FeederBoyController: the field trigger \"" + other.name + "\" has no field above it");
        UpdateWaypoint(other);
    }
    StartCoroutine(PlayFeedMachineAnim(other.childCount() > 0 ? other.GetChild(0) : nullptr));
    StartCoroutine(EndFeeding());
}

// Scales the base speed in place, once. A level applied earlier used the unscaled base, so the
// speed is computed again here.
void FeederBoyController::Awake() {
    initMoveSpeed *= 2.7F;
    moveSpeed = FormulaeManager::CalculateMoveSpeed(currentLevel, initMoveSpeed);
}

void FeederBoyController::Start() {
    // Fetched before the start is drawn, since SetFeederRandomPos plays the walk animation and
    // PlayWalkAnim does nothing without it.
    anim = GetComponent<FeederAnimController>();
    StartCoroutine(StartDetectingCollision());
    SetFeederRandomPos();
}

void FeederBoyController::Update() {
    if (isFeeding) return;
    DropLostWaypoints();
    const int count = static_cast<int>(wayPoints.size());
    // A pointToMove outside 0..count leaves no target, and the feeder stands still.
    const engine::GameObject* target = nullptr;
    if (pointToMove >= 0 && pointToMove < count) {
        target = wayPoints[static_cast<std::size_t>(pointToMove)].get();
    } else if (pointToMove == count) {
        target = feedUnitPoint.get();
    }
    if (!target) return;
    gameObject().SetPosition(engine::Vector3::MoveTowards(gameObject().Position(), target->Position(), moveSpeed));
}

void FeederBoyController::OnTriggerEnter2D(engine::GameObject& other) {
    if (ignoreCollision) {
        // Contacts with other tags are not kept, as HandleContact would ignore them anyway.
        if (other.CompareTag("Feed") || other.CompareTag("Field")) ignoredContacts_.emplace_back(&other);
        return;
    }
    HandleContact(other);
}

}  // namespace brindlewick
