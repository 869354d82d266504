#pragma once
// A feeder's walk, idle and feed animations, as its FeederBoyController asks for them.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Animator;
}  // namespace engine

namespace brindlewick {

enum class FeederAnimStates : std::int32_t { Idle = 0, MoveFront = 1, MoveBack = 2, Feed = 3 };

class FeederAnimController : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    FeederAnimStates animState = FeederAnimStates::Idle;

    void PlayIdleAnim();       // "Walk" false; triggers "Front" and "Back" reset
    void PlayWalkFrontAnim();  // "Walk" true; trigger "Front"
    void PlayWalkBackAnim();   // "Walk" true; trigger "Back"
    void PlayFeedAnim();       // trigger "Feed"
    FeederAnimStates GetCurrAnimState() const;
};

}  // namespace brindlewick
