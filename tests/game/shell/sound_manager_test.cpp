// The sound component: its two switches in the preferences and the effect pool's rules, on the
// engine's audio sources (no audio device: a source's "playing" is its state).
#include "game/shell/sound_manager.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio.hpp"
#include "engine/frame_loop.hpp"
#include "engine/game_object.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick {
namespace {

// One run of a scene holding the sound component with its five channels and four buttons.
struct SoundScene {
    engine::FrameLoop runner;
    SoundManager* sound = nullptr;
    std::array<engine::AudioSource*, 3> sfx{};
    engine::AudioSource* gameplay = nullptr;
    engine::AudioSource* map = nullptr;

    // The loop keeps using the services and the clock of t, so t must outlive the scene. Several
    // scenes built on one t share its preferences, which is how a test restarts the game.
    explicit SoundScene(bwtest::TestServices& t) : runner(t.Services(), &t.clock) {
        engine::GameObject& o = runner.world().CreateObject("Sound");
        // Makes a child object with its own audio source. Music channels loop and effect channels
        // do not, so an effect can end and give its channel back.
        auto channel = [&o](const char* name, bool loop) {
            auto& s = o.AddChild(name).AddComponent<engine::AudioSource>();
            s.loop = loop;
            return &s;
        };
        gameplay = channel("gameplay", true);
        map = channel("map", true);
        for (std::size_t i = 0; i < sfx.size(); ++i) sfx[i] = channel(("sfx" + std::to_string(i)).c_str(), false);
        sound = &o.AddComponent<SoundManager>();
        sound->gameplayBgSource = gameplay;
        sound->mapBgSource = map;
        sound->sfxSource1 = sfx[0];
        sound->sfxSource2 = sfx[1];
        sound->sfxSource3 = sfx[2];
        sound->gameplayBgSound = "gameplay_music";
        sound->mapBgSound = "map_music";
        sound->btnPressSound = "button_press";
        sound->earningsAddSound = "earnings";
        sound->unlockSound = "unlock";
        sound->popupSound = "popup";
        sound->upgradeCompleteSound = "upgrade_complete";
        // The three volumes differ, so a volume applied to the wrong kind of channel shows up. All
        // three are exact in binary, which lets the tests compare floats with plain equality.
        sound->gameplayBgNormalVolume = 0.5F;
        sound->mapBgNormalVolume = 0.25F;
        sound->sfxNormalVolume = 0.75F;
        sound->soundOnBtn = &o.AddChild("soundOn");
        sound->soundOffBtn = &o.AddChild("soundOff");
        sound->sfxOnBtn = &o.AddChild("sfxOn");
        sound->sfxOffBtn = &o.AddChild("sfxOff");
        // Four effects get a length of two seconds, so they stay on their channels until the test
        // lets that time pass.
        runner.world().SetClipLength("earnings", 2.0);
        runner.world().SetClipLength("unlock", 2.0);
        runner.world().SetClipLength("popup", 2.0);
        runner.world().SetClipLength("button_press", 2.0);
        runner.RunFrames(1);  // the component starts
    }

    // One entry for each effect channel, in pool order. A source that is not playing gives "-"
    // whatever its clip field holds, so a finished effect does not look like a running one.
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        for (const engine::AudioSource* s : sfx) out.push_back(s->isPlaying() ? s->clip : "-");
        return out;
    }
    std::vector<float> SfxVolumes() const { return {sfx[0]->volume(), sfx[1]->volume(), sfx[2]->volume()}; }
    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o->activeSelf(); }
};

// The music key decides whether this is a first start. If it is absent both keys are written as 1,
// even over a stored effects choice of 0. If it is present nothing is written: a missing effects
// key reads as on and stays missing (-1), and an odd music value such as 7 counts as off and stays
// 7.
TEST(SoundSwitches, StartFromTheStoredKeysOrWriteBothOnAtTheFirstStart) {
    struct Case {
        const char* name;
        std::optional<int> sound, sfx;  // stored before the start
        bool soundOn, sfxOn;
        int storedSound, storedSfx;  // after the start
    } cases[] = {
        {"first start", std::nullopt, std::nullopt, true, true, 1, 1},
        {"both on", 1, 1, true, true, 1, 1},
        {"music off", 0, 1, false, true, 0, 1},
        {"effects off", 1, 0, true, false, 1, 0},
        {"effects key missing", 0, std::nullopt, false, true, 0, -1},
        {"odd music value", 7, 1, false, true, 7, 1},
        // The effects key alone does not count as a stored choice: both are written on.
        {"only the effects key", std::nullopt, 0, true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bwtest::TestServices t;
        if (c.sound) t.prefs.SetInt("SOUND VOLUME", *c.sound);
        if (c.sfx) t.prefs.SetInt("SFX VOLUME", *c.sfx);
        // The constructor runs the first frame, in which the switches are read, so the keys have
        // to be stored before this line.
        SoundScene s(t);
        EXPECT_EQ(s.sound->sound, c.soundOn);
        EXPECT_EQ(s.sound->sfx, c.sfxOn);
        EXPECT_EQ(s.gameplay->volume(), c.soundOn ? 0.5F : 0.0F);
        EXPECT_EQ(s.map->volume(), c.soundOn ? 0.25F : 0.0F);
        EXPECT_EQ(s.SfxVolumes(), std::vector<float>(3, c.sfxOn ? 0.75F : 0.0F));
        EXPECT_EQ(s.Shown(s.sound->soundOnBtn), c.soundOn);
        EXPECT_EQ(s.Shown(s.sound->soundOffBtn), !c.soundOn);
        EXPECT_EQ(s.Shown(s.sound->sfxOnBtn), c.sfxOn);
        EXPECT_EQ(s.Shown(s.sound->sfxOffBtn), !c.sfxOn);
        EXPECT_EQ(t.prefs.GetInt("SOUND VOLUME", -1), c.storedSound);
        EXPECT_EQ(t.prefs.GetInt("SFX VOLUME", -1), c.storedSfx);
    }
}

// Three scenes follow one another on the same preferences, each in its own block so that one is
// gone before the next starts. The first turns both switches off, the second finds them off and
// turns them on, and the third finds them on.
TEST(SoundSwitches, EachButtonFlipsOnlyItsSwitchAndTheChoiceSurvivesARestart) {
    bwtest::TestServices t;
    {
        SoundScene s(t);
        s.sound->SoundBtn();
        EXPECT_EQ(s.gameplay->volume(), 0.0F);
        EXPECT_EQ(s.map->volume(), 0.0F);
        EXPECT_EQ(s.SfxVolumes(), std::vector<float>(3, 0.75F));  // effects unaffected
        EXPECT_EQ(t.prefs.GetInt("SOUND VOLUME", -1), 0);
        // Still the 1 written by the first start; the music button left this key alone.
        EXPECT_EQ(t.prefs.GetInt("SFX VOLUME", -1), 1);
        EXPECT_FALSE(s.Shown(s.sound->soundOnBtn));
        EXPECT_TRUE(s.Shown(s.sound->soundOffBtn));

        s.sound->SfxBtn();
        EXPECT_EQ(s.SfxVolumes(), std::vector<float>(3, 0.0F));
        EXPECT_EQ(t.prefs.GetInt("SFX VOLUME", -1), 0);
    }
    {
        SoundScene s(t);
        EXPECT_FALSE(s.sound->sound);
        EXPECT_FALSE(s.sound->sfx);
        EXPECT_EQ(s.gameplay->volume(), 0.0F);
        // Flips both switches back on, which the next scene has to read from the preferences.
        s.sound->SoundBtn();
        s.sound->SfxBtn();
    }
    {
        SoundScene s(t);
        EXPECT_TRUE(s.sound->sound);
        EXPECT_TRUE(s.sound->sfx);
        EXPECT_EQ(s.gameplay->volume(), 0.5F);
        EXPECT_EQ(s.SfxVolumes(), std::vector<float>(3, 0.75F));
    }
    // The reset of all data deletes the keys: both switches are on at the next start.
    t.prefs.SetInt("SOUND VOLUME", 0);
    // Deleting the keys brings back the first-start case: the stored 0 is gone, so the new scene
    // starts with music on and writes 1.
    t.prefs.DeleteAll();
    SoundScene s(t);
    EXPECT_TRUE(s.sound->sound);
    EXPECT_EQ(t.prefs.GetInt("SOUND VOLUME", -1), 1);
}

// A request first looks for its own clip among the playing channels and is ignored if found.
// Otherwise it takes the lowest idle channel, and with none idle it is dropped. In the row unlock,
// popup, unlock the third request changes nothing, so the last channel stays idle.
TEST(SoundEffectPool, TakesTheFirstFreeChannelNeverDoublesAnEffectAndDropsAFourth) {
    using Op = void (SoundManager::*)();
    struct Case {
        const char* name;
        std::vector<Op> requests;
        std::vector<std::string> clips;  // on the three channels afterwards, "-" for idle
    } cases[] = {
        {"one", {&SoundManager::PlayEarningsSound}, {"earnings", "-", "-"}},
        {"the same twice", {&SoundManager::PlayEarningsSound, &SoundManager::PlayEarningsSound}, {"earnings", "-", "-"}},
        {"three different",
         {&SoundManager::PlayEarningsSound, &SoundManager::PlayUnlockSound, &SoundManager::PlayPopupSound},
         {"earnings", "unlock", "popup"}},
        {"a fourth is dropped",
         {&SoundManager::PlayEarningsSound, &SoundManager::PlayUnlockSound, &SoundManager::PlayPopupSound,
          &SoundManager::PlayBtnPressSound},
         {"earnings", "unlock", "popup"}},
        {"a repeat between others",
         {&SoundManager::PlayUnlockSound, &SoundManager::PlayPopupSound, &SoundManager::PlayUnlockSound},
         {"unlock", "popup", "-"}},
        // No clip set for these: nothing plays and no channel is taken.
        {"absent clips", {&SoundManager::PlayTruckMovingSound, &SoundManager::PlayRewardClaimSound,
                          &SoundManager::PlayChestOpeningSound, &SoundManager::PlayEarningsSound},
         {"earnings", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bwtest::TestServices t;
        SoundScene s(t);
        // The requests run one after another without a frame between them, so no effect can end
        // and free a channel on the way.
        for (Op op : c.requests) (s.sound->*op)();
        EXPECT_EQ(s.Clips(), c.clips);
    }
}

TEST(SoundEffectPool, AnEffectPlayingIsNotRestartedAndAFinishedOneFreesItsChannel) {
    bwtest::TestServices t;
    SoundScene s(t);
    s.sound->PlayEarningsSound();
    s.runner.RunSeconds(1.0);
    const double played = s.sfx[0]->playedSeconds();
    s.sound->PlayEarningsSound();
    // The position is still the one read before the second request; a restart would have put it
    // back to 0.
    EXPECT_EQ(s.sfx[0]->playedSeconds(), played);
    EXPECT_EQ(s.Clips(), (std::vector<std::string>{"earnings", "-", "-"}));

    s.sound->PlayUnlockSound();  // second channel, one second behind
    // At 2.5 s in all, the two-second earnings effect is over, while the unlock effect, begun at
    // 1.0 s, has played 1.5 s of its two. So the first channel is idle and the second busy, and
    // the popup effect goes to the first.
    s.runner.RunSeconds(1.5);    // the earnings effect ends, the unlock one still plays
    s.sound->PlayPopupSound();
    EXPECT_EQ(s.Clips(), (std::vector<std::string>{"popup", "unlock", "-"}));
    s.sound->PlayEarningsSound();  // free again: it starts anew, on the third channel
    EXPECT_EQ(s.Clips(), (std::vector<std::string>{"popup", "unlock", "earnings"}));
    // A position of 0 shows a new start and not a continuation of the earlier play.
    EXPECT_EQ(s.sfx[2]->playedSeconds(), 0.0);
}

TEST(SoundEffectPool, MutedEffectsStillHoldTheirChannels) {
    bwtest::TestServices t;
    SoundScene s(t);
    s.sound->SfxBtn();
    s.sound->PlayEarningsSound();
    s.sound->PlayUnlockSound();
    s.sound->PlayPopupSound();
    // The fourth request is dropped although nothing can be heard. Muting sets the volume to 0 but
    // does not stop an effect or free its channel, so the pool behaves the same with effects on or
    // off.
    s.sound->PlayBtnPressSound();
    EXPECT_EQ(s.Clips(), (std::vector<std::string>{"earnings", "unlock", "popup"}));
    EXPECT_EQ(s.SfxVolumes(), std::vector<float>(3, 0.0F));
}

TEST(SoundMusic, EachTrackGoesOnItsOwnChannelAndLoops) {
    bwtest::TestServices t;
    SoundScene s(t);
    s.sound->PlayGameplayBgSound();
    s.sound->PlayMapBgSound();
    EXPECT_TRUE(s.gameplay->isPlaying());
    EXPECT_EQ(s.gameplay->clip, "gameplay_music");
    EXPECT_EQ(s.map->clip, "map_music");
    // Long enough for a track without looping to have ended if it were as short as the effects.
    s.runner.RunSeconds(30.0);
    EXPECT_TRUE(s.map->isPlaying());
    EXPECT_EQ(s.Clips(), (std::vector<std::string>{"-", "-", "-"}));  // music never takes an effect channel

    // A channel that is missing leaves the switch on the buttons alone.
    s.sound->mapBgSource = nullptr;
    s.sound->SoundBtn();
    // One missing music channel is enough to leave the other at its volume: the gameplay track
    // stays at 0.5 although the switch has gone to off and the buttons show it.
    EXPECT_EQ(s.gameplay->volume(), 0.5F);
    EXPECT_TRUE(s.Shown(s.sound->soundOffBtn));
}

}  // namespace
}  // namespace brindlewick
