#pragma once
// One field of a unit, as the unit controller unlocks it. Persisted; abstract until the field
// is built on it.
#include "game/core/id_holder.hpp"

namespace brindlewick {

class FieldController : public IdHolder, public ISave {
public:
    // callFromManager: the manager restores its fields (true), or anything else unlocks (false).
    virtual void UnlockField(bool callFromManager) = 0;
};

}  // namespace brindlewick
