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
};

}  // namespace brindlewick
