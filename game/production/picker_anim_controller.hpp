#pragma once
// A picker's walk, idle and pick animations, as her PickerGirlController asks for them.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Animator;
}  // namespace engine

namespace brindlewick {

enum class PickerAnimStates : std::int32_t { Idle = 0, MoveFront = 1, MoveBack = 2, Pick = 3 };

class PickerAnimController : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    PickerAnimStates animState = PickerAnimStates::Idle;

    void PlayIdleAnim();       // "Walk" false; triggers "Front" and "Back" reset
    void PlayWalkFrontAnim();  // "Walk" true; trigger "Front"
    void PlayWalkBackAnim();   // "Walk" true; trigger "Back"
    void PlayPickAnim();       // trigger "Pick"
    PickerAnimStates GetCurrAnimState() const;
};

}  // namespace brindlewick
