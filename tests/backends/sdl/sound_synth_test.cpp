// The synthesised clips: every name the game plays exists, effects are short and music loops
// a few seconds, nothing clips, nothing is silent, one-shots end quietly and the loops join
// without a jump. The same clip comes out the same every time.
#include "backends/sdl/sound_synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sdl::sound {
namespace {

double Rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (std::int16_t v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(s.size(), 1)));
}

TEST(SoundSynth, EveryGameClipIsMadeWithSensibleLengthLevelAndEnds) {
    const char* expected[] = {"gameplay_music", "map_music", "button_press", "truck_moving", "earnings",
                              "lifter_horn", "reward", "unlock", "upgrade_complete", "food_machine",
                              "powerup_start", "powerup_stop", "chest_opening", "popup"};
    ASSERT_EQ(ClipNames().size(), std::size(expected));
    for (const char* name : expected) {
        SCOPED_TRACE(name);
        const auto clip = Synthesize(name);
        ASSERT_TRUE(clip.has_value());
        EXPECT_EQ(clip->name, name);
        ASSERT_EQ(clip->samples.size() % 2, 0u) << "stereo frames";
        const bool music = std::string(name).ends_with("_music");
        EXPECT_EQ(clip->music, music);
        if (music) {
            EXPECT_GE(clip->Seconds(), 3.0);
            EXPECT_LE(clip->Seconds(), 12.0);
        } else {
            EXPECT_GE(clip->Seconds(), 0.05);
            EXPECT_LE(clip->Seconds(), 0.8);
        }
        int peak = 0;
        for (std::int16_t v : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32000) << "no sample at the rail";
        EXPECT_GT(peak, 16000) << "loud enough to hear";
        EXPECT_GT(Rms(clip->samples), 1500.0) << "more than silence";
        const auto& s = clip->samples;
        if (music) {
            // The end flows into the start: the step across the seam is no bigger than the
            // largest step inside the loop.
            int largest = 0;
            for (std::size_t i = 2; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 2]));
            EXPECT_LE(std::abs(s[0] - s[s.size() - 2]), largest);
            EXPECT_LE(std::abs(s[1] - s[s.size() - 1]), largest);
        } else {
            // A one-shot dies away before its end, so stopping there makes no click.
            const std::size_t tail = std::min<std::size_t>(s.size(), 200);
            for (std::size_t i = s.size() - tail; i < s.size(); ++i) EXPECT_LT(std::abs(s[i]), 400) << i;
        }
    }
}

TEST(SoundSynth, ClipsAreTheSameEveryTimeAndUnknownNamesHaveNone) {
    for (std::string_view name : ClipNames()) {
        const auto a = Synthesize(name), b = Synthesize(name);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(a->samples == b->samples) << name;
    }
    EXPECT_NE(Synthesize("earnings")->samples, Synthesize("reward")->samples);
    for (const char* name : {"", "Earnings", "earnings ", "music", "gameplay"}) EXPECT_FALSE(Synthesize(name)) << name;
}

}  // namespace
}  // namespace sdl::sound
