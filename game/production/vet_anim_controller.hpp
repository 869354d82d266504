#pragma once
// The vet figure's three idle animations, as its VetController switches them. Working fires no
// trigger (it clears "Work") and plays the animator's "Working" state directly.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Animator;
}  // namespace engine

namespace brindlewick {

enum class VetAnimStates : std::int32_t { Thinking = 0, Talking = 1, Working = 2 };

class VetAnimController : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    VetAnimStates animState = VetAnimStates::Thinking;

    void PlayThinkingAnim();  // trigger "Think"
    void PlayTalkingAnim();   // trigger "Talk"
    void PlayWorkingAnim();   // trigger "Work" reset, none fired
    VetAnimStates GetCurrAnimState() const;
};

}  // namespace brindlewick
