/*
 * Checks the two looks of an upgrade button, one usable with its price and one without, and the
 * choice between them by level. A fixture builds the button with its label, coin and cost and
 * wires them to the component under test. No frame is run: each call takes effect at once and is
 * read back directly. The tests switch between the looks, take pieces away, and then use the
 * helper that picks a look from a level and its maximum.
 */
#include "game/boosts/btn_disabler.hpp"

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/ui.hpp"

namespace brindlewick {
namespace {

struct UpgradeButton {
    engine::FrameLoop runner;
    BtnDisabler* look = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* level = nullptr;
    engine::Text* levelText = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* cost = nullptr;

    UpgradeButton() {
        engine::GameObject& o = runner.world().CreateObject("button");
        button = &o.AddComponent<engine::Button>();
        level = &o.AddChild("level");
        levelText = &level->AddComponent<engine::Text>();
        // Starts at the left so that a change to the centre can be seen.
        levelText->alignment = engine::TextAlignment::MiddleLeft;
        coin = &o.AddChild("coin");
        cost = &o.AddChild("cost");
        look = &o.AddComponent<BtnDisabler>();
        look->btn = button;
        look->currLevel = level;
        look->currLevelText = levelText;
        look->coinIcon = coin;
        look->cost = cost;
    }
};

TEST(BtnDisabler, EnabledShowsThePriceBesideASmallLevelLabelDisabledHidesItAndGrowsTheLabel) {
    struct Look {
        const char* name;
        // A pointer to the member function lets one loop apply either look.
        void (BtnDisabler::*apply)();
        bool usable;
        engine::Vector2 size, pos;
        float fontSize;
    } looks[] = {
        {"enabled", &BtnDisabler::EnableBtn, true, {97.8F, 22.095F}, {-23.97F, 16.688F}, 25.0F},
        {"disabled", &BtnDisabler::DisableBtn, false, {104.68F, 48.105F}, {-20.53F, 3.6832F}, 32.0F},
    };
    // One button serves both rounds, so a value that one look sets and the other forgets to set
    // back would show up.
    UpgradeButton b;
    // Each look from the other one, both ways round.
    for (int round = 0; round < 2; ++round) {
        for (const Look& l : looks) {
            SCOPED_TRACE(l.name);
            (b.look->*l.apply)();
            EXPECT_EQ(b.button->interactable, l.usable);
            EXPECT_EQ(b.coin->activeSelf(), l.usable);
            EXPECT_EQ(b.cost->activeSelf(), l.usable);
            EXPECT_EQ(b.level->sizeDelta(), l.size);
            EXPECT_EQ(b.level->anchoredPosition(), l.pos);
            EXPECT_EQ(b.levelText->fontSize, l.fontSize);
        }
    }
}

TEST(BtnDisabler, PiecesMissingFromTheSceneAreSkipped) {
    UpgradeButton b;
    // With the coin gone and the text unwired, the call must still reach the button and the cost.
    b.runner.world().Destroy(b.coin);
    b.look->currLevelText.reset();
    b.look->DisableBtn();
    EXPECT_FALSE(b.button->interactable);
    EXPECT_FALSE(b.cost->activeSelf());
    EXPECT_EQ(b.levelText->fontSize, 14.0F);  // not reached: the label's text is not wired
}

// Level 9 of 10 is the last that can be upgraded. Level 12 of 10 counts as the top as well, so a
// level beyond the maximum does not bring the price back.
TEST(BtnDisabler, ARoleShowsItsButtonForItsLevel) {
    struct Case {
        int level, maxLevels;
        bool usable, centred;
    } cases[] = {{1, 10, true, false}, {9, 10, true, false}, {10, 10, false, true}, {12, 10, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UpgradeButton b;
        ShowUpgradeButtonForLevel(b.look, c.level, c.maxLevels, b.levelText);
        EXPECT_EQ(b.button->interactable, c.usable);
        EXPECT_EQ(b.cost->activeSelf(), c.usable);
        EXPECT_EQ(b.levelText->alignment,
                  c.centred ? engine::TextAlignment::MiddleCenter : engine::TextAlignment::MiddleLeft);
    }
    // Without a look, the level text is still centred at the top.
    UpgradeButton b;
    ShowUpgradeButtonForLevel(nullptr, 10, 10, b.levelText);
    EXPECT_EQ(b.levelText->alignment, engine::TextAlignment::MiddleCenter);
    // The button stays usable because only the look would have disabled it.
    EXPECT_TRUE(b.button->interactable);
}

}  // namespace
}  // namespace brindlewick
