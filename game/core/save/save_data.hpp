#pragma once
// The save store: one file per persisted component, "<data folder>/saves/<key>.txt".
//
// Save never throws and never leaves a half-written or empty file (temporary file, then a
// rename over the old one). Load returns nothing when there is no file; a file that cannot be
// read is logged with "Load failed. Error: " and kept aside as "<key>.txt.bad" so the defaults
// that overwrite it lose nothing for good (KeepAside does the same for a record a component
// refuses). Keys are checked: only letters, digits, '_', '-' and
// spaces, at most 64 characters, so no key taken from a file can reach outside the folder.
// While a reset is under way (isReseting) saves write nothing; the suppression ends when the
// next scene starts, not at an arbitrary load of the old scene.
// Everything here runs on the main thread, like the components that call it.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/save/codec.hpp"

namespace brindlewick {

class SaveData {
public:
    static inline bool isReseting = false;

    // Largest save file Load reads; anything bigger is treated as unreadable.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
    static constexpr std::size_t kMaxKeyLength = 64;

    // Writes record under key; false when nothing was written: saves suppressed, an empty key
    // (quietly), or a failure (logged as "Save failed. Error: ..."; the old file stays intact).
    template <class T>
    static bool Save(const T& objectToSave, std::string_view key);

    // The record under key, or nothing: no file, a bad key, or a file that could not be read.
    template <class T>
    static std::optional<T> Load(std::string_view key);

    // Deletes every save file (and stray temporaries) and every stored preference. A missing
    // folder means nothing to delete; a failed delete is logged and the rest still go.
    // The clear is whole even across a kill: the marker file "reset-pending" in the data folder
    // is written before the first deletion and removed after the last, and a start that finds
    // it finishes the clear (FinishInterruptedReset) before anything is read.
    static void ClearAllData();
    // Completes a clear a kill interrupted; true when there was one. Run at start-up, after the
    // services are installed and before any scene is built.
    static bool FinishInterruptedReset();
    // The clear as a kill after its first `steps` steps leaves it (tests): writing the marker
    // is step 1, each file deleted one more, then clearing the preferences, then the marker.
    static void ClearAllDataInterrupted(std::size_t steps);
    static std::filesystem::path ResetMarker();  // empty without a data folder

    // Moves the file under key to "<key>.txt.bad" (replacing an older one), for a record that
    // read but cannot be used, before the defaults are written over it. Nothing happens for a
    // bad key or when no regular file is there; a failed move is logged.
    static void KeepAside(std::string_view key);

    // Called by the scene system once the old scene is gone and before the new one is created.
    static void EndResetSuppression() { isReseting = false; }

    // Changes whenever this program writes, sets aside or clears the record under key (0 until
    // then), so a reader may keep what it read from a record until it changes.
    static std::uint64_t ChangeStamp(std::string_view key);

    static bool IsValidKey(std::string_view key);
    // Empty when no data folder service is installed (logged as an error).
    static std::filesystem::path SavesFolder();
    // Empty for a bad key or without a data folder; otherwise a path directly in SavesFolder().
    static std::filesystem::path PathFor(std::string_view key);

private:
    static bool WriteBytes(std::string_view key, const std::string& bytes);
    // The file's bytes; nothing when there is no file, the key is bad, or it could not be read
    // (then already logged and set aside).
    static std::optional<std::string> ReadBytes(std::string_view key);
    static void SetAside(std::string_view key, const std::string& error);
    static void SaveFailed(const std::string& error);
    static void Clear(std::size_t steps);
    static void NoteChange(std::string_view key);
};

template <class T>
bool SaveData::Save(const T& objectToSave, std::string_view key) {
    if (isReseting || key.empty()) return false;
    try {
        engine::Result<std::string> bytes = EncodeSave(objectToSave);
        if (!bytes) {
            SaveFailed(bytes.error());
            return false;
        }
        return WriteBytes(key, *bytes);
    } catch (const std::exception& e) {
        // Out of memory is all the codec and the write can throw; the game must go on.
        SaveFailed(e.what());
        return false;
    }
}

template <class T>
std::optional<T> SaveData::Load(std::string_view key) {
    std::optional<std::string> bytes = ReadBytes(key);
    if (!bytes) return std::nullopt;
    try {
        engine::Result<T> d = DecodeSave<T>(*bytes);
        if (!d) {
            SetAside(key, d.error().empty() ? std::string("unreadable save file") : d.error());
            return std::nullopt;
        }
        return std::move(*d);
    } catch (const std::exception& e) {
        SetAside(key, e.what());
        return std::nullopt;
    }
}

}  // namespace brindlewick
