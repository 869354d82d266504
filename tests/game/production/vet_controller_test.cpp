// The vet: its death rate by level, its purchase from the manager's level 3, its timed upgrade
// with the price it shows and charges, its record across a restart, its idle animations.
#include "game/production/vet_controller.hpp"

#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/animator.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/production/vet_anim_controller.hpp"
#include "tests/game/boosts/upgrade_rig.hpp"

namespace brindlewick {
namespace {

using upgrade_test::StandInManager;
using upgrade_test::UpgradeRig;

// The vet's save key. The purchase test's file name "cat_vet.txt" and the log text the clamp test
// counts spell it out again, so a new key has to be changed there too.
constexpr const char* kKey = "cat_vet";

class VetTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    // The order matters: Build hangs its objects on rig.unit, which has to exist by then, and the
    // frame after it gives the new components their first turn before a test reads them.
    void Launch() {
        rig.Launch();
        Build();
        rig.Frames(1);
    }
    // Only what was saved comes through a restart. Build makes a new vet, locked again, so a test
    // that wants the stored level or timer back calls UnlockVet afterwards.
    void Restart(double awaySeconds) {
        rig.Restart(awaySeconds);
        Build();
        rig.Frames(1);
    }

    void Build() {
        UnitController& unit = *rig.unit;
        // Worked numbers for the tests: buying costs 5K. An upgrade from level n costs 100K x
        // 1.7782794^(n-1) and takes 15 x n minutes, so level 1 takes 15 minutes and level 3 takes
        // 45.
        unit.VetunlockAmount = CurrencyUnit(5.0f, Notations::K);
        unit.VetInitLevelUpgradeAmount = CurrencyUnit(100.0f, Notations::K);
        unit.VetInitialUnlockTime = 15;
        boss = &unit.gameObject().AddChild("manager").AddComponent<StandInManager>();
        // The lowest manager level at which the vet can be bought; the purchase test shows that 2
        // is refused.
        boss->currentLevel = 3;
        unit.managerController = boss;

        engine::GameObject& station = unit.gameObject().AddChild("vet");
        vet = &station.AddComponent<VetController>();
        vet->id = kKey;
        vet->initDeathRate = 30.0F;
        vet->isDisabled = false;
        vet->manager = boss;
        engine::GameObject& locked = station.AddChild("locked");
        engine::GameObject& unlocked = station.AddChild("unlocked");
        // Starts hidden to match a locked vet. The purchase test expects buying to swap the two
        // looks, one shown and the other hidden.
        unlocked.SetActive(false);
        vet->vetLocked = locked;
        vet->vetUnlocked = unlocked;
        vet->unlockCostText = locked.AddChild("price").AddComponent<engine::Text>();

        engine::GameObject& figure = unlocked.AddChild("figure");
        animator = &figure.AddComponent<engine::Animator>();
        for (const char* s : {"Thinking", "Talking", "Working"}) animator->AddState(s);
        // The empty source state has to match whatever state is current: the idle test moves
        // between all three states with just these three transitions.
        animator->AddTransition("", "Think", "Thinking");
        animator->AddTransition("", "Talk", "Talking");
        animator->AddTransition("", "Work", "Working");
        auto& figureAnim = figure.AddComponent<VetAnimController>();
        figureAnim.anim = animator;
        vet->anim = figureAnim;

        engine::GameObject& button = unlocked.AddChild("upgradeBtn");
        auto& look = button.AddComponent<BtnDisabler>();
        look.btn = button.AddComponent<engine::Button>();
        engine::GameObject& level = button.AddChild("level");
        look.currLevel = level;
        look.currLevelText = level.AddComponent<engine::Text>();
        look.coinIcon = button.AddChild("coin");
        engine::GameObject& cost = button.AddChild("cost");
        look.cost = cost;
        vet->btnDisabler = look;
        vet->upgradeBtn = button;
        vet->currLevelText = look.currLevelText;
        vet->upgradeCostText = cost.AddComponent<engine::Text>();
        engine::GameObject& backdrop = unlocked.AddChild("upgrading");
        backdrop.SetActive(false);
        vet->UpgradingBG = backdrop;
        vet->UpgradeImage = backdrop.AddChild("fill").AddComponent<engine::Image>();
        unit.vetController = vet;
    }

    // Writes the record straight to the file, past the vet, so it counts only if it is there
    // before UnlockVet. A failed ASSERT here leaves this helper but not the test that called it.
    void Store(int level, bool upgrading = false, DateTime end = DateTime()) {
        ASSERT_TRUE(SaveData::Save(VetModel{level, upgrading, end}, kKey));
    }
    // Reads the file afresh on each call and is empty when there is no record, so check it before
    // using the arrow on it.
    std::optional<VetModel> Stored() const { return SaveData::Load<VetModel>(kKey); }
    // Price checks normalise the wallet in place: compare amounts, not their spelling.
    static CurrencyUnit Normalised(CurrencyUnit c) {
        // Works on its own copy, so neither the wallet nor the expected amount changes. 4999 plain
        // coins and 4.999K then compare as equal.
        c.CorrectNotation();
        return c;
    }
    void SetCoins(CurrencyUnit c) { *rig.wallet->currencyModel.CurrentAmount = c; }
    const std::string& LevelText() const { return vet->currLevelText->text; }
    const std::string& CostText() const { return vet->upgradeCostText->text; }
    bool ButtonUsable() const { return vet->btnDisabler->btn->interactable; }
    // Tells the state in memory, not the one in the file, and answers false while the vet has no
    // model.
    bool Upgrading() const { return vet->vetModel && vet->vetModel->isUpgrading; }

    UpgradeRig rig;
    // Build sets these three pointers again on each Launch and Restart. A copy kept across either
    // would still point at the previous build's object.
    StandInManager* boss = nullptr;
    VetController* vet = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(VetTest, TheDeathRateFallsTwoAndAHalfPointsALevelWhileUnlocked) {
    // Unlocked, the rate is init - 2.5 x (level - 1): 30 at level 4 gives 30 - 7.5 = 22.5. It is
    // not held at zero, so 20 at level 10 gives -2.5. A locked vet keeps its initial rate whatever
    // its level.
    struct Case {
        float init;
        int level;
        bool locked;
        float expected;
    } cases[] = {{30.0F, 1, false, 30.0F},  {30.0F, 4, false, 22.5F}, {30.0F, 10, false, 7.5F},
                 {20.0F, 10, false, -2.5F}, {30.0F, 7, true, 30.0F},  {20.0F, 10, true, 20.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.init << " at level " << c.level << (c.locked ? " locked" : ""));
        vet->initDeathRate = c.init;
        vet->currentLevel = c.level;
        vet->isLocked = c.locked;
        vet->UpdateDeathRate();
        EXPECT_FLOAT_EQ(vet->deathRate, c.expected);
        // The getter answers a fraction despite its name: a rate of 22.5 comes back as 0.225.
        EXPECT_FLOAT_EQ(vet->GetDeathRatePercentage(), c.expected / 100.0F);
    }
}

TEST_F(VetTest, ALockedVetShowsItsPriceAndHasNoRecord) {
    EXPECT_TRUE(vet->isLocked);
    EXPECT_EQ(LevelText(), "Unlock");
    EXPECT_EQ(CostText(), "x5K");
    EXPECT_EQ(vet->unlockCostText->text, "x5K");
    EXPECT_FLOAT_EQ(vet->deathRate, 30.0F);
    EXPECT_FALSE(vet->GetTimedUpgrade());

    // Nothing to upgrade and nothing to write, whatever is asked.
    vet->UpgradeLevel();
    // A locked vet offers no timed upgrade, so the popup is opened with a null one. The cash click
    // must then take nothing from the starting 10.
    rig.dialogs->ShowUpgradingPopup(nullptr, 1, UpgradeOf::vet);
    rig.dialogs->OnUpgradingCashClick();
    EXPECT_EQ(rig.Coins(), CurrencyUnit(1.0f, Notations::M));
    EXPECT_EQ(rig.Cash(), 10);
    // The restart comes before the look at the file so that a record written while the old scene
    // closes would be caught as well.
    Restart(0);
    EXPECT_FALSE(Stored());
}

TEST_F(VetTest, BuyingTheVetNeedsTheManagerLevelAndTheCoins) {
    struct Case {
        const char* what;
        int managerLevel;
        bool disabled;
        bool throughLockedButton;
        CurrencyUnit coins;
        bool bought;
    } cases[] = {
        {"bought", 3, false, false, {5.0f, Notations::K}, true},
        {"bought through the locked look", 4, false, true, {1.0f, Notations::M}, true},
        {"a coin short", 3, false, false, {4999.0f, Notations::s}, false},
        {"manager below level 3", 2, false, false, {1.0f, Notations::M}, false},
        {"button disabled", 3, true, true, {1.0f, Notations::M}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh locked vet, because a purchase in one case would carry over into
        // the next.
        Launch();
        // A record left by an earlier case would make Stored() below answer for the wrong one.
        // Removing a file that isn't there is no error.
        std::filesystem::remove(rig.data.Saves() / "cat_vet.txt");
        boss->currentLevel = c.managerLevel;
        vet->isDisabled = c.disabled;
        SetCoins(c.coins);
        c.throughLockedButton ? vet->LockedBtn() : vet->UnlockVetBtn();

        EXPECT_EQ(vet->isLocked, !c.bought);
        EXPECT_EQ(rig.Shown(vet->vetUnlocked), c.bought);
        EXPECT_EQ(rig.Shown(vet->vetLocked), !c.bought);
        // The manager carries the lock state too and is saved once per purchase. That is how the
        // purchase lasts: a rebuilt vet starts locked until it is told to unlock.
        EXPECT_EQ(boss->isVetLocked, !c.bought);
        EXPECT_EQ(boss->saves, c.bought ? 1 : 0);
        EXPECT_EQ(rig.sound->unlocks, c.bought ? 1 : 0);
        EXPECT_FALSE(rig.Shown(rig.dialogs->BuyMoreCoinPopup));  // never the no-coins popup
        CurrencyUnit expected(c.coins);
        if (c.bought) {
            // SubtractCurrency changes the expected amount in place: 1M less 5K leaves 995K, and
            // exactly 5K leaves nothing. The two sides may end in different notations, hence the
            // normalising below.
            ASSERT_EQ(expected.SubtractCurrency(CurrencyUnit(5.0f, Notations::K)), CurrencyStatus::Ok);
        }
        EXPECT_EQ(Normalised(rig.Coins()), Normalised(expected));
        EXPECT_EQ(Stored().has_value(), c.bought);  // a bought vet writes its first record at once
        if (c.bought) {
            EXPECT_EQ(LevelText(), "Lvl 1");
        }
    }
}

TEST_F(VetTest, TheUpgradePriceShownIsTheOneCharged) {
    Store(3);
    vet->UnlockVet();
    // 100K x 1.7782794 x 1.7782794 = 316.2278K
    EXPECT_EQ(LevelText(), "Lvl 3");
    EXPECT_EQ(CostText(), "x316.2K");
    EXPECT_FLOAT_EQ(vet->deathRate, 25.0F);
    // The same button buys a locked vet and starts the upgrade of an unlocked one, and the price
    // is taken at the start, not on completion.
    vet->UnlockVetBtn();
    ASSERT_TRUE(Upgrading());
    const CurrencyUnit left = rig.Coins();
    EXPECT_EQ(left.Notation, Notations::K);
    // 1000K - 316.2278K = 683.7722K. The tolerance is tight enough to tell the full price from the
    // rounded 316.2K on the label, which would leave 683.8K.
    EXPECT_NEAR(left.Value, 1000.0 - 100.0 * 1.7782794 * 1.7782794, 1e-3);
}

TEST_F(VetTest, AnUpgradeRunsFortyFiveMinutesFromLevelThreeAndCompletesAtACheck) {
    Store(3);
    vet->UnlockVet();
    const DateTime start = rig.Now();
    vet->UpgradeLevel();
    ASSERT_TRUE(Upgrading());
    // Level 3 x 15 minutes = 45.
    EXPECT_DOUBLE_EQ((vet->vetModel->UpgradeEndTime - start).TotalMinutes(), 45.0);
    EXPECT_TRUE(rig.Shown(vet->UpgradingBG));
    EXPECT_FALSE(ButtonUsable());
    ASSERT_EQ(rig.achievements->reports.size(), 1U);
    EXPECT_EQ(rig.achievements->reports[0], (std::pair<std::string, int>{"Vet Upgrader", 1}));
    EXPECT_EQ(upgrade_test::Played(*rig.sound, "BtnPress"), 1);
    // The record is written as soon as the upgrade starts, end time included, so closing the game
    // right away loses neither the timer nor the coins' worth.
    ASSERT_TRUE(Stored());
    EXPECT_TRUE(Stored()->isUpgrading);
    EXPECT_EQ(Stored()->UpgradeEndTime, vet->vetModel->UpgradeEndTime);

    // A second tap while it runs charges nothing more.
    const CurrencyUnit coins = rig.Coins();
    vet->UpgradeLevel();
    EXPECT_EQ(rig.Coins(), coins);

    rig.clock.Advance(30 * 60);
    // At 60 frames a second, 61 frames are just over one second, enough to be sure of one check.
    // 30 of 45 minutes have passed, so the fill is 2/3; the extra second moves it by less than
    // 0.0004, inside the tolerance.
    rig.Frames(61);  // a check a second
    EXPECT_TRUE(Upgrading());
    EXPECT_NEAR(vet->UpgradeImage->fillAmount(), 2.0F / 3.0F, 1e-3F);

    rig.clock.Advance(15 * 60);
    rig.Frames(61);
    EXPECT_FALSE(Upgrading());
    EXPECT_EQ(vet->currentLevel, 4);
    EXPECT_FLOAT_EQ(vet->deathRate, 22.5F);
    EXPECT_EQ(LevelText(), "Lvl 4");
    // The next price goes with the new level: 100K x 1.7782794^3 = 562.3K.
    EXPECT_EQ(CostText(), "x562.3K");
    EXPECT_TRUE(ButtonUsable());
    EXPECT_FALSE(rig.Shown(vet->UpgradingBG));
    EXPECT_EQ(vet->UpgradeImage->fillAmount(), 0.0F);
    EXPECT_TRUE(rig.Shown(rig.dialogs->VetUpgradedPopup));
    EXPECT_EQ(upgrade_test::Played(*rig.sound, "UpgradeComplete"), 1);
    EXPECT_EQ(rig.ads->events, std::vector<AnalyticsEvents>{AnalyticsEvents::VetUpgradeComplete});
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->currentLevel, 4);
    EXPECT_FALSE(Stored()->isUpgrading);
    EXPECT_TRUE(Stored()->UpgradeEndTime.IsZero());
}

TEST_F(VetTest, AnUpgradeFinishedWhileTheGameWasClosedCompletesAtTheFirstCheck) {
    vet->UnlockVet();  // level 1: 15 minutes
    vet->UpgradeLevel();
    ASSERT_TRUE(Upgrading());
    Restart(2 * 60 * 60);
    // After the rebuild the file still says upgrading although the 15 minutes are long over: a
    // locked vet completes nothing.
    ASSERT_TRUE(Stored()->isUpgrading);
    vet->UnlockVet();  // as the manager does when it loads
    // No frame has run since UnlockVet, so the unlocking itself makes the first check and does not
    // wait for the one-second timer.
    EXPECT_FALSE(Upgrading());
    EXPECT_EQ(vet->currentLevel, 2);
    EXPECT_EQ(Stored()->currentLevel, 2);
    EXPECT_TRUE(rig.Shown(rig.dialogs->VetUpgradedPopup));
}

TEST_F(VetTest, AnUpgradeStillRunningAfterARestartCarriesOn) {
    vet->UnlockVet();
    vet->UpgradeLevel();
    Restart(5 * 60);
    vet->UnlockVet();
    EXPECT_TRUE(Upgrading());
    EXPECT_TRUE(rig.Shown(vet->UpgradingBG));
    EXPECT_FALSE(ButtonUsable());
    // 5 of 15 minutes have passed, so a third is filled. The fill comes from the stored end time
    // and is drawn by UnlockVet, with no frame in between.
    EXPECT_NEAR(vet->UpgradeImage->fillAmount(), 1.0F / 3.0F, 1e-3F);
}

TEST_F(VetTest, ThePopupOnTheVetFinishesItForCashOrShortensItByVideo) {
    Store(2);
    vet->UnlockVet();
    vet->UpgradeLevel();  // 30 minutes
    rig.clock.Advance(10 * 60);
    vet->OnUpgradingButtonClick();
    // 10 of the 30 minutes have passed, and the 20 that remain cost 2.
    EXPECT_EQ(rig.dialogs->UpgradingCash->text, "2");
    rig.dialogs->OnUpgradingAdClick();
    rig.dialogs->OnUpgradingAdCompleted();
    EXPECT_TRUE(Upgrading());  // 20 minutes in the past now, but only a check completes it
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->UpgradeEndTime, vet->vetModel->UpgradeEndTime);  // the video is saved at once
    rig.Frames(61);
    EXPECT_FALSE(Upgrading());
    EXPECT_EQ(vet->currentLevel, 3);

    vet->UpgradeLevel();
    vet->OnUpgradingButtonClick();
    rig.dialogs->OnUpgradingCashClick();
    // Paying completes the upgrade inside the click; no frames are run, unlike after the video.
    // The full 45 minutes cost 3, so 10 cash becomes 7, which also shows that the video took none.
    EXPECT_EQ(vet->currentLevel, 4);
    EXPECT_EQ(rig.Cash(), 7);
    // The order is part of the check: the video reports at once and its completion later, while a
    // cash finish reports the completion first and the payment after it.
    EXPECT_EQ(rig.ads->events,
              (std::vector<AnalyticsEvents>{AnalyticsEvents::VetUpgradeAd, AnalyticsEvents::VetUpgradeComplete,
                                            AnalyticsEvents::VetUpgradeComplete, AnalyticsEvents::VetUpgradeCash}));
}

TEST_F(VetTest, AtTheHighestLevelTheButtonIsOffAndNothingIsCharged) {
    Store(9);
    // The last upgrade costs 100K x 1.7782794^8, about 10M, more than the 1M the wallet starts
    // with.
    SetCoins(CurrencyUnit(1.0f, Notations::T));
    vet->UnlockVet();
    vet->UpgradeLevel();
    // Level 9 x 15 minutes, in seconds, and one more to be past the end.
    rig.clock.Advance(9 * 15 * 60 + 1);
    rig.Frames(61);
    ASSERT_EQ(vet->currentLevel, 10);
    EXPECT_FALSE(ButtonUsable());
    EXPECT_EQ(vet->currLevelText->alignment, engine::TextAlignment::MiddleCenter);
    const CurrencyUnit coins = rig.Coins();
    vet->UpgradeLevel();
    EXPECT_FALSE(Upgrading());
    EXPECT_EQ(rig.Coins(), coins);
    // A completion asked for again raises nothing past the top.
    vet->UpgradeComplete();
    EXPECT_EQ(vet->currentLevel, 10);
}

TEST_F(VetTest, AStoredLevelOutsideItsRangeIsClampedWithOneLogLine) {
    struct Case {
        // Levels run from 1 to 10: 0 and -3 are raised to 1, 12 is lowered to 10, and 5 passes
        // without a log line.
        int stored, expected;
        std::size_t logLines;
    } cases[] = {{5, 5, 0}, {0, 1, 1}, {-3, 1, 1}, {12, 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Launch();
        Store(c.stored);
        // Counted just before the load, so that lines logged by earlier cases don't matter and
        // only the difference is checked.
        const std::size_t before = rig.LogLines("Load mended: cat_vet: currentLevel");
        vet->UnlockVet();
        EXPECT_EQ(vet->currentLevel, c.expected);
        EXPECT_EQ(rig.LogLines("Load mended: cat_vet: currentLevel"), before + c.logLines);
        EXPECT_EQ(LevelText(), "Lvl " + std::to_string(c.expected));
    }
}

TEST_F(VetTest, OnlyTheResetFlagSkipsTheStoredRecord) {
    struct Case {
        bool resetData, developerOverride;
        int expected;
    } cases[] = {{false, false, 4}, {false, true, 4}, {true, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reset " << c.resetData << ", override " << c.developerOverride);
        Launch();
        Store(4);
        vet->resetData = c.resetData;
        // This flag is static and outlives the fixture, so it is put back at the end of each pass.
        // The checks in between are EXPECTs for that reason too: a failed ASSERT would leave the
        // test with the flag still set.
        UIHandler::DeveloperOverride = c.developerOverride;
        vet->UnlockVet();
        EXPECT_EQ(vet->currentLevel, c.expected);
        EXPECT_FLOAT_EQ(vet->deathRate, 30.0F - 2.5F * static_cast<float>(c.expected - 1));
        UIHandler::DeveloperOverride = false;
    }
}

TEST_F(VetTest, WithoutAKeyTheVetUpgradesOnARecordItNeverWrites) {
    // The key has to go before UnlockVet, which would otherwise load and save under it.
    vet->id.clear();
    vet->UnlockVet();
    vet->UpgradeLevel();
    EXPECT_TRUE(Upgrading());
    rig.clock.Advance(15 * 60 + 1);
    rig.Frames(61);
    EXPECT_EQ(vet->currentLevel, 2);
    // Build gives the new vet its key back, but it stays locked and so writes nothing. A file
    // found below could only come from the vet without a key.
    Restart(0);
    std::vector<std::string> written;  // nothing else in this room has a key either
    for (const auto& f : std::filesystem::directory_iterator(rig.data.Saves())) written.push_back(f.path().filename());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(written.empty()) << written.front();
}

TEST_F(VetTest, TheIdleAnimationChangesEverySevenToTwelveSecondsNeverToTheSameState) {
    vet->UnlockVet();
    const double frame = engine::FrameLoop::kFrameSeconds;
    VetAnimStates last = vet->anim->animState;
    double lastChange = 0.0;
    int changes = 0;
    bool seen[3] = {false, false, false};
    // 60 frames a second for 600 seconds. f counts the frames run, so f x frame is the time since
    // the loop began.
    for (int f = 1; f <= 60 * 600; ++f) {
        rig.Frames(1);
        const VetAnimStates now = vet->anim->animState;
        // The animator follows the state a frame later (its triggers are read in its update).
        if (now == last) continue;
        const double at = f * frame;
        // The first change has no earlier one to measure from, so timing starts with the second.
        // The two frames of slack cover changes that land on frame boundaries.
        if (changes > 0) {
            EXPECT_GE(at - lastChange, 7.0 - 2 * frame);
            EXPECT_LE(at - lastChange, 12.0 + 2 * frame);
        }
        seen[static_cast<int>(now)] = true;
        last = now;
        lastChange = at;
        ++changes;
        rig.Frames(1);
        // Counts the extra frame given to the animator; without this the measured times would
        // drift by one frame per change.
        ++f;
        const char* names[] = {"Thinking", "Talking", "Working"};
        // The state's number picks the name, so this list has to keep the order of VetAnimStates.
        EXPECT_EQ(animator->CurrentState(), names[static_cast<int>(now)]);
    }
    // With at most 12 seconds between changes, 600 seconds hold about 50; one is allowed for the
    // unfinished stretch at the end.
    EXPECT_GE(changes, 600 / 12 - 1);
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_FALSE(animator->IsTriggerSet("Work"));
}

// A random source stuck on one answer: the redraw must still end and still change the state.
struct StuckRandom final : engine::Random {
    // Both overloads give back the lower bound each time, so a loop that simply redraws until the
    // state differs could run forever on this source.
    float Range(float a, float /*b*/) override { return a; }
    int Range(int a, int /*b*/) override { return a; }
};

TEST(VetIdleAnimation, EndsItsRedrawsAndStillChangesTheStateWithAStuckRandomSource) {
    StuckRandom stuck;
    engine::MemoryLog log;
    engine::Services s;
    s.log = &log;
    s.random = &stuck;
    // The services are handed over as pointers to locals. The runner is declared after them and so
    // is destroyed before them.
    engine::FrameLoop runner(s, nullptr);
    engine::GameObject& o = runner.world().CreateObject("vet");
    auto& vet = o.AddComponent<VetController>();
    auto& figure = o.AddChild("figure").AddComponent<VetAnimController>();
    vet.anim = figure;
    VetAnimStates last = figure.animState;
    // One round would prove little: once the state is the one the fixed answer leads to, the next
    // call has to get away from it without help from the draw.
    for (int i = 0; i < 6; ++i) {
        vet.PlayAnim();
        EXPECT_NE(figure.animState, last);
        last = figure.animState;
    }
}

}  // namespace
}  // namespace brindlewick
