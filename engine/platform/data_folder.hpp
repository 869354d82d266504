#pragma once
// Where the game keeps its files. The root is, in order of preference: the --data-dir the
// caller passes in, $BRINDLEWICK_DATA_DIR, $XDG_DATA_HOME/brindlewick,
// ~/.local/share/brindlewick. Empty variables count as unset; a relative XDG_DATA_HOME is
// ignored (the XDG rule); relative choices otherwise resolve against the working directory.
// Resolving only computes the path; EnsureExists creates the folders.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/files.hpp"

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Saves() const { return root_ / "saves"; }
    std::filesystem::path PreferencesFile() const { return root_ / "preferences.txt"; }
    // Creates the root and the saves folder.
    Status EnsureExists() const;

private:
    std::filesystem::path root_;
};

// Returns the variable's value, or nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> ProcessEnv(const char* name);

// Fails only when no rule applies (no HOME and no home directory in the user database).
Result<DataFolder> ResolveDataFolder(std::optional<std::string_view> dataDirArg,
                                     const EnvLookup& env = ProcessEnv);

}  // namespace engine
