#pragma once
// A one-call hider for controls and animations: hides objectToDisable, or its own object when
// none is set. A target that was set and has since been destroyed hides nothing.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace brindlewick {

class Disabler : public engine::Component {
public:
    engine::Ref<engine::GameObject> objectToDisable;  // optional

    void DisableObject();
};

}  // namespace brindlewick
