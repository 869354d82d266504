#include "game/production/animal_handler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/time.hpp"
#include "game/production/animal_anim_controller.hpp"
#include "game/production/field_controller.hpp"

namespace brindlewick {
namespace {

constexpr double kEndWait = 1.1;  // seconds of game time the grown and death looks play
constexpr float kGrownExtraSize = 0.7F;

}  // namespace

void AnimalHandler::Start() {
    gameObject().SetLocalScale(AgeSize);
    fullSize_ = false;
    currentAgeSize = 0.0F;
    if (!isGoingToLive) {
        const float g = Controller ? Controller->growTime : 0.0F;
        // Between 50 % and 80 % of the way to grown, both ends included.
        engine::Random* random = engine::services().random;
        DyingAfter = random ? random->Range(0.5F * g, g - g / 5.0F) : 0.65F * g;
    }
}

void AnimalHandler::OnEnable() {
    if ((ending_ == Ending::Dying || ending_ == Ending::Growing) && !endRoutine_.IsRunning()) {
        endRoutine_ = StartCoroutine(FinishAfter(std::max(0.0, endsAt_ - time().time)));
    }
}

void AnimalHandler::Update() {
    if (!fullSize_) {
        engine::GameObject& o = gameObject();
        const engine::Vector3 scale = o.localScale();
        if (scale.x < 1.0F) {
            const engine::Vector3 target = AgeSize + engine::Vector3::One() * currentAgeSize;
            o.SetLocalScale(engine::Vector3::Lerp(scale, target, 0.01F));
        } else {
            fullSize_ = true;
        }
    }
    // Grown or dying at full size: nothing more happens frame by frame.
    if (!isGrowing && fullSize_) {
        PauseUpdates();
        return;
    }
    // The rest of a frame beyond the second is dropped; a frame of 60 s or more may fall short.
    timer += static_cast<float>(time().deltaTime);
    if (timer < 1.0F || std::fmod(timer, 60.0F) < 1.0F) return;
    timer = 0.0F;
    Tick();
}

void AnimalHandler::Tick() {
    if (!isGrowing) return;
    const FieldController* field = Controller.get();
    if (!field) return;
    const float g = field->growTime;
    if (!isGoingToLive && DyingAfter <= static_cast<float>(CurrentGrowthTime)) {
        isGrowing = false;
        endRoutine_ = StartCoroutine(Dead());
        return;  // a dying animal must not turn grown in the same tick
    }
    if (CurrentFeed < 1) return;  // hungry: no growth, no step closer to death
    if (FeedingTime > 1) {
        FeedingTime = 0;  // the first tick on a new ration
    } else {
        ++FeedingTime;
        ++CurrentGrowthTime;
        currentAgeSize = g > 0.0F ? static_cast<float>(CurrentGrowthTime) * kGrownExtraSize / g : kGrownExtraSize;
        if (FeedingTime == 2) CurrentFeed = 0;
    }
    if (g <= static_cast<float>(CurrentGrowthTime)) {
        isGrowing = false;
        endRoutine_ = StartCoroutine(Grown());
    }
}

engine::Routine AnimalHandler::Dead() { return PlayEnd(Ending::Dying); }

engine::Routine AnimalHandler::Grown() { return PlayEnd(Ending::Growing); }

engine::Routine AnimalHandler::PlayEnd(Ending end) {
    if (auto* anim = GetComponent<AnimalAnimController>()) {
        end == Ending::Dying ? anim->PlayDeathAnim() : anim->PlayGrownAnim();
    }
    ending_ = end;
    endsAt_ = time().time + kEndWait;
    co_await engine::WaitForSeconds(kEndWait);
    Finish();
}

engine::Routine AnimalHandler::FinishAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    Finish();
}

void AnimalHandler::Finish() {
    if (ending_ == Ending::Dying) {
        FinishDeath();
    } else if (ending_ == Ending::Growing) {
        FinishGrowth();
    }
}

void AnimalHandler::FinishDeath() {
    ending_ = Ending::Done;
    if (FieldController* field = Controller.get()) field->RemoveAnimal(1, this);
    Destroy(&gameObject());
}

void AnimalHandler::FinishGrowth() {
    ending_ = Ending::Done;
    FieldController* field = Controller.get();
    if (!field) return;
    field->AddGrownAnimal(1, this);
    field->RemoveAnimal(1, this);
}

}  // namespace brindlewick
