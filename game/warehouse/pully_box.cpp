#include "game/warehouse/pully_box.hpp"

#include <utility>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace brindlewick {

void PullyBox::PlayAnimation() {
    engine::TweenSettings run;
    run.name = kTweenName;
    run.axis = engine::TweenAxis::Y;
    run.to = gameObject().localPosition().y + yOffset;
    run.time = time;
    run.delay = delay;
    run.local = true;
    run.loop = loopType;
    run.loops = loops;
    run.ease = easeType;
    world().tweens().Start(gameObject(), std::move(run));
}

void PullyBox::Awake() { startPos = gameObject().localPosition().y; }

void PullyBox::OnEnable() {
    if (!animateOnStart) return;
    engine::Vector3 p = gameObject().localPosition();
    p.y = startPos;
    gameObject().SetLocalPosition(p);
    PlayAnimation();
}

void PullyBox::OnDisable() { world().tweens().StopAll(gameObject()); }

}  // namespace brindlewick
