#pragma once
// One animal standing in a field: eats the rations its field hands out, counts a growth second
// on fed ticks (a tick at the first frame at or after each full second of game time, from frame
// durations), grows visibly, and ends grown (back to the field's grown list) or dead (removed),
// each after a 1.1 s game-time routine. The manager creates it in a field spot and sets
// `Controller`; the field may doom it before its first frame. Never persisted.
// A tick that starts the death ends there, so a dying animal never also turns grown; a grow
// time <= 0 makes the animal grown at its first growth tick. An animal outside any field
// (`Controller` absent) neither grows nor dies.
// Hiding the animal (its field is hidden for a frame when it gains a plate row) stops the
// grown or death routine; it finishes its wait when the animal is shown again.
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "game/core/id_holder.hpp"

namespace brindlewick {

class FieldController;

class AnimalHandler : public IdHolder {
public:
    int CurrentFeed = 0;        // the ration being eaten; set by the field
    int FeedConsumingTime = 2;  // the ration size
    int CurrentGrowthTime = 0;
    engine::Ref<FieldController> Controller;
    bool isGrowing = true;
    float timer = 0.0F;
    int FeedingTime = 0;  // position within the ration: 0, 1, 2
    engine::Vector3 AgeSize{0.6F, 0.6F, 0.6F};
    float currentAgeSize = 0.0F;
    bool isGoingToLive = true;
    float DyingAfter = 0.0F;  // growth seconds at which a doomed animal dies

    engine::Routine Dead();
    engine::Routine Grown();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    enum class Ending { None, Dying, Growing, Done };

    void Tick();
    engine::Routine PlayEnd(Ending end);
    void Finish();
    void FinishDeath();
    void FinishGrowth();
    engine::Routine FinishAfter(double seconds);

    Ending ending_ = Ending::None;
    double endsAt_ = 0.0;  // game time at which the grown or death routine hands the animal back
    bool fullSize_ = false;  // the scale reached 1 in x: it is no longer touched
    engine::RoutineHandle endRoutine_;
};

}  // namespace brindlewick
