#pragma once
// A unit's food machine, as the unit controller staffs it. Persisted; abstract until the
// machine is built on it.
#include "game/core/id_holder.hpp"
#include "game/core/save/records.hpp"

namespace brindlewick {

class FoodManager : public IdHolder {
public:
    FoodModel foodModel;

    // Hires one feeder at that level.
    virtual void AddFeeder(int currenlevel) = 0;
};

}  // namespace brindlewick
