#pragma once
// The manager figure's three idle animations, as its ManagerController switches them.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Animator;
}  // namespace engine

namespace brindlewick {

enum class ManagerAnimStates : std::int32_t { Ordering = 0, Talking = 1, Working = 2 };

class ManagerAnimController : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    ManagerAnimStates animState = ManagerAnimStates::Ordering;

    void PlayOrderingAnim();  // trigger "Order"
    void PlayTalkingAnim();   // trigger "Talk"
    void PlayWorkingAnim();   // trigger "Work" reset, none fired
    ManagerAnimStates GetCurrAnimState() const;
};

// Sets up the figure's animator: "Ordering" first, and the triggers "Order", "Talk" and "Work"
// leading to "Ordering", "Talking" and "Working" from any state.
void AddManagerLooks(engine::Animator& animator);

}  // namespace brindlewick
