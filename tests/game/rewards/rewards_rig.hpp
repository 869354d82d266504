/*
 * Launches the rewards managers against a fake clock and lets a test look at what they did. A test
 * fills in the rig's fields first; Launch then builds a world, Build copies the fields into the
 * managers, and one frame runs before the test gets control. From there the test works through
 * pointers into that world, which Relaunch swaps for a new world over the same services. Records
 * can be written or read through SaveData around a launch, to prepare old progress or to see what
 * was kept.
 */
#pragma once
// A small scene for the daily rewards and the achievements: the wallet, the analytics and sound
// stand-ins, a store that records the chests it is asked to open, and the two managers with
// plain-object screens (tiles, rows, badges). Files go to a fresh data folder; the clock is fake.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/rewards/daily_reward_manager.hpp"
#include "game/rewards/store_manager.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick::rewards_test {

constexpr double kHour = 3600.0;
constexpr double kDay = 24 * kHour;

// The store as the daily rewards use it: the chests asked for, nothing drawn or saved.
struct TestStore final : StoreManager {
    // Chest numbers in the order they were asked for; a repeated request adds a second entry.
    std::vector<int> opened;
    // Nullopt after the recording means no contents list goes back to the caller and nothing is
    // credited here, so a change in the wallet has another source.
    std::optional<std::vector<ChestReward>> OpenChest(int chest) override {
        opened.push_back(chest);
        return std::nullopt;
    }
    void SaveDataParams() override {}
    void GetDataParams() override {}

protected:
    // Replaces StoreManager's own Start, so its set-up does not run in this scene.
    void Start() override {}
};

using Kind = DailyRewardManager::RewardItems;

// Seven days with every granting kind, in an order that tells them apart.
inline std::vector<RewardModel> WeekOfRewards() {
    // The three currency amounts differ (2, 5 and 3), so a credited amount alone shows which
    // currency day paid.
    return {{Kind::Currency1, 2},    {Kind::SilverChest, 1},    {Kind::Currency2, 5}, {Kind::DiamondChest, 1},
            {Kind::PlatiniumChest, 1}, {Kind::GoldChest, 1}, {Kind::Currency3, 3}};
}

// Definition("Vet Upgrader", {1, 3}, 2) gives the targets 1 and 3, a starting reward of 2 and a
// total of 0.
inline AchievementModel Definition(std::string name, std::vector<std::int32_t> targets, int reward = 1, int total = 0) {
    AchievementModel d;
    d.icon = "trophy";
    d.name = std::move(name);
    d.descriptionPrefix = "Do it";
    d.descriptionPostfix = "times";
    d.totalRecursions = total;
    d.initRewardAmount = reward;
    d.countsToDo = std::move(targets);
    return d;
}

// The lambda gets a bare root, adds the Reward component and points its references at children
// made on the spot.
inline engine::Template TileTemplate() {
    return {"Tile", [](engine::GameObject& root) {
                auto& t = root.AddComponent<Reward>();
                auto text = [&root](const char* name) { return engine::Ref<engine::Text>(root.AddChild(name).AddComponent<engine::Text>()); };
                auto object = [&root](const char* name, bool on) {
                    engine::GameObject& o = root.AddChild(name);
                    o.SetActive(on);
                    return engine::Ref<engine::GameObject>(o);
                };
                t.rewardIcon = root.AddChild("icon").AddComponent<engine::Image>();
                t.amountText = text("amount");
                t.amountActiveText = text("amountActive");
                t.dayText = text("day");
                t.dayActiveText = text("dayActive");
                t.claimText = text("claimText");
                // The active texts, the tick and the three backgrounds start hidden, so finding
                // one shown means the manager turned it on.
                t.amountActiveText->gameObject().SetActive(false);
                t.dayActiveText->gameObject().SetActive(false);
                t.claimText->gameObject().SetActive(false);
                t.tick = object("tick", false);
                t.claimedBg = object("claimedBg", false);
                t.claimBg = object("claimBg", false);
                t.toClaimBg = object("toClaimBg", false);
            }};
}

inline engine::Template RowTemplate() {
    return {"Row", [](engine::GameObject& root) {
                auto& row = root.AddComponent<Achievement>();
                // Takes the parent as an argument, unlike the tile's helper, because the row's
                // texts hang at different depths: under the root, the pill and the claim button.
                auto text = [](engine::GameObject& on, const char* name) {
                    return engine::Ref<engine::Text>(on.AddChild(name).AddComponent<engine::Text>());
                };
                row.icon = root.AddChild("icon").AddComponent<engine::Image>();
                row.progressBar = root.AddChild("bar").AddComponent<engine::Image>();
                row.progressText = text(root, "progress");
                row.nameText = text(root, "name");
                row.descriptionText = text(root, "description");
                engine::GameObject& display = root.AddChild("rewardDisplay");
                row.rewardAmountText = text(display.AddChild("pill"), "amount");
                engine::GameObject& claim = root.AddChild("claim");
                claim.SetAnchoredPosition({40.0F, -30.0F});
                row.claimButton = claim.AddComponent<engine::Button>();
                row.totalRewardAmountText = text(claim, "total");
                // The listener holds a Ref and tests it before the call, so a click that finds no
                // row does nothing.
                row.claimButton->onClick.AddListener([self = engine::Ref<Achievement>(&row)] {
                    if (self) self->RewardClaimedBtn();
                });
            }};
}

class RewardsRig : public bwtest::TestServices {
public:
    // Editor data of the two managers, set before Launch.
    std::vector<RewardModel> rewards = WeekOfRewards();
    bool loopRewards = true;
    // When false, Build creates no store, for tests of the daily rewards in a scene without one.
    bool withStore = true;
    std::vector<AchievementModel> definitions{Definition("Seller", {10, 25, 50}), Definition("Vet Upgrader", {1, 3}, 2)};
    bool resetCountsOnCompletion = false;

    // These pointers are filled by Build and belong to the runner's world. They are null before
    // Launch, and a copy kept by a test must not be used after Relaunch.
    DailyRewardManager* daily = nullptr;
    AchievementsManager* achievements = nullptr;
    TestStore* store = nullptr;
    stand_in::RecordingAds* ads = nullptr;
    stand_in::RecordingSound* sound = nullptr;
    engine::GameObject* dailyScreen = nullptr;
    engine::GameObject* settingsBadge = nullptr;
    engine::GameObject* achievementsBadge = nullptr;
    std::unique_ptr<engine::FrameLoop> runner;

    // The loop was handed the services and the clock of the base class, so it has to go before
    // they do. The explicit reset holds that true even if fields are added or reordered.
    ~RewardsRig() { runner.reset(); }

    void Launch() {
        runner = std::make_unique<engine::FrameLoop>(Services(), &clock);
        // The scene callback captures this, so the rig must stay where it is for as long as the
        // runner lives.
        runner->world().AddScene("GameScene", [this](engine::World& w) { Build(w); });
        ASSERT_TRUE(runner->LoadScene("GameScene"));
        runner->RunFrames(1);
    }
    // Quit comes first so the game ends in the ordinary way before its world is destroyed. The
    // clock is not moved, and fields changed since the last launch take effect in the new world.
    void Relaunch() {
        runner->Quit();
        runner.reset();
        Launch();
    }
    template <class Record>
    void Store(const Record& record, std::string_view key) {
        // SaveData finds its files through the current services, so they are put in scope for the
        // call. This works before Launch too, when there is no runner yet.
        const engine::ScopedServices scope(Services());
        ASSERT_TRUE(SaveData::Save(record, key));
    }
    template <class Record>
    Record Stored(std::string_view key) {
        const engine::ScopedServices scope(Services());
        auto r = SaveData::Load<Record>(key);
        EXPECT_TRUE(r.has_value()) << key;
        // A missing record fails the test but still returns a default one, since ASSERT cannot be
        // used in a function that returns a value.
        return r ? *r : Record{};
    }
    int Cash() const { return CurrencyManager::Instance->currencyModel.CurrentCash; }
    int Events(AnalyticsEvents e) const {
        return static_cast<int>(std::count(ads->events.begin(), ads->events.end(), e));
    }
    // Bounds-checked, so asking for a tile that was not made throws instead of reading past the
    // list.
    Reward& Tile(std::size_t i) const { return *daily->rewardsList.at(i); }
    Achievement& Row(std::size_t i) const { return *achievements->achievementsList.at(i); }

private:
    void Build(engine::World& w) {
        engine::GameObject& services = w.CreateObject("services");
        auto& wallet = services.AddComponent<CurrencyManager>();
        // The wallet starts at zero coins; CurrentAmount is a handle and needs an object behind
        // it.
        wallet.currencyModel.CurrentAmount = Obj<CurrencyUnit>::Make(0.0F, Notations::s);
        ads = &services.AddComponent<stand_in::RecordingAds>();
        sound = &services.AddComponent<stand_in::RecordingSound>();
        if (withStore) store = &w.CreateObject("store").AddComponent<TestStore>();

        engine::GameObject& canvas = w.CreateObject("canvas");
        dailyScreen = &canvas.AddChild("dailyScreen");
        dailyScreen->SetActive(false);
        // The manager sits on its own object, not under dailyScreen, so hiding the screen does not
        // switch the manager off.
        daily = &w.CreateObject("daily").AddComponent<DailyRewardManager>();
        daily->id = "DailyRewards";
        daily->rewards = rewards;
        daily->loopRewards = loopRewards;
        daily->rewardIcons = {"Currency1", "silverchest", "Currency2"};
        daily->rewardTemplate = TileTemplate();
        daily->rewardParent = &dailyScreen->AddChild("tiles");
        daily->rewardsScreen = dailyScreen;
        daily->exitBtn = &dailyScreen->AddChild("exit");
        daily->claimBtn = dailyScreen->AddChild("claim").AddComponent<engine::Button>();

        settingsBadge = &canvas.AddChild("settingsBadge");
        achievementsBadge = &canvas.AddChild("achievementsBadge");
        achievements = &w.CreateObject("achievements").AddComponent<AchievementsManager>();
        achievements->id = "Achievements";
        achievements->achievements = definitions;
        achievements->resetCountsOnCompletion = resetCountsOnCompletion;
        achievements->achievementTemplate = RowTemplate();
        achievements->achievementParent = &canvas.AddChild("rows");
        achievements->cashIndicatorSettings = settingsBadge;
        achievements->cashIndicatorAchievements = achievementsBadge;
    }
};

}  // namespace brindlewick::rewards_test
