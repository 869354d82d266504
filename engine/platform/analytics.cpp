/*
 * Builds one cleaned line of text per event and hands it to a sink. LogEvent stamps and formats
 * the event, then calls the Append that the sink overrides: one sink adds the line to a capped
 * file, the other keeps it in memory. Cleaning happens during formatting, so Append receives a
 * single line whose fields split at spaces.
 */
#include "engine/platform/analytics.hpp"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/platform/clock.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/services.hpp"

namespace engine {

namespace {

constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxValueLength = 64;

// Replaces unsafe bytes one for one after cutting s to max bytes. An empty string still yields
// '_', so a field is never blank and later fields keep their position.
void AppendSafe(std::string& out, std::string_view s, std::size_t max) {
    if (s.empty()) {
        out += '_';
        return;
    }
    for (char c : s.substr(0, max)) {
        const bool safe = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
        out += safe ? c : '_';
    }
}

}  // namespace

std::string AnalyticsLine(const DateTime& local, std::string_view name, std::span<const AnalyticsValue> values) {
    const CalendarFields f = local.Fields();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    std::string line = stamp;
    line += ' ';
    AppendSafe(line, name, kMaxNameLength);
    for (const AnalyticsValue& v : values) {
        line += ' ';
        AppendSafe(line, v.key, kMaxNameLength);
        line += '=';
        AppendSafe(line, v.value, kMaxValueLength);
    }
    return line;
}

void Analytics::LogEvent(std::string_view name, std::span<const AnalyticsValue> values) {
    const WallClock* clock = services().clock;
    Append(AnalyticsLine(clock ? clock->NowLocal() : DateTime(), name, values));
}

FileAnalytics::FileAnalytics(std::filesystem::path file, std::size_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

void FileAnalytics::Append(const std::string& line) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file_, ec);
    // The extra 1 is the line break: with a cap of 100, a 90-byte file takes a 9-byte line as it
    // is, but a 10-byte one forces a cut first. If the size cannot be read, as before the file
    // exists, no cut is made.
    if (!ec && size + line.size() + 1 > maxBytes_) DropOldestHalf();
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out && !warned_) {
        warned_ = true;
        log().Warning("Analytics: cannot write " + file_.string() + "; events are not kept");
    }
}

void FileAnalytics::DropOldestHalf() {
    // Read a little past the cap: the file may have grown by hand, and is cut to size here.
    Result<std::string> text = files::ReadFile(file_, maxBytes_ * 2);
    std::string kept;
    if (text) {
        const std::string& all = *text;
        // Cutting just after the first line break at or past the middle keeps whole lines only;
        // with no such break nothing is kept.
        std::size_t cut = all.find('\n', all.size() / 2);
        cut = cut == std::string::npos ? all.size() : cut + 1;
        kept = all.substr(cut);
        // A newer half that is still too large (a huge hand-made line) goes as well.
        if (kept.size() > maxBytes_ / 2) kept.clear();
    }
    if (Status written = files::WriteFileAtomic(file_, kept, files::Durability::Rename); !written && !warned_) {
        warned_ = true;
        log().Warning("Analytics: cannot shorten " + file_.string() + ": " + written.error());
    }
}

int MemoryAnalytics::Count(std::string_view name) const {
    int n = 0;
    for (const std::string& line : lines_) {
        // "date time name ..."
        const std::size_t a = line.find(' ');
        const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (b == std::string::npos) continue;
        const std::size_t end = line.find(' ', b + 1);
        // The name is compared in its stored form, so a search for "a b" does not match an event
        // stored as "a_b".
        if (std::string_view(line).substr(b + 1, end == std::string::npos ? end : end - b - 1) == name) ++n;
    }
    return n;
}

}  // namespace engine
