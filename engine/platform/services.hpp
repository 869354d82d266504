#pragma once
// One place that says which platform services the game talks to. A back end (or a test)
// installs real or fake implementations; game code reaches them through these accessors, the
// way the engine's static calls would be reached. Nothing here owns the services.
#include "engine/platform/log.hpp"

namespace engine {

class WallClock;
class Random;
class Input;
class AppServices;
class DataFolder;
class Preferences;
class WebLoader;
class Analytics;
class AudioOutput;
class ScreenCapture;

struct Services {
    Log* log = nullptr;
    WallClock* clock = nullptr;
    Random* random = nullptr;
    Input* input = nullptr;
    AppServices* app = nullptr;
    DataFolder* data = nullptr;
    Preferences* prefs = nullptr;
    WebLoader* web = nullptr;           // absent: every fetch fails at once
    Analytics* analytics = nullptr;     // absent: events are dropped
    AudioOutput* audio = nullptr;       // absent: nothing is heard
    ScreenCapture* capture = nullptr;   // absent: no screenshots
};

// The installed services. Every pointer but web, analytics, audio and capture is non-null after a back end
// starts; a null log falls back to standard error so early start-up messages are never lost.
Services& services();
Log& log();

// Installs a set for the lifetime of the guard and restores the previous set after (tests).
class ScopedServices {
public:
    explicit ScopedServices(const Services& s);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services saved_;
};

}  // namespace engine
