#pragma once
// The doubler powerup (every coin added counts twice while it runs), as the wallet reads it.
// Persisted; abstract until the powerup is built on it.
#include "game/core/id_holder.hpp"

namespace brindlewick {

class Doubler : public IdHolder, public ISave {
public:
    bool isEnabled = false;
};

}  // namespace brindlewick
