#pragma once
// The animal's grown and death animations, as its AnimalHandler asks for them.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Animator;
}  // namespace engine

namespace brindlewick {

enum class AnimalAnimStates : std::int32_t { Eat = 0, Grown = 1, Dead = 2 };

class AnimalAnimController : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    AnimalAnimStates animState = AnimalAnimStates::Eat;

    void PlayGrownAnim();  // trigger "Grown"
    void PlayDeathAnim();  // trigger "Dead"
    AnimalAnimStates GetCurrAnimState() const;

    // Sets up the animal's animator as these calls drive it: "Eat" (the entry state), "Grown"
    // and "Dead", each entered from any state by the trigger of its name.
    static void AddStates(engine::Animator& animator);
};

}  // namespace brindlewick
