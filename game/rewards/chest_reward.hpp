#pragma once
// One line of a chest's contents: a kind (coins, cash or an animal) and a quantity. For coins
// the quantity multiplies the earning per second; for cash and animals it is a count.
#include <cstdint>

namespace brindlewick {

enum class ChestRewards : std::int32_t {
    Coins, Cash,
    Cat, Dog, Rabbit, Kiwi, Tortoise,
    Fish, Lobster, Crab, Octopus, Dolphin,
    Hen, Sheep, Cow, Deer, Kangaroo,
    Parrot, Pigeon, Toucan, Cockatiel, Ostrich,
    Giraffe, Zebra, Snake, Fox, Tiger,
};

struct ChestReward {
    ChestRewards reward = ChestRewards::Coins;
    float quantity = 0.0f;
};

}  // namespace brindlewick
