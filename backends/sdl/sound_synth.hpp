#pragma once
// The game's sounds, made in code: small voices (sine, square, triangle, noise) with
// envelopes, mixed into 16-bit stereo at 44.1 kHz. The two music loops end where they began,
// so they repeat without a click. Same output on every run.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace sdl::sound {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

struct Clip {
    std::string_view name;
    bool music = false;
    std::vector<std::int16_t> samples;  // interleaved left, right
    double Seconds() const { return static_cast<double>(samples.size()) / (kSampleRate * kChannels); }
};

// Every clip name the game plays.
std::span<const std::string_view> ClipNames();
// The clip, or nothing for an unknown name.
std::optional<Clip> Synthesize(std::string_view name);

}  // namespace sdl::sound
