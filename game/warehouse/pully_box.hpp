#pragma once
// The warehouse screen's pulley box: it moves up and down on the tween "pully_box_anim" (local
// y by yOffset after `delay`, over `time`, with the scene's loop and ease), in game time. Shown
// with animateOnStart it goes back to the height it was built at and plays; hidden, its tweens
// stop. Decor only.
// The height is taken when the box is created, before it is first shown: taken later, the
// first show would put the box back to a height never recorded.
#include "engine/component.hpp"
#include "engine/tween.hpp"

namespace brindlewick {

class PullyBox : public engine::Component {
public:
    static constexpr const char* kTweenName = "pully_box_anim";

    float delay = 0.0F;
    float time = 1.0F;
    float yOffset = 0.0F;
    engine::LoopType loopType = engine::LoopType::None;
    engine::EaseType easeType = engine::EaseType::Linear;
    int loops = -1;  // plays of a looping run; -1: for ever
    bool animateOnStart = false;
    bool ignoreTimesclae = false;
    float startPos = 0.0F;

    void PlayAnimation();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace brindlewick
