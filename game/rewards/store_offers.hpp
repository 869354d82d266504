#pragma once
// What the store sells and for how much, as data/store.json holds it: the six coin offers, the
// chests' prices and contents, and the free rewards. Plain values, no game types, so the
// content loader fills it directly. Coin amounts are factors of the earning per second; each
// has an early-game value (fewer than `lateGameRooms` rooms unlocked) and a late-game one.
#include <array>
#include <string>

namespace brindlewick {

struct FactorRange {
    float min = 0.0F;
    float max = 0.0F;  // both ends included
};

struct CountRange {
    int min = 0;
    int max = 0;  // both ends included
};

struct EarlyLate {
    float early = 0.0F;
    float late = 0.0F;
};

struct CoinOffer {
    int cash = 0;       // the cash needed and paid
    EarlyLate coins;    // the coins given, × the earning per second
};

// One chest tier's contents: a cash count, a coin factor, and `animalPicks` draws of an
// unlocked animal kind, each bringing `animalsPerPick` animals.
struct ChestTier {
    std::string title;
    CountRange cash;
    FactorRange coinFactor;
    int animalPicks = 0;
    CountRange animalsPerPick;
};

struct StoreOffers {
    static constexpr int kCoinOffers = 6;
    static constexpr int kChestTiers = 4;  // silver, golden, platinum, diamond

    int lateGameRooms = 3;
    std::array<CoinOffer, kCoinOffers> coinOffers{};
    EarlyLate silverChestCoins;                 // the silver chest's price in coins
    std::array<int, kChestTiers - 1> chestCash{};  // the golden, platinum and diamond prices in cash
    std::array<ChestTier, kChestTiers> chests{};
    double freeRewardHours = 4.0;  // between two free coin bundles, and two free silver chests
    float freeCoinsFactor = 100.0F;
};

}  // namespace brindlewick
