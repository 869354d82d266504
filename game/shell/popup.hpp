#pragma once
// A popup that plays the popup sound each time its object is shown.
#include "engine/component.hpp"

namespace brindlewick {

class Popup : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace brindlewick
