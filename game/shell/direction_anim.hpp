#pragma once
// A vertical slide of its object on the engine's tweens, used by the wallet's floating labels:
// up from startYPos by yOffset, or down from startYPos + yOffset by yOffset, in local
// coordinates and game time. At the end the object is hidden or destroyed, as set; a label
// meant to go away for good sets destroyOnComplete and leaves disableOnComplete clear.
#include <string>

#include "engine/component.hpp"
#include "engine/tween.hpp"

namespace brindlewick {

class DirectionAnim : public engine::Component {
public:
    float delay = 0.0f;
    float time = 1.0f;
    float yOffset = 0.0f;
    float startYPos = 0.0f;
    engine::LoopType loopType = engine::LoopType::None;
    engine::EaseType easeType = engine::EaseType::Linear;
    bool ignoreTimesclae = false;  // kept for the scene data; tweens always run on game time
    bool disableOnComplete = false;
    bool destroyOnComplete = false;
    std::string animName;

    // add: slide up; otherwise slide down.
    void PlayAnimation(bool add);
    void OnAnimComplete();
};

}  // namespace brindlewick
