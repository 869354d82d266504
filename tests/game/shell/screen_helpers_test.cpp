// The small screen helpers: the two-state switch box, the one-call hider, the popup's sound.
#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "game/shell/disabler.hpp"
#include "game/shell/popup.hpp"
#include "game/shell/switch_box.hpp"
#include "tests/game/boosts/upgrade_rig.hpp"

namespace brindlewick {
namespace {

using upgrade_test::RecordingSound;

// The sound recorder lives on an object of its own, so hiding the screen root in a test does not
// hide the recorder with it.
struct Screen {
    engine::FrameLoop runner;
    engine::Ref<RecordingSound> sound;
    engine::GameObject* root = nullptr;

    Screen() {
        sound = runner.world().CreateObject("sound").AddComponent<RecordingSound>();
        root = &runner.world().CreateObject("screen");
    }
};

TEST(SwitchBox, StartsOnItsDisabledSideOrSwitchesAtOnceWithTheChestSound) {
    for (bool switchOnStart : {false, true}) {
        SCOPED_TRACE(switchOnStart);
        Screen s;
        engine::GameObject& on = s.root->AddChild("on");
        engine::GameObject& off = s.root->AddChild("off");
        // Before the start "on" is shown and "off" is hidden, the reverse of what the first case
        // expects. That case therefore passes only if the start really switches both sides.
        off.SetActive(false);  // the scene's state before the start
        auto& box = s.root->AddComponent<SwitchBox>();
        box.toEnable = on;
        box.toDisable = off;
        box.switchOnStart = switchOnStart;
        s.runner.RunFrames(1);
        EXPECT_EQ(on.activeSelf(), switchOnStart);
        EXPECT_EQ(off.activeSelf(), !switchOnStart);
        EXPECT_EQ(upgrade_test::Played(*s.sound, "ChestOpening"), switchOnStart ? 1 : 0);
    }
}

TEST(SwitchBox, SwitchesBothWaysWithTheSoundOnlyWhenEnabling) {
    Screen s;
    engine::GameObject& on = s.root->AddChild("on");
    engine::GameObject& off = s.root->AddChild("off");
    auto& box = s.root->AddComponent<SwitchBox>();
    box.toEnable = on;
    box.toDisable = off;
    s.runner.RunFrames(1);
    box.SwitchToEnable();
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    box.SwitchToDisable();
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    // One sound after two switches: SwitchToEnable played it and SwitchToDisable added none.
    EXPECT_EQ(upgrade_test::Played(*s.sound, "ChestOpening"), 1);

    // A side that has gone away is skipped; the other still switches.
    s.runner.world().Destroy(&on);
    // The earlier SwitchToDisable left "off" shown, so finding it hidden now proves that this call
    // still reached the second side.
    box.SwitchToEnable();
    EXPECT_FALSE(off.activeSelf());
}

// A target that was never set and one that was set and then destroyed are different cases. The
// first makes the component hide its own object; the second hides nothing, so the owner stays
// visible.
TEST(Disabler, HidesItsTargetOrItsOwnObject) {
    enum class Target { Unset, Live, Destroyed };
    struct Case {
        const char* what;
        Target target;
        bool ownShown, targetShown;
    } cases[] = {{"no target", Target::Unset, false, true},
                 {"a target", Target::Live, true, false},
                 {"a target that has gone", Target::Destroyed, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        engine::GameObject& other = s.runner.world().CreateObject("other");
        auto& hider = s.root->AddComponent<Disabler>();
        if (c.target != Target::Unset) hider.objectToDisable = other;
        if (c.target == Target::Destroyed) s.runner.world().Destroy(&other);
        hider.DisableObject();
        EXPECT_EQ(s.root->activeSelf(), c.ownShown);
        // After Destroy the reference "other" no longer names a live object, so it must not be
        // read in that case.
        if (c.target != Target::Destroyed) {
            EXPECT_EQ(other.activeSelf(), c.targetShown);
        }
    }
}

TEST(Popup, PlaysThePopupSoundEachTimeItIsShown) {
    Screen s;
    engine::GameObject& popup = s.root->AddChild("popup");
    popup.SetActive(false);
    popup.AddComponent<Popup>();
    s.runner.RunFrames(1);
    EXPECT_EQ(upgrade_test::Played(*s.sound, "Popup"), 0);  // built hidden: nothing to hear
    for (int shown = 1; shown <= 2; ++shown) {
        popup.SetActive(true);
        EXPECT_EQ(upgrade_test::Played(*s.sound, "Popup"), shown);
        popup.SetActive(false);
    }
    // Shown with the screen it sits on.
    popup.SetActive(true);
    s.root->SetActive(false);
    s.root->SetActive(true);
    // Two plays come from the loop, the third from showing the popup again and the fourth from
    // showing its parent. Hiding the parent adds none, and the popup's own active flag stays on
    // throughout.
    EXPECT_EQ(upgrade_test::Played(*s.sound, "Popup"), 4);
}

}  // namespace
}  // namespace brindlewick
