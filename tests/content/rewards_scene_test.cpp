// The daily reward and the achievements in the real game scene, by taps: a new game writes both
// records and shows no daily screen; a day later (main tutorial done) the screen opens at start
// and its claim pays day 1; a paid manager upgrade completes "Manager Upgrader", whose badges show
// on the achievements and settings buttons until its cash is collected on the achievements screen.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "game/core/constants_god.hpp"
#include "game/core/currency_manager.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/rewards/daily_reward_manager.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::AchievementsManager;
using brindlewick::CurrencyManager;
using brindlewick::DailyRewardManager;

constexpr const char* kDaily = "Canvas/DailyRewardsScreen";
constexpr const char* kAchievements = "Canvas/AchievementsScreen";
constexpr const char* kManagerBtn = "Canvas/RoomView/RoomContainer/Room_Cat/Offices/Manager/Unlocked/ManagerBtn";

int Cash() { return CurrencyManager::Instance->currencyModel.CurrentCash; }

TEST(RewardsScene, ADayLaterTheDailyRewardIsClaimedAndAnAchievementCollected) {
    bwtest::GameSession session;
    session.prefs.SetInt(brindlewick::ConstantsGod::MAIN_TUTORAIL_SHOWN, 1);
    session.Launch().RunSeconds(1.5);
    EXPECT_TRUE(session.SaveExists("DailyRewards") && session.SaveExists("Achievements"));
    EXPECT_FALSE(session.Shown(kDaily)) << "the first reward comes a day after the first start";
    ASSERT_TRUE(session.Tap("Canvas/TopBar/DailyButton"));
    EXPECT_TRUE(session.Shown(kDaily));
    EXPECT_FALSE(session.Tap(std::string(kDaily) + "/Panel/Claim")) << "not due yet";
    session.runner().Quit();

    session.clock.Advance(24 * 3600.0);
    session.Launch().RunSeconds(1.5);
    ASSERT_TRUE(session.Shown(kDaily));
    const int cash = Cash();
    ASSERT_TRUE(session.Tap(std::string(kDaily) + "/Panel/Claim"));
    EXPECT_EQ(Cash(), cash + 2) << "day 1 of data/daily.json";
    EXPECT_EQ(DailyRewardManager::Instance->rewardsSaved.claimedRewardsCount, 1);
    ASSERT_TRUE(session.Tap(std::string(kDaily) + "/Panel/Exit"));
    EXPECT_FALSE(session.Shown(kDaily));

    *CurrencyManager::Instance->currencyModel.CurrentAmount = brindlewick::CurrencyUnit(100.0F, brindlewick::Notations::K);
    EXPECT_FALSE(session.Shown("Canvas/TopBar/SettingsButton/Badge"));
    ASSERT_TRUE(session.Tap(kManagerBtn));
    AchievementsManager& achievements = *AchievementsManager::Instance;
    const int row = achievements.GetAchievementIndex("Manager Upgrader");
    ASSERT_EQ(achievements.Record(row)->recursionsDone, 1) << "the paid upgrade reached the sink";
    EXPECT_TRUE(session.Shown("Canvas/TopBar/SettingsButton/Badge"));
    EXPECT_TRUE(session.Shown("Canvas/TopBar/AchievementsButton/Badge"));

    ASSERT_TRUE(session.Tap("Canvas/TopBar/AchievementsButton"));
    ASSERT_TRUE(session.Shown(kAchievements));
    engine::Button& collect = *achievements.achievementsList.at(static_cast<std::size_t>(row))->claimButton;
    ASSERT_TRUE(collect.Click());
    EXPECT_EQ(Cash(), cash + 3);
    EXPECT_FALSE(session.Shown("Canvas/TopBar/SettingsButton/Badge"));
    EXPECT_FALSE(session.Shown("Canvas/TopBar/AchievementsButton/Badge"));
    ASSERT_TRUE(session.Tap(std::string(kAchievements) + "/Panel/Close"));

    // The settings panel leads to the same screen.
    ASSERT_TRUE(session.Tap("Canvas/TopBar/SettingsButton"));
    ASSERT_TRUE(session.Tap("Canvas/SettingsPanel/Card/AchievementsEntry"));
    EXPECT_TRUE(session.Shown(kAchievements));
    EXPECT_FALSE(session.Shown("Canvas/SettingsPanel"));
}

// Every key the game reports under is defined, so no report is lost to a missing definition.
TEST(RewardsScene, EveryReportedKeyHasItsAchievement) {
    bwtest::GameSession session;
    session.Launch().RunFrames(1);
    const AchievementsManager& achievements = *AchievementsManager::Instance;
    for (std::string_view key : content::kAchievementKeys) {
        EXPECT_LT(achievements.GetAchievementIndex(std::string(key)), static_cast<int>(achievements.achievements.size()))
            << key;
    }
}

}  // namespace
