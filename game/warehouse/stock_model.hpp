#pragma once
// A stock row's data (never saved) and the row's purchase step. WarehouseManager names the step
// as its nested BuyCount.
#include <cstdint>
#include <string>

namespace brindlewick {

enum class BuyCount : std::int32_t { _1 = 0, _10 = 1, Max = 2 };

struct StockModel {
    std::string animalName;
    int stockCount = 0;
    bool isLocked = false;
};

}  // namespace brindlewick
