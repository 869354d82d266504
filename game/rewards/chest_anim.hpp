#pragma once
// A store chest's opening, each time it is shown with an animator: it shakes for `shakeTime`
// (game time), shows its opening effect, and 0.15 s later fires the animator's "Open" trigger.
// The animator's opening state calls SwitchToOpen (the open look replaces the closed one) by
// its end event; SwitchToClose puts the closed look back and hides the effect.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"

namespace engine {
class Animator;
}  // namespace engine

namespace brindlewick {

class StoreChestAnim : public engine::Component {
public:
    static constexpr double kVfxLead = 0.15;

    engine::Ref<engine::GameObject> open;
    engine::Ref<engine::GameObject> close;
    engine::Ref<engine::GameObject> vfx;
    float shakeTime = 2.0F;
    engine::Ref<engine::Animator> anim;  // looked up on the same object when created

    void SwitchToOpen();
    void SwitchToClose();
    void EnableVfx();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Opening();
};

}  // namespace brindlewick
