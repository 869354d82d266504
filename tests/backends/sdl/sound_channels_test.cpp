// Which mixer channel plays which source, frame by frame: starts, stops, volumes, restarts,
// sources that go away, and channel reuse.
#include "backends/sdl/sound_channels.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace sdl::sound {
namespace {

using Kind = Command::Kind;

struct Fake {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    SourceState Playing(std::string_view clip, double played, bool loop = false, float volume = 1) const {
        return {token, clip, loop, volume, true, played};
    }
    SourceState Stopped(std::string_view clip = "popup") const { return {token, clip, false, 1, false, 0}; }
};

TEST(SoundChannels, StartsStopsAndReusesTheLowestChannel) {
    ChannelBook book;
    Fake a, b, c;
    auto out = book.Sync({a.Playing("gameplay_music", 0, true, 0.5f), b.Playing("popup", 0)}, 1.0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::Play);
    EXPECT_EQ(out[0].channel, 0);
    EXPECT_EQ(out[0].clip, "gameplay_music");
    EXPECT_TRUE(out[0].loop);
    EXPECT_EQ(out[0].volume, 64);
    EXPECT_EQ(out[1].channel, 1);
    EXPECT_FALSE(out[1].loop);
    EXPECT_EQ(book.channelsInUse(), 2);

    // Still playing and time moved on as much as the sources played: nothing to do.
    EXPECT_TRUE(book.Sync({a.Playing("gameplay_music", 0.1, true, 0.5f), b.Playing("popup", 0.1)}, 1.1).empty());

    // a stops; c starts in the same frame and takes a's channel.
    out = book.Sync({a.Stopped("gameplay_music"), b.Playing("popup", 0.2), c.Playing("earnings", 0)}, 1.2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::Halt);
    EXPECT_EQ(out[0].channel, 0);
    EXPECT_EQ(out[1].kind, Kind::Play);
    EXPECT_EQ(out[1].channel, 0);
    EXPECT_EQ(out[1].clip, "earnings");
    EXPECT_EQ(book.HighestChannel(), 1);
}

TEST(SoundChannels, SourcesThatGoAwayHaltTheirChannel) {
    ChannelBook book;
    Fake a, b;
    book.Sync({a.Playing("reward", 0), b.Playing("unlock", 0)}, 0);
    // b is no longer in the scene at all; a's object was destroyed (its token is gone).
    a.token.reset();
    SourceState gone{std::weak_ptr<const void>(), "reward", false, 1, true, 0.1};
    auto out = book.Sync({gone}, 0.1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::Halt);
    EXPECT_EQ(out[1].kind, Kind::Halt);
    EXPECT_EQ(book.channelsInUse(), 0);
    EXPECT_EQ(book.HighestChannel(), -1);
}

TEST(SoundChannels, VolumeChangesFollowWithoutRestarting) {
    ChannelBook book;
    Fake a;
    book.Sync({a.Playing("map_music", 0, true, 1.0f)}, 0);
    auto out = book.Sync({a.Playing("map_music", 0.5, true, 0.0f)}, 0.5);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::Volume);
    EXPECT_EQ(out[0].volume, 0);
    EXPECT_TRUE(book.Sync({a.Playing("map_music", 0.6, true, 0.0f)}, 0.6).empty());
    EXPECT_EQ(MixerVolume(2.0f), 128);
    EXPECT_EQ(MixerVolume(-1.0f), 0);
    EXPECT_EQ(MixerVolume(NAN), 0);
}

TEST(SoundChannels, ARestartBetweenTwoSyncsPlaysTheClipAgain) {
    struct Case {
        const char* what;
        std::string_view clip;
        double played;  // at the second sync, 0.25 s after the first (which saw 0.5 s played)
        bool restart;
    };
    const Case cases[] = {
        {"kept playing", "popup", 0.75, false},
        {"kept playing, rounding", "popup", 0.74999, false},
        {"started again, time ran back", "popup", 0.1, true},
        {"started again late in the gap", "popup", 0.5, true},
        {"started again early in the gap", "popup", 0.7, true},
        {"another clip put on", "earnings", 0.75, true},
    };
    for (const Case& c : cases) {
        ChannelBook book;
        Fake a;
        book.Sync({a.Playing("popup", 0.5)}, 10.0);
        const auto out = book.Sync({a.Playing(c.clip, c.played)}, 10.25);
        if (c.restart) {
            ASSERT_EQ(out.size(), 1u) << c.what;
            EXPECT_EQ(out[0].kind, Kind::Play) << c.what;
            EXPECT_EQ(out[0].channel, 0) << c.what;
            EXPECT_EQ(out[0].clip, c.clip) << c.what;
        } else {
            EXPECT_TRUE(out.empty()) << c.what;
        }
    }
}

TEST(SoundChannels, SyncWithoutAFrameBetweenChangesNothing) {
    ChannelBook book;
    Fake a;
    book.Sync({a.Playing("truck_moving", 0.3)}, 5.0);
    EXPECT_TRUE(book.Sync({a.Playing("truck_moving", 0.3)}, 5.0).empty());
    EXPECT_TRUE(book.Sync({a.Playing("truck_moving", 0.3)}, 5.0).empty());
}

}  // namespace
}  // namespace sdl::sound
