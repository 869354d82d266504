// The mixer follows the world's audio sources (SDL's dummy audio driver: no device needed).
#include "backends/sdl/audio_player.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "backends/sdl/sound_synth.hpp"
#include "engine/audio.hpp"

namespace sdl {
namespace {

class SoundPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!player.open()) GTEST_SKIP() << "no audio, not even the dummy driver";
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
        EXPECT_DOUBLE_EQ(*length, sound::Synthesize(name)->seconds()) << name;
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

}  // namespace
}  // namespace sdl
