/*
 * Synthesizes the game's music and sound effects as 16-bit stereo samples, with no audio files.
 * Synthesize looks a name up in kClips and runs that clip's maker function. A maker creates a Mix
 * of fixed length, adds voices to it with Note, and returns Finish, which scales the sum and
 * converts it. The two music clips share Music, which lays melody, bass, chords and hats into a
 * wrapping buffer. Nothing is random between runs, so a name gives the same samples each time.
 */
#include "backends/sdl/sound_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sdl::sound {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Noise ignores the pitch fields of Voice; the other shapes are read from the running phase.
enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 and 57 gives 220.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Written with designated initialisers; a field left out keeps its value here.
struct Voice {
    // Designated initialisers must follow the order of these fields, so moving a field breaks the
    // voices written below.
    Wave wave = Wave::Sine;
    double freq = 440, freqEnd = 0;  // Hz (noise has none); freqEnd > 0: a glide over the note
    // A level relative to the other voices of the same clip, since Finish rescales the whole mix.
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
    // The length is rounded to whole frames. The buffers are sized from frames_, so that member
    // has to stay declared before them.
    Mix(double seconds, bool wrap)
        : frames_(static_cast<std::size_t>(std::lround(seconds * kSampleRate))), wrap_(wrap),
          l_(frames_, 0.0), r_(frames_, 0.0) {}

    // Adds one voice to the mix, sample by sample: pitch, then wave shape, softening, envelope and
    // panning. The length must be above zero when freqEnd is set, because the glide divides by it.
    // The sound lasts for the release time beyond the length.
    void Note(double start, double length, const Voice& v) {
        const auto first = static_cast<long>(std::lround(start * kSampleRate));
        const auto count = static_cast<long>(std::lround((length + v.release) * kSampleRate));
        double phase = 0, lp = 0;
        // Equal-power panning: the squares of the two gains sum to 1, so loudness holds as a voice
        // moves sideways. Centre gives about 0.707 on both sides. A pan outside -1 to 1 would take
        // the root of a negative number.
        const double gl = std::sqrt(0.5 * (1 - v.pan)), gr = std::sqrt(0.5 * (1 + v.pan));
        for (long i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The glide moves by equal ratios, which the ear hears as a steady slide. From 880 to
            // 620 Hz the halfway point is about 739, not 750. After the length the end pitch holds
            // through the release.
            double f = v.freqEnd > 0 ? v.freq * std::pow(v.freqEnd / v.freq, std::min(t / length, 1.0)) : v.freq;
            if (v.vibrato > 0) f *= std::pow(2.0, v.vibrato / 12.0 * std::sin(kTau * 6.0 * t));
            // The phase is summed step by step rather than computed from t, so a changing
            // frequency bends the wave without jumps. Keeping the fraction holds it in 0 to 1, as
            // the shapes below expect.
            phase += f / kSampleRate;
            phase -= std::floor(phase);
            double s = 0;
            switch (v.wave) {
                case Wave::Sine: s = std::sin(kTau * phase); break;
                // Kept to 0.8 because a square wave sounds louder than the others at the same
                // peak.
                case Wave::Square: s = phase < 0.5 ? 0.8 : -0.8; break;
                // Runs from 1 at phase 0 through 0 at a quarter to -1 at a half, then back up.
                case Wave::Triangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
                case Wave::Saw: s = 2 * phase - 1; break;
                case Wave::Noise: s = Noise(); break;
            }
            if (v.soften > 0) {
                // Each sample closes part of the gap to the raw wave: 0.85 closes 15 percent of
                // it, 0.97 just 3. Higher values sound duller and also quieter, so a heavily
                // softened voice may need a larger amp.
                lp += (s - lp) * (1 - v.soften);
                s = lp;
            }
            // Starts at zero, so a note begins without a click. The lower bound on the attack
            // avoids dividing by zero.
            double env = std::min(1.0, t / std::max(v.attack, 1e-4));
            // The decay counts from the start of the note, not from the end of the attack. With
            // 0.35 the level falls to about 37 percent after 0.35 s.
            if (v.decay > 0) env *= std::exp(-t / v.decay);
            // A straight fade that reaches zero at length + release, just where the loop ends.
            if (t > length) env *= std::max(0.0, 1 - (t - length) / std::max(v.release, 1e-4));
            Add(first + i, s * env * v.amp, gl, gr);
        }
    }

    std::vector<std::int16_t> Finish() {
        // The tiny starting value keeps the division below finite for a silent buffer, which comes
        // out as zeros. One peak serves both sides, so the panning survives the scaling.
        double peak = 1e-9;
        for (std::size_t i = 0; i < frames_; ++i) peak = std::max({peak, std::fabs(l_[i]), std::fabs(r_[i])});
        // Leave headroom: the mixer adds several of these on top of each other.
        const double gain = 0.7 / peak * 32767.0;
        // Interleaved left, right, so there are two values for each frame.
        std::vector<std::int16_t> out(frames_ * 2);
        for (std::size_t i = 0; i < frames_; ++i) {
            // The loudest sample lands near 22937, well inside the 16-bit range, so the cast
            // cannot overflow.
            out[i * 2] = static_cast<std::int16_t>(std::lround(l_[i] * gain));
            out[i * 2 + 1] = static_cast<std::int16_t>(std::lround(r_[i] * gain));
        }
        return out;
    }

private:
    double Noise() {
        // A linear congruential generator that relies on unsigned arithmetic wrapping at 32 bits.
        seed_ = seed_ * 1664525u + 1013904223u;
        // The top 24 bits divided by 2 to the 23rd give 0 to just under 2, and the subtraction
        // centres that on zero.
        return static_cast<double>(seed_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    void Add(long i, double s, double gl, double gr) {
        const long n = static_cast<long>(frames_);
        // In a loop, a sample 5 frames past the end is added to frame 5, so a tail sounds over the
        // beginning. The second modulo handles negative positions. Without wrapping, samples
        // outside the buffer are dropped.
        if (wrap_) i = ((i % n) + n) % n;
        if (i < 0 || i >= n) return;
        l_[static_cast<std::size_t>(i)] += s * gl;
        r_[static_cast<std::size_t>(i)] += s * gr;
    }

    std::size_t frames_;
    bool wrap_;
    std::vector<double> l_, r_;
    // A fixed seed for each Mix, so a clip's noise does not depend on which clips were made before
    // it.
    std::uint32_t seed_ = 12345;
};

struct Step {
    int note;   // MIDI, -1: rest
    int length; // eighths
};

// A loop of four bars: lead melody (the lead voice at each note's pitch), bass and chords on every
// beat's root, light off-beat hats.
std::vector<std::int16_t> Music(double bpm, const std::vector<Step>& melody, const std::array<int, 4>& roots,
                                const std::array<bool, 4>& minor, const Voice& leadVoice) {
    // At 120 beats a minute a beat is 0.5 s, a bar 2 s and the loop 8 s. The melody should add up
    // to 32 eighths: a shorter one leaves silence at the end, and a longer one wraps round onto
    // the first bar.
    const double beat = 60.0 / bpm, eighth = beat / 2, bar = beat * 4;
    Mix m(bar * 4, true);
    double t = 0;
    for (const Step& s : melody) {
        if (s.note >= 0) {
            Voice v = leadVoice;
            v.freq = Midi(s.note);
            // Notes fill 90 percent of their slot, and the release covers the join to the next
            // one.
            m.Note(t, eighth * s.length * 0.9, v);
        }
        // Advances for rests too; a rest is nothing but this step in time.
        t += eighth * s.length;
    }
    for (int b = 0; b < 4; ++b) {
        const int root = roots[static_cast<std::size_t>(b)];
        // Three semitones above the root make a minor chord, four a major one.
        const int third = minor[static_cast<std::size_t>(b)] ? 3 : 4;
        // Root, fifth, octave, fifth, one for each beat of the bar.
        const std::array<int, 4> bass = {root, root + 7, root + 12, root + 7};
        for (int q = 0; q < 4; ++q) {
            Voice v{.wave = Wave::Triangle, .freq = Midi(bass[static_cast<std::size_t>(q)]),
                    .amp = 0.34, .attack = 0.004, .release = 0.06, .decay = 0.35, .pan = -0.2};
            m.Note(b * bar + q * beat, beat * 0.7, v);
        }
        // The triad two octaves above the bass root, held for most of the bar: root 48 in major
        // gives 72, 76 and 79. The fifth is 24 + 7 = 31.
        for (int n : {root + 24, root + 24 + third, root + 31}) {
            Voice pad{.wave = Wave::Sine, .freq = Midi(n),
                      .amp = 0.06, .attack = 0.08, .release = 0.3, .pan = 0.25};
            // At 120 beats a minute this is 1.7 s plus 0.3 s of release, so the chord dies away
            // just as the next bar begins.
            m.Note(b * bar, bar * 0.85, pad);
        }
        // Odd eighths fall between the beats, where the bass does not strike.
        for (int e = 1; e < 8; e += 2) {
            Voice hat{.wave = Wave::Noise, .amp = 0.05, .attack = 0.001, .release = 0.01, .decay = 0.025,
                      .pan = 0.3, .soften = 0.3};
            m.Note(b * bar + e * eighth, 0.03, hat);
        }
    }
    return m.Finish();
}

// Each melody row is one bar of 8 eighths and matches the root and the minor flag at the same
// position, so a changed row needs its chord checked as well.
std::vector<std::int16_t> GameplayMusic() {
    const std::vector<Step> melody = {
        {76, 2}, {79, 1}, {84, 1}, {79, 2}, {76, 1}, {74, 1},  // C
        {74, 1}, {79, 1}, {83, 2}, {79, 1}, {74, 1}, {71, 2},  // G
        {72, 1}, {76, 1}, {81, 2}, {84, 1}, {83, 1}, {81, 1}, {79, 1},  // Am
        {81, 1}, {79, 1}, {77, 1}, {76, 1}, {74, 2}, {-1, 2},  // F
    };
    Voice lead{.wave = Wave::Triangle, .attack = 0.01, .release = 0.08, .pan = 0.15, .vibrato = 0.12};
    return Music(120, melody, {48, 43, 45, 41}, {false, false, true, false}, lead);
}

// Slower than the gameplay loop: at 100 beats a minute it lasts 9.6 s. The heavy softening rounds
// off the square lead, and the decay makes it sound plucked.
std::vector<std::int16_t> MapMusic() {
    const std::vector<Step> melody = {
        {69, 1}, {72, 1}, {77, 2}, {72, 1}, {69, 1}, {72, 2},  // F
        {67, 1}, {72, 1}, {76, 2}, {79, 1}, {76, 1}, {72, 2},  // C
        {77, 2}, {76, 1}, {74, 1}, {69, 2}, {74, 1}, {77, 1},  // Dm
        {74, 1}, {72, 1}, {70, 2}, {69, 2}, {67, 1}, {-1, 1},  // Bb
    };
    Voice lead{.wave = Wave::Square, .amp = 0.22, .release = 0.1, .decay = 0.35, .pan = -0.1, .soften = 0.85};
    return Music(100, melody, {41, 48, 50, 46}, {false, false, true, false}, lead);
}

// A short falling blip with a burst of noise for the click. Like the other effects, its buffer
// slightly outlasts the last release (0.08 s in 0.09), as a longer note would be cut off at the
// end.
std::vector<std::int16_t> ButtonPress() {
    Mix m(0.09, false);
    m.Note(0, 0.05, {.wave = Wave::Sine, .freq = 880, .freqEnd = 620,
                     .amp = 0.5, .attack = 0.002, .release = 0.03, .decay = 0.025});
    m.Note(0, 0.006, {.wave = Wave::Noise, .amp = 0.15, .attack = 0.0005, .release = 0.004, .soften = 0.5});
    return m.Finish();
}

// A low rising square as the engine, dull noise beneath it, and a saw about an octave higher that
// enters 0.05 s later.
std::vector<std::int16_t> TruckMoving() {
    Mix m(0.8, false);
    m.Note(0, 0.62, {.wave = Wave::Square, .freq = 62, .freqEnd = 78,
                     .attack = 0.12, .release = 0.16, .vibrato = 0.6, .soften = 0.93});
    m.Note(0, 0.62, {.wave = Wave::Noise, .amp = 0.12, .attack = 0.12, .release = 0.16, .soften = 0.97});
    m.Note(0.05, 0.5, {.wave = Wave::Saw, .freq = 124, .freqEnd = 150,
                       .amp = 0.08, .attack = 0.1, .release = 0.15, .vibrato = 0.4, .soften = 0.9});
    return m.Finish();
}

// Two rising notes, the second joined by a faint sine an octave above it (100 against 88).
std::vector<std::int16_t> Earnings() {
    Mix m(0.4, false);
    m.Note(0, 0.06, {.wave = Wave::Triangle, .freq = Midi(83),
                     .amp = 0.4, .attack = 0.002, .decay = 0.08, .pan = -0.1});
    m.Note(0.06, 0.2, {.wave = Wave::Triangle, .freq = Midi(88),
                       .amp = 0.45, .attack = 0.002, .release = 0.1, .decay = 0.12, .pan = 0.1});
    m.Note(0.06, 0.2, {.wave = Wave::Sine, .freq = Midi(100),
                       .amp = 0.12, .attack = 0.002, .release = 0.1, .decay = 0.06, .pan = 0.2});
    return m.Finish();
}

std::vector<std::int16_t> LifterHorn() {
    Mix m(0.62, false);
    // Two notes a major third apart, one on each side.
    for (int n : {63, 67}) {
        m.Note(0, 0.48, {.wave = Wave::Square, .freq = Midi(n), .amp = 0.25, .attack = 0.03, .release = 0.12,
                         .pan = n == 63 ? -0.2 : 0.2, .vibrato = 0.05, .soften = 0.8});
    }
    return m.Finish();
}

std::vector<std::int16_t> Reward() {
    Mix m(0.75, false);
    const int notes[] = {72, 76, 79, 84};
    // Four notes of a C major chord climb 0.09 s apart while panning from -0.225 to 0.225. The
    // high sine after them comes in at 0.36, where a fifth step would fall.
    for (int i = 0; i < 4; ++i)
        m.Note(i * 0.09, 0.14, {.wave = Wave::Triangle, .freq = Midi(notes[i]),
                                .amp = 0.4, .attack = 0.003, .release = 0.12, .decay = 0.2,
                                .pan = (i - 1.5) * 0.15});
    m.Note(0.36, 0.22, {.wave = Wave::Sine, .freq = Midi(96),
                        .amp = 0.12, .attack = 0.003, .release = 0.15, .decay = 0.08, .pan = 0.3});
    return m.Finish();
}

// A noise click, then an upward sweep, with a bell-like note entering before the sweep ends.
std::vector<std::int16_t> Unlock() {
    Mix m(0.5, false);
    m.Note(0, 0.01, {.wave = Wave::Noise, .attack = 0.0005, .release = 0.01, .soften = 0.6});
    m.Note(0.03, 0.3, {.wave = Wave::Sine, .freq = 420, .freqEnd = 1250,
                       .amp = 0.45, .attack = 0.01, .release = 0.12});
    m.Note(0.2, 0.15, {.wave = Wave::Triangle, .freq = Midi(91),
                       .amp = 0.2, .attack = 0.003, .release = 0.12, .decay = 0.08, .pan = 0.2});
    return m.Finish();
}

std::vector<std::int16_t> UpgradeComplete() {
    Mix m(0.78, false);
    m.Note(0, 0.1, {.wave = Wave::Triangle, .freq = Midi(79), .amp = 0.35, .attack = 0.004, .pan = -0.2});
    m.Note(0.11, 0.1, {.wave = Wave::Triangle, .freq = Midi(84), .amp = 0.35, .attack = 0.004});
    // Two single notes lead into this held chord, whose pan follows pitch: -0.15, 0 and 0.25.
    for (int n : {88, 91, 96}) {
        m.Note(0.22, 0.34, {.wave = Wave::Triangle, .freq = Midi(n), .amp = 0.25, .release = 0.18,
                            .pan = (n - 91) * 0.05, .vibrato = 0.1});
    }
    return m.Finish();
}

// A wobbling hum with noise for 0.32 s, then a low thump at 0.34 once both have begun to fade.
std::vector<std::int16_t> FoodMachine() {
    Mix m(0.5, false);
    m.Note(0, 0.32, {.wave = Wave::Square, .freq = 150, .freqEnd = 120,
                     .amp = 0.2, .attack = 0.02, .release = 0.08, .vibrato = 0.8, .soften = 0.9});
    m.Note(0, 0.32, {.wave = Wave::Noise, .amp = 0.14, .attack = 0.02, .release = 0.08, .soften = 0.9});
    m.Note(0.34, 0.04, {.wave = Wave::Sine, .freq = 110, .freqEnd = 70,
                        .amp = 0.5, .attack = 0.002, .release = 0.08, .decay = 0.04});
    return m.Finish();
}

// Both voices rise by a factor of five over the same time, so the square stays exactly an octave
// below the triangle throughout.
std::vector<std::int16_t> PowerupStart() {
    Mix m(0.6, false);
    m.Note(0, 0.45, {.wave = Wave::Triangle, .freq = 300, .freqEnd = 1500,
                     .amp = 0.4, .attack = 0.01, .release = 0.12, .vibrato = 0.3});
    m.Note(0, 0.45, {.wave = Wave::Square, .freq = 150, .freqEnd = 750,
                     .amp = 0.08, .attack = 0.01, .release = 0.12, .vibrato = 0.3, .soften = 0.8});
    return m.Finish();
}

// The counterpart of PowerupStart: the same pair an octave apart, falling to a quarter of its
// starting pitch.
std::vector<std::int16_t> PowerupStop() {
    Mix m(0.5, false);
    m.Note(0, 0.38, {.wave = Wave::Triangle, .freq = 1200, .freqEnd = 300,
                     .amp = 0.4, .attack = 0.01, .release = 0.1, .vibrato = 0.3});
    m.Note(0, 0.38, {.wave = Wave::Square, .freq = 600, .freqEnd = 150,
                     .amp = 0.07, .attack = 0.01, .release = 0.1, .vibrato = 0.3, .soften = 0.8});
    return m.Finish();
}

// A creaking saw drops first; four quick chimes start at 0.3, just as its release ends.
std::vector<std::int16_t> ChestOpening() {
    Mix m(0.75, false);
    m.Note(0, 0.25, {.wave = Wave::Saw, .freq = 180, .freqEnd = 120,
                     .amp = 0.15, .attack = 0.02, .vibrato = 1.0, .soften = 0.9});
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        m.Note(0.3 + i * 0.06, 0.1, {.wave = Wave::Sine, .freq = Midi(notes[i]),
                                     .attack = 0.002, .release = 0.1, .decay = 0.12, .pan = (i - 1.5) * 0.2});
    return m.Finish();
}

std::vector<std::int16_t> Popup() {
    Mix m(0.16, false);
    m.Note(0, 0.1, {.wave = Wave::Sine, .freq = 480, .freqEnd = 900, .amp = 0.5});
    return m.Finish();
}

// The maker is a plain function pointer, which lets the table be built at compile time. A new clip
// needs a maker and one row in kClips.
struct ClipMaker {
    std::string_view name;
    bool music;
    std::vector<std::int16_t> (*make)();
};

// Every clip the game plays, by the name its audio sources use; also the list of names.
constexpr std::array kClips = {
    ClipMaker{"gameplay_music", true, GameplayMusic},
    ClipMaker{"map_music", true, MapMusic},
    ClipMaker{"button_press", false, ButtonPress},
    ClipMaker{"truck_moving", false, TruckMoving},
    ClipMaker{"earnings", false, Earnings},
    ClipMaker{"lifter_horn", false, LifterHorn},
    ClipMaker{"reward", false, Reward},
    ClipMaker{"unlock", false, Unlock},
    ClipMaker{"upgrade_complete", false, UpgradeComplete},
    ClipMaker{"food_machine", false, FoodMachine},
    ClipMaker{"powerup_start", false, PowerupStart},
    ClipMaker{"powerup_stop", false, PowerupStop},
    ClipMaker{"chest_opening", false, ChestOpening},
    ClipMaker{"popup", false, Popup},
};

// Copied from kClips at compile time, so the list of names cannot drift from the table. Its static
// storage keeps the span from ClipNames valid.
constexpr auto kNames = [] {
    std::array<std::string_view, kClips.size()> names{};
    for (std::size_t i = 0; i < kClips.size(); ++i) names[i] = kClips[i].name;
    return names;
}();

}  // namespace

std::span<const std::string_view> ClipNames() { return kNames; }

// The name must match exactly; an unknown one gives no clip. The samples are computed anew on each
// call, so a caller that plays a clip often should keep the result.
std::optional<Clip> Synthesize(std::string_view name) {
    const auto it = std::ranges::find(kClips, name, &ClipMaker::name);
    if (it == kClips.end()) return std::nullopt;
    return Clip{.name = it->name, .music = it->music, .samples = it->make()};
}

}  // namespace sdl::sound
