#pragma once
// The game's text log: plain lines at three levels, as the engine's console would show them.
// Everything writes through engine::log() (services.hpp): the program installs a StderrLog,
// tests a MemoryLog they read back. Writing a line is never a failure the caller handles.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Warning, Error };

class Log {
public:
    virtual ~Log() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;

    void Message(std::string_view line) { Write(LogLevel::Message, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }
};

// Writes to standard error, one line per entry, warnings and errors marked.
class StderrLog final : public Log {
public:
    void Write(LogLevel level, std::string_view line) override;
};

// Keeps every line; tests read them back.
class MemoryLog final : public Log {
public:
    struct Entry {
        LogLevel level;
        std::string line;
    };
    void Write(LogLevel level, std::string_view line) override;
    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
