#pragma once
// The level curves of the game: upgrade costs, capacities, grow times and death rates.
// Stateless and pure: every operation returns a new value and leaves its arguments alone.
// Level 1 gives the initial value; money curves multiply a copy of the initial cost by a fixed
// power of ten once per level above 1, normalising at each step. Float arithmetic is 32-bit,
// rounded step by step. Integer results saturate at the int32 range instead of overflowing.
#include <cstdint>

#include "game/core/currency_unit.hpp"

namespace brindlewick {

class FormulaeManager {
public:
    FormulaeManager() = delete;

    // Money curves: x 10^0.1, 10^0.2, 10^0.25, 10^0.085, 10^0.085 per level.
    static CurrencyUnit CalculateFieldLevelUpgradeAmount(int currLevel,
                                                         const CurrencyUnit& initUpgradeCost);
    static CurrencyUnit CalculateManagerLevelUpgradeAmount(int currLevel,
                                                           const CurrencyUnit& initUpgradeCost);
    static CurrencyUnit CalculateVetLevelUpgradeAmount(int currLevel,
                                                       const CurrencyUnit& initUpgradeCost);
    static CurrencyUnit CalculateFeedLevelUpgradeAmount(int currLevel,
                                                        const CurrencyUnit& initUpgradeCost);
    static CurrencyUnit CalculateDeliveryLevelUpgradeAmount(int currLevel,
                                                            const CurrencyUnit& initUpgradeCost);

    // Each level adds truncate(capacity x 0.8) of the previous level's capacity.
    static int CalculateFeederBasketCapacity(int currLevel, int initCapacity);
    // initCapacity + 4 per level above 1.
    static int CalculatePickerBasketCapacity(int currLevel, int initCapacity);
    static int CalculateTruckCapacity(int currLevel, int initCapacity);
    // initCapacity + (initCapacity / 2) per level above 1.
    static int CalculateFoodCapacity(int currLevel, int initCapacity);
    static int CalculateMaxStockSpace(int currLevel, int initCapacity);
    // Unchanged up to level 4, then 3 % less per level.
    static float CalculateAnimalGrowTime(int currLevel, float initValue);
    // 2.5 points less per level above 1, with no lower bound.
    static float CalculateDeathRate(int currLevel, float initRate);
    // Worker speed does not grow with level.
    static float CalculateMoveSpeed(int currLevel, float initValue);
    static float CalculateFoodProductionRate(float currRate);

    // The per-level factors: the floats nearest to the powers of ten above.
    static constexpr float kFieldFactor = 1.2589254f;
    static constexpr float kManagerFactor = 1.5848932f;
    static constexpr float kVetFactor = 1.7782794f;
    static constexpr float kFeedFactor = 1.216186f;
    static constexpr float kDeliveryFactor = 1.216186f;
};

}  // namespace brindlewick
