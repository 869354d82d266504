#pragma once
// The cat room upgraded to the top, as the records of an earlier run leave it: the manager at
// its highest level with all five fields open, every field at its highest level, the food
// machine and the truck at theirs (so five feeders and five pickers), the vet at its highest.
// The stock is the caller's to fill. Shared by the chain's tests and the benchmarks.
#include <string>

#include "content/game_data.hpp"
#include "game/core/save/records.hpp"

namespace bwtest {

// `store(record, key)` writes one record where the game will read it.
template <class Store>
bool StoreTopCatRoom(const content::GameContent& game, Store&& store) {
    const content::UnitLimits& top = game.limits;
    const content::RoomParams& cat = game.rooms[0];
    bool ok = store(brindlewick::ManagerModel{top.managerMaxLevels, content::kFieldsPerRoom, false, false, {}},
                    std::string("cat_manager"));
    for (int n = 1; n <= content::kFieldsPerRoom; ++n) {
        ok = store(brindlewick::FieldModel{top.fieldMaxLevels, false}, "cat_field" + std::to_string(n)) && ok;
    }
    ok = store(brindlewick::FoodModel{top.foodMaxLevels, false, {}, 0.0F}, std::string("cat_food")) && ok;
    brindlewick::DeliveryModel truck;
    truck.currentLevel = top.deliveryMaxLevels;
    truck.TruckReturnTime = cat.InitialDeliveryModel.TruckReturnTime;
    truck.ReturnRemainingTime = cat.InitialDeliveryModel.TruckReturnTime;
    truck.isArrived = true;
    ok = store(truck, std::string("cat_truck")) && ok;
    ok = store(brindlewick::VetModel{top.vetMaxLevels, false, {}}, std::string("cat_vet")) && ok;
    return ok;
}

}  // namespace bwtest
