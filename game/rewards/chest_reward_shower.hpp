#pragma once
// The display on an opened chest: it is handed the rewards that were already credited, waits
// while the chest opens (4 s), shows the reward panel, adds one line per reward every 0.7 s
// (picture and "x" + quantity; coins at the earning per second of that moment), and 0.5 s after
// the last line shows the claim button. It credits nothing. ShowRewards gives the routine; the
// caller runs it, and the routine stops by itself once the display is gone. ClaimBtn switches
// off the backdrop (the first image on the display's object or up its parents) and destroys
// the display.
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/world.hpp"
#include "game/rewards/chest_reward.hpp"

namespace brindlewick {

// The kind's name as the pictures are named after it ("Coins", "Cash", "Cat"); "?" outside the list.
const char* ChestRewardsName(ChestRewards kind);
// The kind named `name`, ignoring case; false when no kind has that name.
bool ChestRewardsOfName(std::string_view name, ChestRewards& kind);
// "x" + the quantity: whole numbers without decimals ("x3"), others as short as they read ("x2.5").
std::string QuantityText(float quantity);

class ChestRewardShower : public engine::Component {
public:
    static constexpr double kOpeningSeconds = 4.0;
    static constexpr double kPanelSeconds = 0.5;
    static constexpr double kLineSeconds = 0.7;
    static constexpr double kClaimSeconds = 0.5;

    engine::Template itemTemplate;  // child 0 carries the picture, child 1 the quantity text
    engine::Ref<engine::GameObject> itemParent;
    engine::Ref<engine::GameObject> rewardsList;
    engine::Ref<engine::GameObject> claimBtn;
    std::vector<ChestReward> rewards;
    std::vector<std::string> animalImgs;  // picture names; a kind's picture contains its name

    virtual engine::Routine ShowRewards(std::vector<ChestReward> r);
    // The first picture whose name, in lower case, contains `name` in lower case; empty if none.
    std::string GetAnimalSprite(std::string_view name) const;
    void ClaimBtn();
};

}  // namespace brindlewick
