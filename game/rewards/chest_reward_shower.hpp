#pragma once
// The display that presents a chest's reward list. ShowRewards gives the display routine; the
// caller runs it (so it lives as long as the caller). Abstract until the chest display is built.
#include <vector>

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "game/rewards/chest_reward.hpp"

namespace brindlewick {

class ChestRewardShower : public engine::Component {
public:
    virtual engine::Routine ShowRewards(std::vector<ChestReward> r) = 0;
};

}  // namespace brindlewick
