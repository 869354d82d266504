// Audio sources in the frame loop's time: a one-shot ends with its clip, a loop plays on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/platform/audio_output.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

using AudioTest = EngineTest;

TEST_F(AudioTest, PlaysUntilStoppedOrItsClipEnds) {
    world.SetClipLength("horn", 1.0);
    GameObject& o = world.CreateObject("sound");
    auto& sfx = o.AddComponent<AudioSource>();
    auto& music = o.AddComponent<AudioSource>();
    sfx.clip = "horn";
    music.clip = "horn";
    music.loop = true;
    world.SetTimeScale(2.0);  // audio ignores the game's time scale
    sfx.Play();
    music.Play();
    runner.RunSeconds(0.9);
    EXPECT_TRUE(sfx.isPlaying());
    runner.RunSeconds(0.2);
    EXPECT_FALSE(sfx.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());

    sfx.clip.clear();
    sfx.Play();
    EXPECT_FALSE(sfx.isPlaying()) << "no clip, nothing to play";
}

// The silent output the frame loop syncs hears every start, a restart while playing included,
// once; a clip of unknown length is given its one-shot length; a source destroyed before the
// frame ends goes unheard.
TEST_F(AudioTest, TheSilentOutputHearsEachStartOnceAndEndsUnknownClips) {
    const auto* silent = dynamic_cast<const SilentAudio*>(services().audio);  // the loop installs its own
    ASSERT_NE(silent, nullptr);
    GameObject& o = world.CreateObject("sound");
    auto& sfx = o.AddComponent<AudioSource>();
    sfx.clip = "pop";
    sfx.Play();
    runner.RunFrames(1);
    sfx.Play();  // again while playing
    runner.RunFrames(2);
    EXPECT_EQ(silent->Started(), (std::vector<std::string>{"pop", "pop"}));
    EXPECT_EQ(world.ClipLength("pop"), SilentAudio::kOneShotSeconds);
    runner.RunSeconds(1.1);
    EXPECT_FALSE(sfx.isPlaying()) << "the one-shot ends";

    GameObject& gone = world.CreateObject("gone");
    auto& other = gone.AddComponent<AudioSource>();
    other.clip = "thud";
    other.Play();
    world.Destroy(&gone);
    runner.RunFrames(1);
    EXPECT_EQ(silent->Started().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
