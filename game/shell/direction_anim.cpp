/*
 * Runs one vertical slide: the object is put at its starting height, a tween is started from
 * there, and the tween's end leads to OnAnimComplete, which hides or destroys the object.
 */
#include "game/shell/direction_anim.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace brindlewick {

void DirectionAnim::PlayAnimation(bool add) {
    engine::GameObject& o = gameObject();
    engine::Vector3 p = o.localPosition();
    p.y = add ? startYPos : startYPos + yOffset;
    o.SetLocalPosition(p);

    engine::TweenSettings settings;
    settings.name = "direction_anim_" + animName;
    settings.axis = engine::TweenAxis::Y;
    // The target is a local height, not a distance. With startYPos 10 and yOffset 50, sliding up
    // goes from 10 to 60 and sliding down from 60 to 10.
    settings.to = add ? p.y + yOffset : p.y - yOffset;
    settings.time = time;
    settings.delay = delay;
    settings.local = true;
    settings.loop = loopType;
    settings.ease = easeType;
    // The component may go before its object does; then the end does nothing.
    engine::Ref<DirectionAnim> self = this;
    settings.onComplete = [self] {
        if (self) self->OnAnimComplete();
    };
    world().tweens().Start(o, std::move(settings));
}

void DirectionAnim::OnAnimComplete() {
    if (disableOnComplete) {
        gameObject().SetActive(false);
    } else if (destroyOnComplete) {
        Destroy(&gameObject());
    }
}

}  // namespace brindlewick
