#pragma once
// The running look of a powerup's picture, from its animator: while the animator is in its
// running state the picture swings (the bell) or pulses (the doubler) in game time and the glow
// behind it shows; otherwise it rests upright at its own size with the glow hidden. The
// animator's states are set up by SetUpStates: "Idle" first, "Running" while the bool is true.
#include <string_view>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Animator;
}  // namespace engine

namespace brindlewick {

class PowerupAnimController : public engine::Component {
public:
    static constexpr std::string_view kIdleState = "Idle";
    static constexpr std::string_view kRunningState = "Running";

    enum class Motion { Swing, Pulse };

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> glow;
    Motion motion = Motion::Swing;

    // "Idle" and "Running", switched by the bool `runningBool` ("Ring", "Move").
    static void SetUpStates(engine::Animator& animator, std::string_view runningBool);

    bool IsRunning() const;

protected:
    void Update() override;

private:
    bool moving_ = false;
};

}  // namespace brindlewick
