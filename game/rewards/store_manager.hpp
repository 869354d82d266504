#pragma once
// The store, as the daily rewards reach it: open a chest of a tier (1 silver, 2 golden,
// 3 platinum, 4 diamond), which draws, credits and shows it. The newest instance wins.
// Abstract until the store is built on it.
#include "engine/shared_instance.hpp"
#include "game/core/id_holder.hpp"

namespace brindlewick {

class StoreManager : public IdHolder {
public:
    static inline engine::SharedInstance<StoreManager> Instance;

    virtual void OpenChest(int chest) = 0;

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::NewestWins); }
};

}  // namespace brindlewick
