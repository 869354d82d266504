/*
 * Moves a truck along its local x in two chained tweens and turns its tyres. PlayAnimation starts
 * the first leg, whose completion runs OnAnimComplete, which starts the second. Both legs are
 * known to the world's tween system by name, which is how a replay stops them and IsPlaying finds
 * them. The tyres follow their own flag and share no state with the legs.
 */
#include "game/warehouse/warehouse_truck.hpp"

#include <utility>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"

namespace brindlewick {

engine::TweenSettings WarehouseTruckAnim::Leg(const char* name, float to, float time, float delay) const {
    return {.name = name, .axis = engine::TweenAxis::X, .to = to, .time = time, .delay = delay, .local = true,
            .loop = loopType, .loops = loops, .ease = easeType, .onComplete = {}};
}

void WarehouseTruckAnim::PlayAnimation() {
    engine::TweenSystem& tweens = world().tweens();
    tweens.StopByName(kFirstLeg);
    tweens.StopByName(kSecondLeg);
    engine::GameObject& truck = gameObject();
    engine::Vector3 p = truck.localPosition();
    p.x = xStartPos;
    truck.SetLocalPosition(p);
    // The scene's offsets are laid out for a target taken from the truck's height.
    engine::TweenSettings leg = Leg(kFirstLeg, p.y + xStartOffset, time1, delay1);
    // The callback runs later, when this component may be gone, so it holds a Ref and tests it
    // first.
    leg.onComplete = [self = engine::Ref<WarehouseTruckAnim>(this)] {
        if (self) self->OnAnimComplete();
    };
    tweens.Start(truck, std::move(leg));
}

void WarehouseTruckAnim::OnAnimComplete() {
    engine::GameObject& truck = gameObject();
    engine::Vector3 p = truck.localPosition();
    p.x = xRestartPos;
    truck.SetLocalPosition(p);
    // Counted from the restart position just set: xRestartPos 100 and xOffset2 50 give a target of
    // 150.
    engine::TweenSettings leg = Leg(kSecondLeg, p.x + xOffset2, time2, delay2);
    leg.onComplete = [self = engine::Ref<WarehouseTruckAnim>(this)] {
        if (self) self->left.Invoke("warehouse truck left", self.get());
    };
    world().tweens().Start(truck, std::move(leg));
    // Raised after the second leg is started, so a listener that asks IsPlaying already finds that
    // leg.
    arrived.Invoke("warehouse truck arrived", this);
}

bool WarehouseTruckAnim::IsPlaying() const {
    const engine::TweenSystem& tweens = world().tweens();
    return tweens.IsRunning(kFirstLeg) || tweens.IsRunning(kSecondLeg);
}

void WarehouseTruckAnim::OnEnable() {
    if (animateOnStart) PlayAnimation();
}

void WarehouseTruck::Update() {
    if (!moving) return;
    // At speed 5, a frame of 0.02 s turns each tyre by 0.1 degrees.
    const float turn = speed * static_cast<float>(time().deltaTime);
    for (const auto* tyre : {&frontTyre, &rearTyre}) {
        if (engine::GameObject* t = tyre->get()) t->Rotate(turn);
    }
}

}  // namespace brindlewick
