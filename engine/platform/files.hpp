#pragma once
// The few file operations the save store and preferences need. Nothing here throws: every
// operation returns a Status or a Result carrying a readable message on failure.
// WriteFileAtomic writes "<target>.tmp" in the same folder and renames it over the target, so
// the target is always either the old bytes or the new ones, never half of each or empty.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::files {

namespace fs = std::filesystem;

class Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string message) { return Status(std::move(message), false); }
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& message() const { return message_; }

private:
    Status() = default;
    Status(std::string m, bool ok) : message_(std::move(m)), ok_(ok) {}
    std::string message_;
    bool ok_ = true;
};

template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}  // NOLINT: implicit, reads like a return value
    Result(Status failure) : v_(std::move(failure)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    // Empty when ok().
    std::string message() const { return ok() ? std::string() : std::get<1>(v_).message(); }

private:
    std::variant<T, Status> v_;
};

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
