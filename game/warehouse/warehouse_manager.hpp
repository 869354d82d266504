#pragma once
// The shared animal stock, as rooms and the tutorial reach it. The newest instance wins.
// Persisted; abstract until the warehouse is built on it.
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/save/records.hpp"

namespace brindlewick {

class WarehouseManager : public IdHolder, public ISave {
public:
    static inline engine::SharedInstance<WarehouseManager> Instance;

    // One entry per kind, in room order: entry i is the animal of room i.
    std::vector<WarehouseAnimalsModel> animalsInGame;
    // The first stock row's buy button (the tutorial locks it).
    engine::Ref<engine::Button> addStockBtn;

    // Starts the empty-stock check for one kind.
    virtual void CheckCountIndicator(const std::string& animalName) = 0;

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::NewestWins); }
};

}  // namespace brindlewick
