/*
 * Two sinks for log lines: one prints each to standard error, the other stores copies that can be
 * searched.
 */
#include "engine/platform/log.hpp"

#include <cstdio>

namespace engine {

void StderrLog::Write(LogLevel level, std::string_view line) {
    const char* mark = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The view need not end in a zero byte, so its length goes in as the precision.
    std::fprintf(stderr, "%s%.*s\n", mark, static_cast<int>(line.size()), line.data());
}

void MemoryLog::Write(LogLevel level, std::string_view line) {
    entries_.push_back({level, std::string(line)});
}

bool MemoryLog::Contains(std::string_view fragment) const {
    for (const auto& e : entries_) {
        if (e.line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
