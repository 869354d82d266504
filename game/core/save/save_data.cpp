#include "game/core/save/save_data.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;
namespace files = engine::files;

// Saves run on the main thread at every coin change: a forced sync would add about 0.3 ms to
// each, and the rename alone already keeps the file whole through a crash or a kill.
constexpr files::Durability kDurability = files::Durability::Rename;

bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ' ';
}

// A key as it may appear in the log: control bytes escaped, long keys cut short.
std::string Printable(std::string_view key) {
    constexpr std::size_t kShown = 80;
    std::string out = "\"";
    for (std::size_t i = 0; i < key.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (key.size() > kShown) out += "...";
    out += "\"";
    return out;
}

// What ChangeStamp reads: the last change of each key, and of all of them at once (a clear).
struct Changes {
    std::uint64_t last = 0;
    std::uint64_t cleared = 0;
    std::map<std::string, std::uint64_t, std::less<>> byKey;
};
Changes& KnownChanges() {
    static Changes changes;
    return changes;
}

fs::path WithSuffix(fs::path p, const char* suffix) {
    p += suffix;
    return p;
}

// The folder without a trailing separator, so it compares equal to a file's parent_path().
fs::path NormalFolder(const fs::path& folder) {
    fs::path n = folder.lexically_normal();
    if (!n.has_filename() && n.has_parent_path() && n != n.root_path()) n = n.parent_path();
    return n;
}

}  // namespace

std::uint64_t SaveData::ChangeStamp(std::string_view key) {
    const Changes& c = KnownChanges();
    const auto it = c.byKey.find(key);
    return std::max(c.cleared, it == c.byKey.end() ? std::uint64_t{0} : it->second);
}

void SaveData::NoteChange(std::string_view key) {
    Changes& c = KnownChanges();
    const auto it = c.byKey.find(key);
    if (it == c.byKey.end()) {
        c.byKey.emplace(std::string(key), ++c.last);
    } else {
        it->second = ++c.last;
    }
}

bool SaveData::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char c : key) {
        if (!IsKeyChar(c)) return false;
    }
    return true;
}

fs::path SaveData::SavesFolder() {
    const engine::DataFolder* data = engine::services().data;
    if (!data) {
        engine::log().Error("No data folder: save files are neither read nor written.");
        return {};
    }
    return data->Saves();
}

fs::path SaveData::PathFor(std::string_view key) {
    if (!IsValidKey(key)) return {};
    const fs::path folder = SavesFolder();
    if (folder.empty()) return {};
    std::string name(key);
    name += ".txt";
    const fs::path p = (folder / name).lexically_normal();
    // The key check already rules this out; a second guard costs nothing.
    if (p.parent_path() != NormalFolder(folder) || p.filename() != name) return {};
    return p;
}

void SaveData::SaveFailed(const std::string& error) { engine::log().Error("Save failed. Error: " + error); }

bool SaveData::WriteBytes(std::string_view key, const std::string& bytes) {
    if (!IsValidKey(key)) {
        SaveFailed("invalid save key " + Printable(key));
        return false;
    }
    const fs::path target = PathFor(key);
    if (target.empty()) {
        SaveFailed("no saves folder for key " + Printable(key));
        return false;
    }
    if (const engine::Status made = files::CreateFolders(target.parent_path()); !made) {
        SaveFailed(made.error());
        return false;
    }
    NoteChange(key);
    if (const engine::Status wrote = files::WriteFileAtomic(target, bytes, kDurability); !wrote) {
        SaveFailed(wrote.error());
        return false;
    }
    return true;
}

std::optional<std::string> SaveData::ReadBytes(std::string_view key) {
    if (key.empty()) return std::nullopt;
    if (!IsValidKey(key)) {
        // Keys can come from file content (a warehouse animal name); such a key has no record.
        engine::log().Warning("Load skipped: invalid save key " + Printable(key));
        return std::nullopt;
    }
    const fs::path p = PathFor(key);
    if (p.empty()) return std::nullopt;

    // A temporary left by a write that was interrupted is never the record: the rename is.
    const fs::path tmp = files::TempPathFor(p);
    std::error_code ec;
    if (fs::symlink_status(tmp, ec).type() != fs::file_type::not_found) {
        if (const engine::Status gone = files::DeleteFile(tmp); !gone) {
            engine::log().Warning("Cannot remove a stray temporary save: " + gone.error());
        }
    }

    const fs::file_type type = fs::symlink_status(p, ec).type();
    if (type == fs::file_type::not_found) return std::nullopt;
    if (type != fs::file_type::regular) {
        // A link, folder or device at the save's name: never followed, never moved; the next
        // save replaces a link and fails loudly on anything else.
        engine::log().Error("Load failed. Error: not a regular file: " + p.string());
        return std::nullopt;
    }
    engine::Result<std::string> read = files::ReadFile(p, kMaxFileBytes);
    if (!read) {
        SetAside(key, read.error());
        return std::nullopt;
    }
    return std::move(read.value());
}

void SaveData::SetAside(std::string_view key, const std::string& error) {
    engine::log().Error("Load failed. Error: " + error);
    KeepAside(key);
}

void SaveData::KeepAside(std::string_view key) {
    const fs::path p = PathFor(key);
    if (p.empty()) return;
    std::error_code ec;
    if (fs::symlink_status(p, ec).type() != fs::file_type::regular) return;
    const fs::path bad = WithSuffix(p, ".bad");
    NoteChange(key);
    if (const engine::Status moved = files::RenameFile(p, bad); !moved) {
        engine::log().Warning("Cannot keep the unusable save aside: " + moved.error());
        return;
    }
    engine::log().Warning("Kept the unusable save as " + bad.string());
}

fs::path SaveData::ResetMarker() {
    const engine::DataFolder* data = engine::services().data;
    return data ? data->Root() / "reset-pending" : fs::path{};
}

void SaveData::ClearAllData() { Clear(static_cast<std::size_t>(-1)); }

void SaveData::ClearAllDataInterrupted(std::size_t steps) { Clear(steps); }

bool SaveData::FinishInterruptedReset() {
    const fs::path marker = ResetMarker();
    if (marker.empty() || !files::FileExists(marker)) return false;
    engine::log().Warning("A reset of all data was interrupted; finishing it now.");
    ClearAllData();
    return true;
}

void SaveData::Clear(std::size_t steps) {
    std::size_t done = 0;
    const auto step = [&done, steps] { return done++ < steps; };

    KnownChanges().cleared = ++KnownChanges().last;
    const fs::path marker = ResetMarker();
    const fs::path folder = SavesFolder();
    const bool hasSaves = !folder.empty() && files::FolderExists(folder);
    if (!step()) return;
    bool marked = false;
    // Without a saves folder there is no file to lose half of; the preferences go in one write.
    if (!marker.empty() && hasSaves) {
        if (const engine::Status wrote = files::WriteFileAtomic(marker, "reset\n"); !wrote) {
            engine::log().Error("Cannot mark the reset as begun: " + wrote.error());
        } else {
            marked = true;
        }
    }

    if (hasSaves) {
        // Regular files only, directly in the folder: links and subfolders are never entered.
        engine::Result<std::vector<fs::path>> listed = files::ListFiles(folder);
        if (!listed) {
            engine::log().Error("Cannot clear the save files: " + listed.error());
            marked = false;  // the marker stays, so the next start tries again
        } else {
            for (const fs::path& f : listed.value()) {
                if (!step()) return;
                if (const engine::Status gone = files::DeleteFile(f); !gone) {
                    engine::log().Error("Cannot delete a save file: " + gone.error());
                    marked = false;
                }
            }
        }
    }
    if (!step()) return;
    if (engine::Preferences* prefs = engine::services().prefs) {
        prefs->DeleteAll();
        if (!prefs->Save()) marked = false;
    } else {
        engine::log().Error("No preferences store: stored preferences were not cleared.");
        marked = false;
    }
    if (!step()) return;
    if (marked) {
        if (const engine::Status gone = files::DeleteFile(marker); !gone) {
            engine::log().Error("Cannot remove the reset marker: " + gone.error());
        }
    }
}

}  // namespace brindlewick
