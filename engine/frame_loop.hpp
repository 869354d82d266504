#pragma once
// The fixed-rate frame loop both back ends drive: it owns a World and runs fixed 60 Hz logic
// frames; each frame first moves the fake wall clock (when there is one) on by the frame's real
// duration, 1/60 s. Run as fast as asked it is the headless back end (hours of play take
// seconds and every run repeats exactly); the window paces the same frames to real time.
//
// Services: by default the loop installs its own test-friendly set for its lifetime (a
// FakeClock, a SeededRandom, a MemoryLog, a RecordingApp, in-memory preferences, a FakeWebLoader
// with nothing scripted, a MemoryAnalytics and a SilentAudio). After every logic frame the
// installed audio output is synced to the world. A caller
// may hand over its own set instead; then the loop drives the FakeClock it is given (if any).
// Either way the input is the loop's own keyboard, the one whose keys it ends after each frame.
// The previous set is restored afterwards.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/platform/app.hpp"
#include "engine/platform/audio_output.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/world.hpp"

namespace engine {

class FakeWebLoader;
class MemoryAnalytics;

struct FrameLoopOptions {
    std::uint64_t seed = 1;
    DateTime startUtc = DateTime::FromTicks(kFixedStartTicks, DateTimeKind::Utc);
    int localOffsetMinutes = 0;
    bool logToStderr = false;  // otherwise lines are kept in memory (memoryLog())
};

class FrameLoop {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;

    explicit FrameLoop(const FrameLoopOptions& options = {});
    // Uses the caller's services but for the input; `clock`, when given, moves with the frames.
    FrameLoop(const Services& services, FakeClock* clock);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    World& world() { return world_; }

    // Requests the scene and builds it now (outside any frame).
    bool LoadScene(std::string_view name);
    void RunFrames(std::uint64_t frames);
    // Whole frames covering `realSeconds` of real time (rounded to the nearest frame).
    void RunSeconds(double realSeconds);
    // Runs frames until `done` holds or `maxFrames` have run; true if it held.
    template <class Pred>
    bool RunUntil(Pred done, std::uint64_t maxFrames) {
        for (std::uint64_t i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    // Goes down for the next frame only (a window passes its key presses on here).
    void PressKey(Key key) { keyboard_.Press(key); }

    // The application goes to the background and back. While paused, `pausedSeconds` of wall
    // time pass on the fake clock with no frames.
    void Pause(double pausedSeconds = 0.0);
    void Resume();
    // Quit hooks, then every object is destroyed with its removal hooks.
    void Quit();
    bool QuitRequested() const;

    // The loop's own services (absent when the caller supplied them).
    FakeClock* clock() { return clock_; }
    MemoryLog* memoryLog() { return ownedLog_.get(); }
    SeededRandom* random() { return ownedRandom_.get(); }
    RecordingApp* app() { return ownedApp_.get(); }
    MemoryPreferences* preferences() { return ownedPrefs_.get(); }
    FakeWebLoader* webLoader() { return ownedWeb_.get(); }
    MemoryAnalytics* analytics() { return ownedAnalytics_.get(); }
    SilentAudio* audio() { return ownedAudio_.get(); }

private:
    std::unique_ptr<MemoryLog> ownedLog_;
    std::unique_ptr<StderrLog> ownedStderr_;
    std::unique_ptr<FakeClock> ownedClock_;
    std::unique_ptr<SeededRandom> ownedRandom_;
    std::unique_ptr<RecordingApp> ownedApp_;
    std::unique_ptr<MemoryPreferences> ownedPrefs_;
    std::unique_ptr<FakeWebLoader> ownedWeb_;
    std::unique_ptr<MemoryAnalytics> ownedAnalytics_;
    std::unique_ptr<SilentAudio> ownedAudio_;
    KeyboardState keyboard_;
    FakeClock* clock_ = nullptr;
    std::uint64_t clockFrames_ = 0;
    std::optional<ScopedServices> scope_;
    World world_;  // after the services: it goes first, while they are still installed
    bool quit_ = false;
};

}  // namespace engine
