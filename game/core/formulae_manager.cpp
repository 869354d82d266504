/*
 * Computes costs, capacities, times and rates from a level. The five cost curves differ only in
 * the factor they hand to MoneyCurve, and four capacities share two linear helpers. The feeder
 * basket, grow time and death rate go level by level, because truncation or rounding at each step
 * feeds into the next. Their loops end early once a step changes nothing, which keeps very high
 * levels cheap.
 */
#include "game/core/formulae_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brindlewick {

namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();

int Saturate(std::int64_t v) { return static_cast<int>(std::clamp(v, kIntMin, kIntMax)); }

CurrencyUnit MoneyCurve(int currLevel, const CurrencyUnit& initUpgradeCost, float factor) {
    CurrencyUnit result(initUpgradeCost);
    // Runs currLevel - 1 times: a cost of 100 with factor 1.2589254 is about 125.89 at level 2 and
    // 158.49 at level 3. Level 1 or below returns the cost exactly as given, not even normalised.
    for (int level = 1; level < currLevel; ++level) {
        // A refused step (non-finite cost) would be refused again at every later level.
        if (result.MultiplyCurrency(factor) != CurrencyStatus::Ok) break;
    }
    return result;
}

// initCapacity + 4 x (currLevel - 1) from level 2 on.
int StepOfFour(int currLevel, int initCapacity) {
    // Widened before the subtraction, so the lowest int level cannot overflow.
    const std::int64_t above = static_cast<std::int64_t>(currLevel) - 1;
    if (above < 1) return initCapacity;
    // A capacity of 10 at level 3 gives 10 + 4 * 2 = 18.
    return Saturate(initCapacity + 4 * above);
}

// initCapacity + (currLevel - 1) x (initCapacity / 2) from level 2 on.
int StepOfHalf(int currLevel, int initCapacity) {
    const std::int64_t above = static_cast<std::int64_t>(currLevel) - 1;
    if (above <= 0) return initCapacity;
    // The half is an integer division: 5 at level 4 gives 5 + 3 * 2 = 11.
    return Saturate(initCapacity + above * (initCapacity / 2));
}

}  // namespace

CurrencyUnit FormulaeManager::CalculateFieldLevelUpgradeAmount(int currLevel,
                                                               const CurrencyUnit& initUpgradeCost) {
    return MoneyCurve(currLevel, initUpgradeCost, kFieldFactor);
}

CurrencyUnit FormulaeManager::CalculateManagerLevelUpgradeAmount(
    int currLevel, const CurrencyUnit& initUpgradeCost) {
    return MoneyCurve(currLevel, initUpgradeCost, kManagerFactor);
}

CurrencyUnit FormulaeManager::CalculateVetLevelUpgradeAmount(int currLevel,
                                                             const CurrencyUnit& initUpgradeCost) {
    return MoneyCurve(currLevel, initUpgradeCost, kVetFactor);
}

CurrencyUnit FormulaeManager::CalculateFeedLevelUpgradeAmount(int currLevel,
                                                              const CurrencyUnit& initUpgradeCost) {
    return MoneyCurve(currLevel, initUpgradeCost, kFeedFactor);
}

CurrencyUnit FormulaeManager::CalculateDeliveryLevelUpgradeAmount(
    int currLevel, const CurrencyUnit& initUpgradeCost) {
    return MoneyCurve(currLevel, initUpgradeCost, kDeliveryFactor);
}

int FormulaeManager::CalculateFeederBasketCapacity(int currLevel, int initCapacity) {
    // Grows about 1.8x a level, past int32 in the mid thirties: held in 64 bits and saturated.
    std::int64_t capacity = initCapacity;
    for (int level = 1; level < currLevel; ++level) {
        const float grown = static_cast<float>(capacity) * 0.8f;
        // The fraction is dropped at every level: 10 grows by 8 to 18, then by 14 (from 14.4) to
        // 32.
        const auto step = static_cast<std::int64_t>(std::trunc(grown));
        // A capacity of 1 stops here, as 0.8 truncates to 0.
        if (step == 0) break;  // a fixed point: later levels give the same
        capacity += step;
        // Checked after each step, so capacity stays far inside 64 bits. The lower check serves
        // negative capacities, which grow downwards.
        if (capacity >= kIntMax) return static_cast<int>(kIntMax);
        if (capacity <= kIntMin) return static_cast<int>(kIntMin);
    }
    return static_cast<int>(capacity);
}

int FormulaeManager::CalculatePickerBasketCapacity(int currLevel, int initCapacity) {
    return StepOfFour(currLevel, initCapacity);
}

int FormulaeManager::CalculateTruckCapacity(int currLevel, int initCapacity) {
    return StepOfFour(currLevel, initCapacity);
}

int FormulaeManager::CalculateFoodCapacity(int currLevel, int initCapacity) {
    return StepOfHalf(currLevel, initCapacity);
}

int FormulaeManager::CalculateMaxStockSpace(int currLevel, int initCapacity) {
    return StepOfHalf(currLevel, initCapacity);
}

float FormulaeManager::CalculateAnimalGrowTime(int currLevel, float initValue) {
    float value = initValue;
    // Level 5 is the first to shrink: 100 becomes 97 there and 94.09 at level 6.
    for (int level = 4; level < currLevel; ++level) {
        // The order of division and multiplication affects the rounding, so regrouping can change
        // the result.
        const float shrink = (value / -100.0f) * 3.0f;
        const float next = value + shrink;
        if (next == value) break;  // a fixed point (tiny values): later levels give the same
        value = next;
    }
    return value;
}

float FormulaeManager::CalculateDeathRate(int currLevel, float initRate) {
    // One step at a time: at large magnitudes each subtraction rounds on its own.
    float rate = initRate;
    for (int level = 1; level < currLevel; ++level) {
        const float next = rate - 2.5f;
        // Near 1e9 neighbouring floats are 64 apart, so taking away 2.5 changes nothing.
        if (next == rate) break;
        rate = next;
    }
    return rate;
}

float FormulaeManager::CalculateMoveSpeed(int /*currLevel*/, float initValue) { return initValue; }

// Takes the current rate, not the initial one, so repeated calls compound: 2, 3, 4.5.
float FormulaeManager::CalculateFoodProductionRate(float currRate) { return currRate * 1.5f; }

}  // namespace brindlewick
