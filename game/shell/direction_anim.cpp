#include "game/shell/direction_anim.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace brindlewick {

void DirectionAnim::PlayAnimation(bool add) {
    engine::GameObject& o = gameObject();
    engine::Vector3 p = o.localPosition();
    p.y = add ? startYPos : startYPos + yOffset;
    o.SetLocalPosition(p);

    engine::TweenSettings spec;
    spec.name = "direction_anim_" + animName;
    spec.axis = engine::TweenAxis::Y;
    spec.to = add ? p.y + yOffset : p.y - yOffset;
    spec.time = time;
    spec.delay = delay;
    spec.local = true;
    spec.loop = loopType;
    spec.ease = easeType;
    // The component may go before its object does; then the end does nothing.
    engine::Ref<DirectionAnim> self = this;
    spec.onComplete = [self] {
        if (self) self->OnAnimComplete();
    };
    world().tweens().Start(o, std::move(spec));
}

void DirectionAnim::OnAnimComplete() {
    if (disableOnComplete) {
        gameObject().SetActive(false);
    } else if (destroyOnComplete) {
        Destroy(&gameObject());
    }
}

}  // namespace brindlewick
