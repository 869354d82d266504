#pragma once
// A unit's truck, as the unit controller staffs it. Persisted; abstract until the truck is
// built on it.
#include "game/core/id_holder.hpp"
#include "game/core/save/records.hpp"

namespace brindlewick {

class DeliveryManager : public IdHolder {
public:
    DeliveryModel deliveryModel;

    // Hires one picker at that level.
    virtual void AddPicker(int currentlevel) = 0;
};

}  // namespace brindlewick
