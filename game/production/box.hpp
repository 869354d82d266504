#pragma once
// One food box of a field's feed machine: shows its food once it touches the machine
// ("FeedMachine") and is destroyed by its own animation (DestroyBox, also the message
// "DestroyBox"). The box drops into the machine: it falls dropDistance (local units) in
// dropTime seconds of game time from where it was made.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace brindlewick {

class Box : public engine::Component {
public:
    engine::Ref<engine::GameObject> food;
    float dropDistance = 0.0F;
    double dropTime = 0.5;

    void DestroyBox();

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
};

}  // namespace brindlewick
