#include "backends/sdl/sound_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sdl::sound {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

constexpr std::array<std::string_view, 14> kNames = {
    "gameplay_music", "map_music", "button_press", "truck_moving", "earnings", "lifter_horn", "reward",
    "unlock", "upgrade_complete", "food_machine", "powerup_start", "powerup_stop", "chest_opening", "popup",
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Voice {
    Wave wave = Wave::Sine;
    double freq = 440, freqEnd = 0;  // freqEnd > 0: a glide over the note
    double amp = 0.3;
    double attack = 0.005, release = 0.05;
    double decay = 0;                // > 0: exponential decay time constant (plucks, bells)
    double pan = 0;                  // -1 left .. 1 right
    double vibrato = 0;              // depth in semitones, at 6 Hz
    double soften = 0;               // 0..1 one-pole low-pass on the voice
};

// A stereo float buffer. Notes may wrap around the end (loops), so the seam has no click.
class Mix {
public:
    Mix(double seconds, bool wrap) : frames_(static_cast<std::size_t>(std::lround(seconds * kSampleRate))), wrap_(wrap),
                                     l_(frames_, 0.0), r_(frames_, 0.0) {}

    void Note(double start, double length, const Voice& v) {
        const auto first = static_cast<long>(std::lround(start * kSampleRate));
        const auto count = static_cast<long>(std::lround((length + v.release) * kSampleRate));
        double phase = 0, lp = 0;
        const double gl = std::sqrt(0.5 * (1 - v.pan)), gr = std::sqrt(0.5 * (1 + v.pan));
        for (long i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            double f = v.freqEnd > 0 ? v.freq * std::pow(v.freqEnd / v.freq, std::min(t / length, 1.0)) : v.freq;
            if (v.vibrato > 0) f *= std::pow(2.0, v.vibrato / 12.0 * std::sin(kTau * 6.0 * t));
            phase += f / kSampleRate;
            phase -= std::floor(phase);
            double s = 0;
            switch (v.wave) {
                case Wave::Sine: s = std::sin(kTau * phase); break;
                case Wave::Square: s = phase < 0.5 ? 0.8 : -0.8; break;
                case Wave::Triangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
                case Wave::Saw: s = 2 * phase - 1; break;
                case Wave::Noise: s = Noise(); break;
            }
            if (v.soften > 0) {
                lp += (s - lp) * (1 - v.soften);
                s = lp;
            }
            double env = std::min(1.0, t / std::max(v.attack, 1e-4));
            if (v.decay > 0) env *= std::exp(-t / v.decay);
            if (t > length) env *= std::max(0.0, 1 - (t - length) / std::max(v.release, 1e-4));
            Add(first + i, s * env * v.amp, gl, gr);
        }
    }

    std::vector<std::int16_t> Finish() {
        double peak = 1e-9;
        for (std::size_t i = 0; i < frames_; ++i) peak = std::max({peak, std::fabs(l_[i]), std::fabs(r_[i])});
        // Leave headroom: the mixer adds several of these on top of each other.
        const double gain = 0.7 / peak * 32767.0;
        std::vector<std::int16_t> out(frames_ * 2);
        for (std::size_t i = 0; i < frames_; ++i) {
            out[i * 2] = static_cast<std::int16_t>(std::lround(l_[i] * gain));
            out[i * 2 + 1] = static_cast<std::int16_t>(std::lround(r_[i] * gain));
        }
        return out;
    }

private:
    double Noise() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<double>(seed_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    void Add(long i, double s, double gl, double gr) {
        const long n = static_cast<long>(frames_);
        if (wrap_) i = ((i % n) + n) % n;
        if (i < 0 || i >= n) return;
        l_[static_cast<std::size_t>(i)] += s * gl;
        r_[static_cast<std::size_t>(i)] += s * gr;
    }

    std::size_t frames_;
    bool wrap_;
    std::vector<double> l_, r_;
    std::uint32_t seed_ = 12345;
};

struct Step {
    int note;   // MIDI, -1: rest
    int length; // eighths
};

// A loop of four bars: lead melody, bass and chords on every beat's root, light off-beat hats.
std::vector<std::int16_t> Music(double bpm, const std::vector<Step>& melody, const std::array<int, 4>& roots,
                                const std::array<bool, 4>& minor, const Voice& leadVoice) {
    const double beat = 60.0 / bpm, eighth = beat / 2, bar = beat * 4;
    Mix m(bar * 4, true);
    double t = 0;
    for (const Step& s : melody) {
        if (s.note >= 0) {
            Voice v = leadVoice;
            v.freq = Midi(s.note);
            m.Note(t, eighth * s.length * 0.9, v);
        }
        t += eighth * s.length;
    }
    for (int b = 0; b < 4; ++b) {
        const int root = roots[static_cast<std::size_t>(b)];
        const int third = minor[static_cast<std::size_t>(b)] ? 3 : 4;
        const std::array<int, 4> bass = {root, root + 7, root + 12, root + 7};
        for (int q = 0; q < 4; ++q) {
            Voice v{Wave::Triangle, Midi(bass[static_cast<std::size_t>(q)]), 0, 0.34, 0.004, 0.06, 0.35, -0.2, 0, 0};
            m.Note(b * bar + q * beat, beat * 0.7, v);
        }
        for (int n : {root + 24, root + 24 + third, root + 31}) {
            Voice pad{Wave::Sine, Midi(n), 0, 0.06, 0.08, 0.3, 0, 0.25, 0, 0};
            m.Note(b * bar, bar * 0.85, pad);
        }
        for (int e = 1; e < 8; e += 2) {
            Voice hat{Wave::Noise, 1, 0, 0.05, 0.001, 0.01, 0.025, 0.3, 0, 0.3};
            m.Note(b * bar + e * eighth, 0.03, hat);
        }
    }
    return m.Finish();
}

std::vector<std::int16_t> GameplayMusic() {
    const std::vector<Step> melody = {
        {76, 2}, {79, 1}, {84, 1}, {79, 2}, {76, 1}, {74, 1},  // C
        {74, 1}, {79, 1}, {83, 2}, {79, 1}, {74, 1}, {71, 2},  // G
        {72, 1}, {76, 1}, {81, 2}, {84, 1}, {83, 1}, {81, 1}, {79, 1},  // Am
        {81, 1}, {79, 1}, {77, 1}, {76, 1}, {74, 2}, {-1, 2},  // F
    };
    Voice lead{Wave::Triangle, 0, 0, 0.3, 0.01, 0.08, 0, 0.15, 0.12, 0};
    return Music(120, melody, {48, 43, 45, 41}, {false, false, true, false}, lead);
}

std::vector<std::int16_t> MapMusic() {
    const std::vector<Step> melody = {
        {69, 1}, {72, 1}, {77, 2}, {72, 1}, {69, 1}, {72, 2},  // F
        {67, 1}, {72, 1}, {76, 2}, {79, 1}, {76, 1}, {72, 2},  // C
        {77, 2}, {76, 1}, {74, 1}, {69, 2}, {74, 1}, {77, 1},  // Dm
        {74, 1}, {72, 1}, {70, 2}, {69, 2}, {67, 1}, {-1, 1},  // Bb
    };
    Voice lead{Wave::Square, 0, 0, 0.22, 0.005, 0.1, 0.35, -0.1, 0, 0.85};
    return Music(100, melody, {41, 48, 50, 46}, {false, false, true, false}, lead);
}

std::vector<std::int16_t> Effect(std::string_view name) {
    if (name == "button_press") {
        Mix m(0.09, false);
        m.Note(0, 0.05, {Wave::Sine, 880, 620, 0.5, 0.002, 0.03, 0.025, 0, 0, 0});
        m.Note(0, 0.006, {Wave::Noise, 1, 0, 0.15, 0.0005, 0.004, 0, 0, 0, 0.5});
        return m.Finish();
    }
    if (name == "truck_moving") {
        Mix m(0.8, false);
        m.Note(0, 0.62, {Wave::Square, 62, 78, 0.3, 0.12, 0.16, 0, 0, 0.6, 0.93});
        m.Note(0, 0.62, {Wave::Noise, 1, 0, 0.12, 0.12, 0.16, 0, 0, 0, 0.97});
        m.Note(0.05, 0.5, {Wave::Saw, 124, 150, 0.08, 0.1, 0.15, 0, 0, 0.4, 0.9});
        return m.Finish();
    }
    if (name == "earnings") {
        Mix m(0.4, false);
        m.Note(0, 0.06, {Wave::Triangle, Midi(83), 0, 0.4, 0.002, 0.05, 0.08, -0.1, 0, 0});
        m.Note(0.06, 0.2, {Wave::Triangle, Midi(88), 0, 0.45, 0.002, 0.1, 0.12, 0.1, 0, 0});
        m.Note(0.06, 0.2, {Wave::Sine, Midi(100), 0, 0.12, 0.002, 0.1, 0.06, 0.2, 0, 0});
        return m.Finish();
    }
    if (name == "lifter_horn") {
        Mix m(0.62, false);
        for (int n : {63, 67}) m.Note(0, 0.48, {Wave::Square, Midi(n), 0, 0.25, 0.03, 0.12, 0, n == 63 ? -0.2 : 0.2, 0.05, 0.8});
        return m.Finish();
    }
    if (name == "reward") {
        Mix m(0.75, false);
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i)
            m.Note(i * 0.09, 0.14, {Wave::Triangle, Midi(notes[i]), 0, 0.4, 0.003, 0.12, 0.2, (i - 1.5) * 0.15, 0, 0});
        m.Note(0.36, 0.22, {Wave::Sine, Midi(96), 0, 0.12, 0.003, 0.15, 0.08, 0.3, 0, 0});
        return m.Finish();
    }
    if (name == "unlock") {
        Mix m(0.5, false);
        m.Note(0, 0.01, {Wave::Noise, 1, 0, 0.3, 0.0005, 0.01, 0, 0, 0, 0.6});
        m.Note(0.03, 0.3, {Wave::Sine, 420, 1250, 0.45, 0.01, 0.12, 0, 0, 0, 0});
        m.Note(0.2, 0.15, {Wave::Triangle, Midi(91), 0, 0.2, 0.003, 0.12, 0.08, 0.2, 0, 0});
        return m.Finish();
    }
    if (name == "upgrade_complete") {
        Mix m(0.78, false);
        m.Note(0, 0.1, {Wave::Triangle, Midi(79), 0, 0.35, 0.004, 0.05, 0, -0.2, 0, 0});
        m.Note(0.11, 0.1, {Wave::Triangle, Midi(84), 0, 0.35, 0.004, 0.05, 0, 0, 0, 0});
        for (int n : {88, 91, 96}) m.Note(0.22, 0.34, {Wave::Triangle, Midi(n), 0, 0.25, 0.005, 0.18, 0, (n - 91) * 0.05, 0.1, 0});
        return m.Finish();
    }
    if (name == "food_machine") {
        Mix m(0.5, false);
        m.Note(0, 0.32, {Wave::Square, 150, 120, 0.2, 0.02, 0.08, 0, 0, 0.8, 0.9});
        m.Note(0, 0.32, {Wave::Noise, 1, 0, 0.14, 0.02, 0.08, 0, 0, 0, 0.9});
        m.Note(0.34, 0.04, {Wave::Sine, 110, 70, 0.5, 0.002, 0.08, 0.04, 0, 0, 0});
        return m.Finish();
    }
    if (name == "powerup_start") {
        Mix m(0.6, false);
        m.Note(0, 0.45, {Wave::Triangle, 300, 1500, 0.4, 0.01, 0.12, 0, 0, 0.3, 0});
        m.Note(0, 0.45, {Wave::Square, 150, 750, 0.08, 0.01, 0.12, 0, 0, 0.3, 0.8});
        return m.Finish();
    }
    if (name == "powerup_stop") {
        Mix m(0.5, false);
        m.Note(0, 0.38, {Wave::Triangle, 1200, 300, 0.4, 0.01, 0.1, 0, 0, 0.3, 0});
        m.Note(0, 0.38, {Wave::Square, 600, 150, 0.07, 0.01, 0.1, 0, 0, 0.3, 0.8});
        return m.Finish();
    }
    if (name == "chest_opening") {
        Mix m(0.75, false);
        m.Note(0, 0.25, {Wave::Saw, 180, 120, 0.15, 0.02, 0.05, 0, 0, 1.0, 0.9});
        const int notes[] = {84, 88, 91, 96};
        for (int i = 0; i < 4; ++i)
            m.Note(0.3 + i * 0.06, 0.1, {Wave::Sine, Midi(notes[i]), 0, 0.3, 0.002, 0.1, 0.12, (i - 1.5) * 0.2, 0, 0});
        return m.Finish();
    }
    if (name == "popup") {
        Mix m(0.16, false);
        m.Note(0, 0.1, {Wave::Sine, 480, 900, 0.5, 0.005, 0.05, 0, 0, 0, 0});
        return m.Finish();
    }
    return {};
}

}  // namespace

std::span<const std::string_view> ClipNames() { return kNames; }

std::optional<Clip> Synthesize(std::string_view name) {
    const auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) return std::nullopt;
    Clip c;
    c.name = *it;
    c.music = name == "gameplay_music" || name == "map_music";
    c.samples = name == "gameplay_music" ? GameplayMusic() : name == "map_music" ? MapMusic() : Effect(name);
    return c;
}

}  // namespace sdl::sound
