// Audio sources in the frame loop's time: a one-shot ends with its clip, a loop plays on.
#include <gtest/gtest.h>

#include "engine/audio.hpp"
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

}  // namespace
}  // namespace engine::testing
