#pragma once
// The few file operations the save store and preferences need. Nothing here throws: every
// operation returns a Status or a Result (engine/result.hpp) carrying a readable message on
// failure.
// WriteFileAtomic writes "<target>.tmp" in the same folder and renames it over the target, so
// the target is always either the old bytes or the new ones, never half of each or empty.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.hpp"

namespace engine::files {

namespace fs = std::filesystem;

enum class Durability {
    Rename,     // write, close, rename: survives a crash or kill of the game
    SyncFirst,  // also fsync the file before the rename and the folder after: survives power loss
};

bool FolderExists(const fs::path& p);
// Creates the folder and any missing parents; ok if it already exists.
Status CreateFolders(const fs::path& p);
// A regular file (after following links).
bool FileExists(const fs::path& p);

// The whole file, failing if it is not a regular file or holds more than maxBytes.
Result<std::string> ReadFile(const fs::path& p, std::size_t maxBytes);

fs::path TempPathFor(const fs::path& target);  // target + ".tmp"
// A stray temporary from an earlier interrupted write is simply replaced. On failure the
// temporary is removed and the target is left as it was.
Status WriteFileAtomic(const fs::path& target, std::string_view bytes,
                       Durability durability = Durability::SyncFirst);

// Regular files directly in the folder, sorted by name: no recursion, symlinks are skipped
// (never followed), so nothing outside the folder is ever listed.
Result<std::vector<fs::path>> ListFiles(const fs::path& folder);

// Deletes a file or symlink (not a folder). A missing file is ok.
Status DeleteFile(const fs::path& p);
// Renames, replacing an existing file at `to`.
Status RenameFile(const fs::path& from, const fs::path& to);

}  // namespace engine::files
