#pragma once
// The analytics sink: one line per event, "2024-01-05 10:00:07 FieldUnlock" (local wall time
// to the second, the event's name, then any values as key=value), kept on this machine. Nothing
// that names the player or the machine is ever part of a line: the time, the name and the
// values are all there is, and names and values are cut to a safe alphabet (letters, digits
// and "_-.:"; anything else becomes '_') so a line can never be split or forged.
//
// The file sink appends to one file and caps it: past the limit the oldest half of its lines is
// dropped before the next line goes in.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DateTime;

struct AnalyticsValue {
    std::string_view key;
    std::string_view value;
};

// The line for one event, without the line break.
std::string AnalyticsLine(const DateTime& local, std::string_view name, std::span<const AnalyticsValue> values = {});

class Analytics {
public:
    virtual ~Analytics() = default;
    // Stamped with the installed clock's local time (the zero date-time without one).
    void LogEvent(std::string_view name, std::span<const AnalyticsValue> values = {});

protected:
    virtual void Append(const std::string& line) = 0;
};

class FileAnalytics final : public Analytics {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

    explicit FileAnalytics(std::filesystem::path file, std::size_t maxBytes = kMaxBytes);
    const std::filesystem::path& file() const { return file_; }

protected:
    void Append(const std::string& line) override;

private:
    void DropOldestHalf();

    std::filesystem::path file_;
    std::size_t maxBytes_;
    bool warned_ = false;  // one warning per sink when the file cannot be written
};

// Keeps every line; tests read them back.
class MemoryAnalytics final : public Analytics {
public:
    const std::vector<std::string>& Lines() const { return lines_; }
    // Events of that name, whatever their values.
    int Count(std::string_view name) const;
    void Clear() { lines_.clear(); }

protected:
    void Append(const std::string& line) override { lines_.push_back(line); }

private:
    std::vector<std::string> lines_;
};

}  // namespace engine
