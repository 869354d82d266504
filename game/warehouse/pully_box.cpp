/*
 * Drives the box's tween from its life-cycle calls: each showing with animateOnStart puts the box
 * back at its recorded height before the run, and hiding stops it.
 */
#include "game/warehouse/pully_box.hpp"

#include <utility>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace brindlewick {

void PullyBox::PlayAnimation() {
    // Counted from the present height: at 10 with a yOffset of 5 the box goes to 15.
    const float to = gameObject().localPosition().y + yOffset;
    engine::TweenSettings run{.name = kTweenName, .axis = engine::TweenAxis::Y, .to = to, .time = time, .delay = delay,
                              .local = true, .loop = loopType, .loops = loops, .ease = easeType, .onComplete = {}};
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
