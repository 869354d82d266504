#pragma once
// One food box of a field's feed machine: shows its food once it touches the machine
// ("FeedMachine") and is destroyed by its own animation (DestroyBox, also the message
// "DestroyBox").
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace brindlewick {

class Box : public engine::Component {
public:
    engine::Ref<engine::GameObject> food;

    void DestroyBox();

protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
};

}  // namespace brindlewick
