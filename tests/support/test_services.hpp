#pragma once
// The platform services a headless game test runs on: a fresh data folder, a fake wall clock
// (local time = UTC + the given offset), seeded random numbers, a log kept in memory and
// in-memory preferences. They outlive the worlds built on them, so a restart keeps the files
// and the clock. The game's process-wide switches (the developer override, a reset under way)
// start off and are switched off again afterwards.
#include <algorithm>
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
#include "game/core/save/save_data.hpp"
#include "game/shell/ui_handler.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace bwtest {

struct TestServices {
    engine::testing_support::TempDir dir;
    engine::DataFolder data{dir.path()};
    engine::FakeClock clock;
    engine::SeededRandom random;
    engine::MemoryLog log;
    engine::MemoryPreferences prefs;

    explicit TestServices(int localOffsetMinutes = 0, std::uint64_t seed = 7)
        : clock(engine::DateTime::FromTicks(engine::kFixedStartTicks, engine::DateTimeKind::Utc), localOffsetMinutes),
          random(seed) {
        brindlewick::UIHandler::DeveloperOverride = false;
        brindlewick::SaveData::isReseting = false;
    }
    ~TestServices() { brindlewick::UIHandler::DeveloperOverride = false; }
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    engine::Services Services() {
        return engine::Services{&log, &clock, &random, nullptr, nullptr, &data, &prefs};
    }
    // How many log lines hold `fragment`.
    std::size_t LogLines(std::string_view fragment) const {
        const auto& lines = log.Entries();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [fragment](const auto& e) {
            return e.line.find(fragment) != std::string::npos;
        }));
    }
};

}  // namespace bwtest
