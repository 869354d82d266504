#pragma once
// Daily rewards: once a day the player claims the next reward of a fixed list, cash or a chest
// the store opens at once. The list shows as day tiles ("Day n"), claimed, today's ("claim") and
// to come ("to claim"). The newest instance wins.
//
// Days are whole UTC days since the last claim, on the engine's wall clock. When the scene starts
// the screen shows by itself only after at least a day, and only once the main tutorial is done
// ("MAIN TUTORAIL SHOWN" = 1); after 200 days away the pass starts again at Day 1. The screen may
// also be opened at any time: its claim button is usable only when a claim is due, and a claim
// that is not due, or whose chest no store can open, grants nothing and uses nothing up.
//
// The record is mended at load with one log line: a position past the list is brought into it,
// and a last claim later than now (a clock that went backwards, or a tampered file) becomes now,
// so the next reward comes a day later rather than years.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/save/records.hpp"

namespace brindlewick {

class DailyRewardManager;

// One entry of the reward list.
struct RewardModel;

// One day tile.
class Reward : public engine::Component {
public:
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> amountActiveText;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> dayActiveText;
    engine::Ref<engine::Text> claimText;
    engine::Ref<engine::GameObject> tick;
    engine::Ref<engine::GameObject> claimedBg;
    engine::Ref<engine::GameObject> claimBg;
    engine::Ref<engine::GameObject> toClaimBg;

    // `claim` is "claimed", "claim" or "to claim"; `count` the tile's index.
    void FillValues(const RewardModel* data2, const std::string& icon, std::string_view claim, int count);
    // Shows the tile as claimed.
    void ClaimBtn();
};

class DailyRewardManager : public IdHolder, public ISave {
public:
    enum class RewardItems : std::int32_t {
        Coins1 = 0,
        Coins2 = 1,
        Coins3 = 2,
        Currency1 = 3,
        Currency2 = 4,
        Currency3 = 5,
        SilverChest = 6,
        GoldChest = 7,
        DiamondChest = 8,
        PlatiniumChest = 9,
    };
    static std::string_view RewardName(RewardItems kind);
    // The kind of that name (letter case counts), or false.
    static bool RewardOfName(std::string_view name, RewardItems& out);
    // The store's tier for a chest kind: 1 silver, 2 golden, 3 platinum, 4 diamond; 0 otherwise.
    static int ChestTier(RewardItems kind);

    static constexpr int kRestartDays = 200;

    static inline engine::SharedInstance<DailyRewardManager> Instance;

    std::vector<RewardModel> rewards;
    RewardSaveModel rewardsSaved;
    std::vector<std::string> rewardIcons;  // picture names; a kind's icon has its name, any case
    bool loopRewards = false;
    bool resetData = false;
    int daysPassed = 0;

    engine::Template rewardTemplate;
    engine::Ref<engine::GameObject> rewardParent;
    engine::Ref<engine::GameObject> rewardsScreen;
    engine::Ref<engine::GameObject> exitBtn;
    engine::Ref<engine::Button> claimBtn;
    std::vector<engine::Ref<Reward>> rewardsList;

    // Claims today's reward.
    void RewardClaimedBtn();
    // Whole UTC days since the last claim (negative when the clock is behind it).
    int GetTimeSpaned() const;
    void CreateRewardScreen(bool checkCreate);
    void CheckAndShowRewards();
    // Opened by its button: the tiles as they stand, the claim button usable when a claim is due.
    void OpenRewardsScreen();
    bool IsClaimDue() const;
    void GetDataParams() override;
    void SaveDataParams() override;

    bool loaded() const { return loaded_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void RefreshClaimBtn();
    bool loaded_ = false;
};

struct RewardModel {
    DailyRewardManager::RewardItems reward = DailyRewardManager::RewardItems::Currency1;
    int rewardAmount = 0;
};

}  // namespace brindlewick
