// The mixer follows the world's audio sources (SDL's dummy audio driver: no device needed), and a
// missing device is reported once, by the game.
#include "backends/sdl/audio_player.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/sdl/sound_synth.hpp"
#include "engine/audio.hpp"
#include "engine/frame_loop.hpp"
#include "engine/platform/services.hpp"
#include "tests/support/game_session.hpp"

namespace sdl {
namespace {

class SoundPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!player.open()) GTEST_SKIP() << "no audio, not even the dummy driver";
        player.WaitForClips();
    }
    engine::AudioSource& Source(const char* name, std::string clip, bool loop) {
        auto& s = runner.world().CreateObject(name).AddComponent<engine::AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    engine::FrameLoop runner;
    AudioPlayer player;
};

TEST_F(SoundPlayer, ChannelsStartAndStopWithTheSources) {
    auto& music = Source("music", "gameplay_music", true);
    auto& sfx = Source("sfx", "map_music", true);
    runner.RunFrames(1);
    player.Sync(runner.world());
    EXPECT_EQ(Mix_Playing(-1), 0);

    music.Play();
    sfx.Play();
    sfx.SetVolume(0.25f);
    runner.RunFrames(1);
    player.Sync(runner.world());
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Volume(1, -1), 32);

    music.Stop();
    runner.RunFrames(1);
    player.Sync(runner.world());
    EXPECT_EQ(Mix_Playing(0), 0);
    EXPECT_EQ(Mix_Playing(1), 1);

    sfx.gameObject().SetActive(false);  // a hidden source falls silent
    runner.RunFrames(1);
    player.Sync(runner.world());
    EXPECT_EQ(Mix_Playing(-1), 0);

    sfx.gameObject().SetActive(true);
    runner.RunFrames(1);
    player.Sync(runner.world());
    EXPECT_EQ(Mix_Playing(-1), 1);
    runner.world().Destroy(&sfx.gameObject());
    runner.RunFrames(1);
    player.Sync(runner.world());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundPlayer, UnknownClipsPlayNothing) {
    auto& s = Source("odd", "no_such_sound", true);
    s.Play();
    runner.RunFrames(1);
    player.Sync(runner.world());
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundPlayer, TheWorldLearnsEveryClipsLengthSoOneShotsEndOnTime) {
    player.Sync(runner.world());
    for (std::string_view name : sound::ClipNames()) {
        const auto length = runner.world().ClipLength(name);
        ASSERT_TRUE(length.has_value()) << name;
        EXPECT_DOUBLE_EQ(*length, sound::Synthesize(name)->Seconds()) << name;
    }
    auto& s = Source("sfx", "earnings", false);
    s.Play();
    runner.RunFrames(1);
    player.Sync(runner.world());
    EXPECT_TRUE(s.isPlaying());
    runner.RunSeconds(*runner.world().ClipLength("earnings") + 0.05);
    EXPECT_FALSE(s.isPlaying());
    player.Sync(runner.world());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// The clips are made while the game starts: a one-shot whose time ran out before its clip was
// ready stays silent rather than sounding late; a loop starts once its clip is there.
TEST(SoundPlayerAtStart, ClipsReadyLateStartOnlyWhatIsStillPlaying) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::FrameLoop runner;
    AudioPlayer player;
    if (!player.open()) GTEST_SKIP() << "no audio, not even the dummy driver";
    auto& late = runner.world().CreateObject("late").AddComponent<engine::AudioSource>();
    late.clip = "button_press";
    auto& music = runner.world().CreateObject("music").AddComponent<engine::AudioSource>();
    music.clip = "gameplay_music";
    music.loop = true;
    late.Play();
    music.Play();
    // Past the press's length, but not the second the loop's silent output gives a one-shot.
    ASSERT_LT(sound::Synthesize("button_press")->Seconds(), 0.4);
    runner.RunSeconds(0.5);
    ASSERT_TRUE(late.isPlaying());
    player.WaitForClips();
    player.Sync(runner.world());
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Playing(0), 1);  // the music, on the first channel
    runner.RunFrames(1);
    EXPECT_FALSE(late.isPlaying());  // and the engine ends the press now that it knows its length
}

// The game scene in the window: the mixer is the game's audio output, so the gameplay music is
// heard from the start, and the map's music takes its place while the map is open.
TEST(SoundInTheGame, TheMusicPlaysThroughTheMixer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    bwtest::GameSession session;
    session.Launch();
    AudioPlayer player;  // after the session: it goes first
    if (!player.open()) GTEST_SKIP() << "no audio, not even the dummy driver";
    player.WaitForClips();
    engine::Services withMixer = engine::services();
    withMixer.audio = &player;
    const engine::ScopedServices installed(withMixer);  // goes before the session's run does
    session.runner().RunFrames(2);
    const auto* music = session.Find("Systems/Sound/GameplayMusic")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip, "gameplay_music");
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(session.runner().world().ClipLength("gameplay_music").has_value());

    ASSERT_TRUE(session.Tap("Canvas/BottomBar/Buttons/MapButton"));
    session.runner().RunFrames(1);
    // The map's music and the map popup's effect; the gameplay music has stopped.
    EXPECT_FALSE(music->isPlaying());
    EXPECT_GE(Mix_Playing(-1), 1);
    ASSERT_TRUE(session.Tap("Canvas/MapScreen/Panel/Close"));
    session.runner().RunSeconds(3.0);  // the effects are over
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(music->isPlaying());
}

// A device that cannot be had leaves one line in the game's log and nothing from the sound
// libraries on standard error, and the game plays on silently. ALSA is made to fail the same
// way on every machine: SDL opens the PCM that AUDIODEV names, and this one does not exist.
TEST(SoundDevice, WithoutOneOnlyTheGamesOwnWarningShows) {
    engine::FrameLoop loop;
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "bw_no_such_device", 1);
    ::testing::internal::CaptureStderr();
    bool open = false;
    {
        AudioPlayer player;
        open = player.open();
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ::unsetenv("AUDIODEV");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(open) << "the dummy driver takes over";
    int warnings = 0;
    for (const auto& e : loop.memoryLog()->Entries()) {
        if (e.level != engine::LogLevel::Message) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(loop.memoryLog()->Contains("sound: no audio device"));
}

}  // namespace
}  // namespace sdl
