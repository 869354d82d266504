/*
 * Keeps integer preferences in a sorted map, either in memory alone or mirrored to a text file.
 * The file store loads once, in its constructor, and then answers reads from the map. A change
 * goes into the map first, then the whole file is rewritten from it. When that write fails, dirty_
 * stays set and the next SetInt or Save tries again. Format and Parse describe the same layout
 * from both sides, so they must change together.
 */
#include "engine/platform/preferences.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"

namespace engine {
namespace {

constexpr std::string_view kHeader = "brindlewick-preferences 1";
constexpr std::size_t kMaxKeyBytes = 256;

// Decimal int32, nothing else: optional '-', no '+', no spaces, no leading zeros, no "-0".
bool ParseInt(std::string_view s, int& out) {
    const bool negative = !s.empty() && s.front() == '-';
    const std::string_view digits = negative ? s.substr(1) : s;
    // Ten digits are enough for 2147483647. A value such as 9999999999 still passes here and is
    // refused by the range test below.
    if (digits.empty() || digits.size() > 10) return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    if (digits.size() > 1 && digits.front() == '0') return false;
    if (negative && digits == "0") return false;
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

void WarnBadKey(std::string_view key) {
    // Only the length is logged, so control characters or a huge key never reach the log.
    log().Warning("Preference key refused (empty, too long or with control characters), length " +
                  std::to_string(key.size()));
}

}  // namespace

bool IsValidPreferenceKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    return std::none_of(key.begin(), key.end(), [](char c) {
        // A tab or newline in a key would break the line format, and both lie below 0x20. Without
        // the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed and count as
        // a control character.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// --- in memory ----------------------------------------------------------------------------

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
    if (!IsValidPreferenceKey(key)) return WarnBadKey(key);
    values_.insert_or_assign(std::string(key), value);
}

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// --- in a file ----------------------------------------------------------------------------

std::string FilePreferences::Format(const ValueMap& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        out += key;
        out += '\t';
        out += std::to_string(value);
        out += '\n';
    }
    return out;
}

Result<FilePreferences::ValueMap> FilePreferences::Parse(std::string_view text) {
    ValueMap out;
    std::size_t lineNo = 0;
    bool first = true;
    while (!text.empty()) {
        ++lineNo;
        const std::size_t nl = text.find('\n');
        // Format ends every line with a newline, so a last line without one may have lost its end:
        // a stored 10 could read as 1.
        if (nl == std::string_view::npos) {
            return Error{"line " + std::to_string(lineNo) + " is cut short"};
        }
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        if (first) {
            if (line != kHeader) {
                return Error{"the first line is not the preferences header"};
            }
            first = false;
            continue;
        }
        // The split is at the first tab. A second one lands in the number part, as in "1<TAB>2",
        // and ParseInt refuses it.
        const std::size_t tab = line.find('\t');
        int value = 0;
        if (tab == std::string_view::npos || !IsValidPreferenceKey(line.substr(0, tab)) ||
            !ParseInt(line.substr(tab + 1), value)) {
            return Error{"line " + std::to_string(lineNo) + " is not a key, a tab and a whole number"};
        }
        // emplace leaves an existing entry alone and reports false, which is how a duplicate
        // shows.
        if (!out.emplace(std::string(line.substr(0, tab)), value).second) {
            return Error{"line " + std::to_string(lineNo) + " repeats a key"};
        }
    }
    // Still true only when the text held no line at all. A header alone is valid and gives an
    // empty map.
    if (first) {
        return Error{"the file is empty"};
    }
    return out;
}

FilePreferences::FilePreferences(std::filesystem::path path, files::Durability durability)
    : path_(std::move(path)), durability_(durability) {
    Load();
}

void FilePreferences::Load() {
    values_.clear();
    std::error_code ec;
    // This looks at the link itself, so a dangling symlink does not count as missing; it goes on
    // to the read below.
    const auto st = std::filesystem::symlink_status(path_, ec);
    if (st.type() == std::filesystem::file_type::not_found) return;

    auto text = files::ReadFile(path_, kMaxFileBytes);
    // A failed read and a failed parse end up in the same Result, so both are set aside and logged
    // by the code below.
    Result<ValueMap> parsed = text ? Parse(text.value()) : Result<ValueMap>(Error{text.error()});
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    const std::string& why = parsed.error();

    std::filesystem::path aside = path_;
    aside += ".bad";
    // Moving the file away keeps the next write from replacing its contents. An earlier .bad file
    // is overwritten.
    const Status moved = files::RenameFile(path_, aside);
    log().Warning("Preferences file " + path_.string() + " could not be read (" + why + "); " +
                  (moved ? "kept as " + aside.string() : "could not keep it aside: " + moved.error()) +
                  "; starting with no stored preferences.");
}

bool FilePreferences::Write() {
    // A bare file name has an empty parent path, and then there is no folder to create.
    const auto folder = path_.parent_path();
    Status s = folder.empty() ? Status::Ok() : files::CreateFolders(folder);
    if (s) s = files::WriteFileAtomic(path_, Format(values_), durability_);
    // Set on failure and cleared on success, so it tells whether the map is ahead of the file.
    dirty_ = !s.ok();
    if (!s) log().Warning("Could not save preferences: " + s.error());
    return s.ok();
}

int FilePreferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool FilePreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void FilePreferences::SetInt(std::string_view key, int value) {
    if (!IsValidPreferenceKey(key)) return WarnBadKey(key);
    const auto it = values_.find(key);
    // Setting the stored value again costs no disk write, unless an earlier write failed; then the
    // call serves as a retry.
    if (it != values_.end() && it->second == value && !dirty_) return;
    values_.insert_or_assign(std::string(key), value);
    Write();
}

void FilePreferences::DeleteAll() {
    // The file is not removed: it is rewritten with the header line alone.
    values_.clear();
    Write();
}

bool FilePreferences::Save() { return dirty_ ? Write() : true; }

}  // namespace engine
