#pragma once
// Stored integer preferences by key ("INTRO SHOWN", "SOUND VOLUME", ...). Keys are 1..256
// bytes with no control characters (spaces are fine); an invalid key is refused with a
// warning and reads as absent.
// FilePreferences keeps them in one text file, "brindlewick-preferences 1" on the first line,
// then one "key<TAB>value" line each, in key order. Every change rewrites the file atomically.
// A file that does not parse exactly is logged, renamed to NAME.bad and the store starts
// empty; nothing in a file can crash the reader.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/files.hpp"

namespace engine {

class Preferences {
public:
    virtual ~Preferences() = default;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteAll() = 0;
    // Writes anything not yet on disk; false if that failed (the values stay in memory).
    virtual bool Save() = 0;
};

bool IsValidPreferenceKey(std::string_view key);

class MemoryPreferences final : public Preferences {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override { values_.clear(); }
    bool Save() override { return true; }
    const std::map<std::string, int, std::less<>>& Values() const { return values_; }

private:
    std::map<std::string, int, std::less<>> values_;
};

class FilePreferences final : public Preferences {
public:
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // Loads the file if it exists (a missing file is an empty store, not an error).
    explicit FilePreferences(std::filesystem::path path,
                             files::Durability durability = files::Durability::SyncFirst);

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;
    bool Save() override;

    const std::filesystem::path& Path() const { return path_; }
    using ValueMap = std::map<std::string, int, std::less<>>;
    // The text the file holds for a set of values, and its strict reader (on any fault, a
    // message saying what is wrong and on which line).
    static std::string Format(const ValueMap& values);
    static Result<ValueMap> Parse(std::string_view text);

private:
    void Load();
    bool Write();
    std::filesystem::path path_;
    files::Durability durability_;
    ValueMap values_;
    bool dirty_ = false;
};

}  // namespace engine
