#pragma once
// The services a headless test scene runs on: a fresh temporary data folder, a fake clock that
// the runner advances with the frames, seeded random numbers, an in-memory log and preferences.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/clock.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace bwtest {

struct RigServices {
    engine::testing_support::TempDir dir;
    engine::DataFolder data{dir.path()};
    engine::FakeClock clock{engine::DateTime::FromTicks(638'400'000'000'000'000, engine::DateTimeKind::Utc), 60};
    engine::SeededRandom random;
    engine::MemoryLog log;
    engine::MemoryPreferences prefs;

    explicit RigServices(std::uint64_t seed) : random(seed) {}

    engine::Services Services() {
        engine::Services s;
        s.log = &log;
        s.clock = &clock;
        s.random = &random;
        s.prefs = &prefs;
        s.data = &data;
        return s;
    }
    // How many log lines hold `fragment`.
    std::size_t LogLines(std::string_view fragment) const {
        std::size_t n = 0;
        for (const auto& e : log.Entries()) n += e.line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace bwtest
