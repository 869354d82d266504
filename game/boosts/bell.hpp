#pragma once
// The bell powerup (game time at double speed), as its unit exposes it. Persisted; abstract
// until the powerup is built on it.
#include "game/core/id_holder.hpp"

namespace brindlewick {

class Bell : public IdHolder, public ISave {
public:
    bool isEnabled = false;
};

}  // namespace brindlewick
