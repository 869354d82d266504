/*
 * Runs a pass of daily rewards: the saved record is loaded and mended, tiles are drawn from it,
 * and a claim pays out, moves the position on and stamps the time. Everything turns on
 * rewardsSaved, whose claimedRewardsCount is both how many rewards are taken and the index of the
 * next one. Loading has to come first: until it has succeeded, neither Start nor OpenRewardsScreen
 * builds tiles, and no claim is due. Tiles decide nothing themselves; they are thrown away and
 * built again from the record.
 */
#include "game/rewards/daily_reward_manager.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/game_object.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/core/constants_god.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/core/show.hpp"
#include "game/rewards/store_manager.hpp"

namespace brindlewick {

namespace {

using Kind = DailyRewardManager::RewardItems;

// These words are more than labels: in lower case a name picks the tile's icon, and "currency" or
// "chest" inside it decides how a claim pays out. Renaming an entry therefore changes what is
// granted.
constexpr std::array<std::pair<Kind, std::string_view>, 10> kNames{{
    {Kind::Coins1, "Coins1"},
    {Kind::Coins2, "Coins2"},
    {Kind::Coins3, "Coins3"},
    {Kind::Currency1, "Currency1"},
    {Kind::Currency2, "Currency2"},
    {Kind::Currency3, "Currency3"},
    {Kind::SilverChest, "SilverChest"},
    {Kind::GoldChest, "GoldChest"},
    {Kind::DiamondChest, "DiamondChest"},
    {Kind::PlatiniumChest, "PlatiniumChest"},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

engine::DateTime NowUtc() {
    const engine::WallClock* clock = engine::services().clock;
    return clock ? clock->NowUtc() : engine::DateTime().WithKind(engine::DateTimeKind::Utc);
}

// Moves the object from where it is now, so two calls add up. A tile must be filled only once,
// which holds because CreateRewardScreen makes new tiles each time.
void Nudge(engine::GameObject& o, float dy) {
    const engine::Vector3 p = o.localPosition();
    o.SetLocalPosition({p.x, p.y + dy, p.z});
}

template <class T>
void NudgeOf(const engine::Ref<T>& c, float dy) {
    if (c) Nudge(c->gameObject(), dy);
}

}  // namespace

std::string_view DailyRewardManager::RewardName(RewardItems kind) {
    for (const auto& [k, name] : kNames) {
        if (k == kind) return name;
    }
    return {};
}

bool DailyRewardManager::RewardOfName(std::string_view name, RewardItems& out) {
    for (const auto& [k, n] : kNames) {
        if (n == name) {
            out = k;
            return true;
        }
    }
    return false;
}

// The tier cannot be computed from the enum value: there diamond (8) comes before platinum (9),
// while the store ranks platinum 3 and diamond 4.
int DailyRewardManager::ChestTier(RewardItems kind) {
    switch (kind) {
        case RewardItems::SilverChest: return 1;
        case RewardItems::GoldChest: return 2;
        case RewardItems::PlatiniumChest: return 3;
        case RewardItems::DiamondChest: return 4;
        default: return 0;
    }
}

// ---- the tile --------------------------------------------------------------------------------

void Reward::FillValues(const RewardModel* data2, const std::string& icon, std::string_view claim, int count) {
    if (!data2) return;
    if (rewardIcon) rewardIcon->sprite = icon;
    const std::string amount = "x" + std::to_string(data2->rewardAmount);
    const std::string day = "Day " + std::to_string(count + 1);
    for (const auto* t : {&amountText, &amountActiveText}) {
        if (*t) (*t)->text = amount;
    }
    for (const auto* t : {&dayText, &dayActiveText}) {
        if (*t) (*t)->text = day;
    }
    // One pass switches the given background on and the other two off. Today's tile gets
    // toClaimBg, the days to come get claimBg.
    const auto background = [this](const engine::Ref<engine::GameObject>& which) {
        for (const auto* bg : {&claimedBg, &claimBg, &toClaimBg}) Show(*bg, bg->get() == which.get());
    };
    if (claim == "claimed") {
        background(claimedBg);
        if (dayText) dayText->gameObject().SetActive(false);
        Show(tick, true);
        NudgeOf(rewardIcon, 25.0F);
        // Called for its looks only: it swaps the amounts for the claim text and credits nothing.
        ClaimBtn();
    } else if (claim == "claim") {
        background(toClaimBg);
        gameObject().SetLocalScale({1.25F, 1.25F, 1.25F});
        if (amountActiveText) amountActiveText->gameObject().SetActive(true);
        if (dayActiveText) dayActiveText->gameObject().SetActive(true);
        if (amountText) amountText->gameObject().SetActive(false);
        if (dayText) dayText->gameObject().SetActive(false);
        NudgeOf(dayActiveText, -15.0F);
        NudgeOf(amountActiveText, 15.0F);
        NudgeOf(claimText, 15.0F);
    } else if (claim == "to claim") {
        background(claimBg);
        if (dayText) dayText->gameObject().SetActive(true);
    }
}

void Reward::ClaimBtn() {
    if (amountText) amountText->gameObject().SetActive(false);
    if (amountActiveText) amountActiveText->gameObject().SetActive(false);
    if (claimText) claimText->gameObject().SetActive(true);
}

// ---- the manager -----------------------------------------------------------------------------

void DailyRewardManager::Awake() { Instance.Register(*this, engine::SharedPolicy::NewestWins); }

void DailyRewardManager::Start() {
    Show(exitBtn, true);
    GetDataParams();
    if (!loaded_) return;
    CreateRewardScreen(true);
}

// Days are cut, not rounded: 47 hours is 1.96 days and gives 1, 23 hours gives 0, and so does a
// last claim less than a day ahead of the clock. The clamp keeps the cast to int defined when the
// dates lie very far apart.
int DailyRewardManager::GetTimeSpaned() const {
    const double days = (NowUtc() - rewardsSaved.lastClaimed).TotalDays();
    return static_cast<int>(std::clamp(days, -1e9, 1e9));  // truncated toward zero
}

// resetData waives the wait but not the other two conditions. The test for an empty list is what
// lets RewardClaimedBtn clamp to count - 1 and index without a check of its own.
bool DailyRewardManager::IsClaimDue() const {
    return loaded_ && !rewards.empty() && (GetTimeSpaned() >= 1 || resetData);
}

void DailyRewardManager::CreateRewardScreen(bool checkCreate) {
    // Children are taken from the end until none is left, so the loop counts on Destroy lowering
    // childCount at once.
    if (rewardParent) {
        while (rewardParent->childCount() > 0) Destroy(rewardParent->GetChild(rewardParent->childCount() - 1));
    }
    rewardsList.clear();
    for (std::size_t i = 0; i < rewards.size() && rewardParent; ++i) {
        engine::GameObject* o = Instantiate(rewardTemplate, rewardParent.get());
        if (!o) continue;
        const std::string name = Lower(RewardName(rewards[i].reward));
        std::string icon;
        for (const std::string& candidate : rewardIcons) {
            if (Lower(candidate) == name) {
                icon = candidate;
                break;
            }
        }
        const auto at = static_cast<std::int32_t>(i);
        // With 3 claimed, tiles 0 to 2 are claimed, tile 3 is today's and the rest are to come.
        // The mark shows the position only; whether the reward can be taken yet is up to the claim
        // button.
        const std::string_view state = at < rewardsSaved.claimedRewardsCount    ? "claimed"
                                       : at == rewardsSaved.claimedRewardsCount ? "claim"
                                                                                : "to claim";
        Reward* tile = o->GetComponent<Reward>();
        if (tile) tile->FillValues(&rewards[i], icon, state, static_cast<int>(i));
        // The entry is empty when the item has no Reward component.
        rewardsList.emplace_back(tile);
    }
    if (checkCreate) CheckAndShowRewards();
}

void DailyRewardManager::CheckAndShowRewards() {
    daysPassed = GetTimeSpaned();
    const engine::Preferences* prefs = engine::services().prefs;
    const bool tutorialDone = prefs && prefs->GetInt(ConstantsGod::MAIN_TUTORAIL_SHOWN, 0) == 1;
    if ((daysPassed <= 0 && !resetData) || !tutorialDone) return;
    // The rebuild passes false: with true it would come back here with daysPassed still at 200 or
    // more and recurse without end. lastClaimed is left alone, so Day 1 is due at once.
    if (daysPassed >= kRestartDays) {
        rewardsSaved.claimedRewardsCount = 0;
        CreateRewardScreen(false);
        SaveDataParams();
    }
    Show(rewardsScreen, true);
    RefreshClaimBtn();
}

void DailyRewardManager::OpenRewardsScreen() {
    if (!loaded_) return;
    CreateRewardScreen(false);
    Show(rewardsScreen, true);
    RefreshClaimBtn();
}

void DailyRewardManager::RefreshClaimBtn() {
    if (claimBtn) claimBtn->interactable = IsClaimDue();
}

void DailyRewardManager::RewardClaimedBtn() {
    Show(exitBtn, true);
    if (!IsClaimDue()) {
        engine::log().Warning("Daily rewards: no reward is due yet; nothing claimed");
        RefreshClaimBtn();
        return;
    }
    const auto count = static_cast<std::int32_t>(rewards.size());
    // Past the end, a looping pass goes back to the first reward and any other repeats the last.
    // With 7 rewards and 7 claimed the index becomes 0 or 6, and the increment after the payout
    // makes the count 1 or 7.
    if (rewardsSaved.claimedRewardsCount >= count) rewardsSaved.claimedRewardsCount = loopRewards ? 0 : count - 1;
    rewardsSaved.claimedRewardsCount = std::clamp(rewardsSaved.claimedRewardsCount, 0, count - 1);
    const RewardModel& r = rewards[static_cast<std::size_t>(rewardsSaved.claimedRewardsCount)];
    const std::string name = Lower(RewardName(r.reward));
    if (name.find("currency") != std::string::npos) {
        if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->AddCash(r.rewardAmount);
    } else if (name.find("chest") != std::string::npos) {
        StoreManager* store = StoreManager::Instance.get();
        // Leaves before the count moves on and the time is stamped, so the same reward is still
        // due at the next try.
        if (!store) {
            engine::log().Warning("Daily rewards: no store to open the " + std::string(RewardName(r.reward)) +
                                  "; the reward stays to claim");
            return;
        }
        store->OpenChest(ChestTier(r.reward));
    }
    LogEvent(AnalyticsEvents::DailyRewardCollect);
    rewardsSaved.claimedRewardsCount += 1;
    rewardsSaved.lastClaimed = NowUtc().WithKind(engine::DateTimeKind::Utc);
    // Switched off directly, because RefreshClaimBtn would leave it usable while resetData is set.
    if (claimBtn) claimBtn->interactable = false;
    SaveDataParams();
}

// ---- persistence -----------------------------------------------------------------------------

void DailyRewardManager::GetDataParams() {
    if (id.empty()) return;
    // A new record counts from now, so a new player waits a full day for the first reward.
    const auto fresh = [] {
        RewardSaveModel m;
        m.claimedRewardsCount = 0;
        m.lastClaimed = NowUtc().WithKind(engine::DateTimeKind::Utc);
        return m;
    };
    bool mendedAny = false;
    LoadOrDefaults(
        id, IsLoadSkipped(resetData), rewardsSaved,
        [this, &mendedAny](RewardSaveModel& m) {
            std::string mended;
            const auto count = static_cast<std::int32_t>(rewards.size());
            // A value equal to count is allowed: the whole list is claimed, and the next claim
            // resolves it. With 7 rewards, 12 becomes 7 and -2 becomes 0.
            if (m.claimedRewardsCount < 0 || m.claimedRewardsCount > count) {
                const std::int32_t to = std::clamp(m.claimedRewardsCount, 0, count);
                mended = "claimedRewardsCount " + std::to_string(m.claimedRewardsCount) + " -> " + std::to_string(to);
                m.claimedRewardsCount = to;
            }
            const engine::DateTime now = NowUtc();
            if (m.lastClaimed > now) {
                mended += std::string(mended.empty() ? "" : "; ") + "lastClaimed " + m.lastClaimed.ToString() +
                          " is later than now; now is used";
                m.lastClaimed = now.WithKind(engine::DateTimeKind::Utc);
            }
            mendedAny = !mended.empty();
            if (mendedAny) LogMendedValue(id, mended);
            return true;
        },
        fresh);
    // Written back at once: a last claim mended to now would otherwise be mended again at every
    // start, and the next reward never come.
    if (mendedAny) SaveDataParams();
    loaded_ = true;
}

void DailyRewardManager::SaveDataParams() { SaveRecord(rewardsSaved, id); }

}  // namespace brindlewick
