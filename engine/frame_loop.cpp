/*
 * Steps the world at a fixed rate and installs the services it runs on. Each pass moves the fake
 * clock, runs the world's frame, syncs the audio and only then ends the keyboard's frame, so a key
 * pressed between frames is seen by the next one.
 */
#include "engine/frame_loop.hpp"

#include <cmath>

#include "engine/platform/analytics.hpp"
#include "engine/platform/web_loader.hpp"

namespace engine {

FrameLoop::FrameLoop(const FrameLoopOptions& options)
    : ownedClock_(std::make_unique<FakeClock>(options.startUtc, options.localOffsetMinutes)),
      ownedRandom_(std::make_unique<SeededRandom>(options.seed)),
      ownedApp_(std::make_unique<RecordingApp>()),
      ownedPrefs_(std::make_unique<MemoryPreferences>()),
      ownedWeb_(std::make_unique<FakeWebLoader>()),
      ownedAnalytics_(std::make_unique<MemoryAnalytics>()),
      ownedAudio_(std::make_unique<SilentAudio>()) {
    Services s;
    if (options.logToStderr) {
        ownedStderr_ = std::make_unique<StderrLog>();
        s.log = ownedStderr_.get();
    } else {
        ownedLog_ = std::make_unique<MemoryLog>();
        s.log = ownedLog_.get();
    }
    clock_ = ownedClock_.get();
    s.clock = clock_;
    s.random = ownedRandom_.get();
    s.input = &keyboard_;
    s.app = ownedApp_.get();
    s.prefs = ownedPrefs_.get();
    s.web = ownedWeb_.get();
    s.analytics = ownedAnalytics_.get();
    s.audio = ownedAudio_.get();
    // scope_ is still empty here, so services() gives the set that was installed before this loop.
    s.data = services().data;  // no files unless the caller set a data folder up
    scope_.emplace(s);
}

FrameLoop::FrameLoop(const Services& given, FakeClock* clock) : clock_(clock) {
    Services s = given;
    s.input = &keyboard_;
    scope_.emplace(s);
}

FrameLoop::~FrameLoop() = default;

bool FrameLoop::LoadScene(std::string_view name) {
    if (!world_.LoadScene(name)) return false;
    world_.ProcessPending();
    return true;
}

void FrameLoop::RunFrames(std::uint64_t frames) {
    // Only Quit stops the frames; a request made through the app service shows in QuitRequested
    // but does not end this loop.
    for (std::uint64_t i = 0; i < frames && !quit_; ++i) {
        if (clock_) {
            // Whole ticks per frame, alternating 166666 and 166667 so that 60 frames are
            // exactly one second: rounding each 1/60 s on its own drifts 7 ms an hour.
            const auto ticksAt = [](std::uint64_t f) {
                return static_cast<std::int64_t>(f * static_cast<std::uint64_t>(TimeSpan::kTicksPerSecond) / kFramesPerSecond);
            };
            // Subtracting two rounded-down totals carries the remainder along: totals of 0,
            // 166666, 333333 and 500000 ticks give steps of 166666, 166667 and 166667.
            const std::int64_t step = ticksAt(clockFrames_ + 1) - ticksAt(clockFrames_);
            // Counted across calls, so sixty calls of RunFrames(1) move the clock exactly as far
            // as one RunFrames(60).
            ++clockFrames_;
            clock_->Advance(static_cast<double>(step) / static_cast<double>(TimeSpan::kTicksPerSecond));
        }
        world_.Frame(kFrameSeconds);
        if (AudioOutput* audio = services().audio) audio->Sync(world_);
        keyboard_.EndFrame();
    }
}

void FrameLoop::RunSeconds(double realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds <= 0.0) return;
    // A span below half a frame runs nothing: 0.008 s is 0.48 of a frame and gives 0, while 0.01 s
    // is 0.6 and gives 1.
    RunFrames(static_cast<std::uint64_t>(std::llround(realSeconds * kFramesPerSecond)));
}

void FrameLoop::Pause(double pausedSeconds) {
    world_.SendApplicationPause(true);
    // The clock moves after the pause hooks, so they read the time before the gap and the resume
    // hooks read the time after it.
    if (clock_ && std::isfinite(pausedSeconds) && pausedSeconds > 0.0) clock_->Advance(pausedSeconds);
}

void FrameLoop::Resume() { world_.SendApplicationPause(false); }

void FrameLoop::Quit() {
    if (quit_) return;
    // Set before the hooks run, so a hook that calls Quit again returns at once and the shutdown
    // is not repeated.
    quit_ = true;
    world_.SendApplicationQuit();
    world_.Shutdown();
}

bool FrameLoop::QuitRequested() const {
    const AppServices* app = services().app;
    return quit_ || (app && app->QuitRequested());
}

}  // namespace engine
