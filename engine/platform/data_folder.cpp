/*
 * Works out one absolute root path from the argument, the environment or the user database, taking
 * the first source that gives a usable value. Lookups go through the EnvLookup passed in, so a
 * caller can supply its own variables. Nothing is created on disk until EnsureExists is called.
 */
#include "engine/platform/data_folder.hpp"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> NonEmpty(const EnvLookup& env, const char* name) {
    auto v = env(name);
    if (v && v->empty()) return std::nullopt;
    return v;
}

// Also folds "." and ".." by text alone: "a/../data" under /home/u becomes /home/u/data. If the
// working directory cannot be read, the path stays relative.
fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

std::optional<std::string> HomeFromUserDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may return -1 for no fixed limit; 16384 is used then.
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir ||
        !*found->pw_dir) {
        return std::nullopt;
    }
    // Copied because pw_dir points into buf, which ends with this function.
    return std::string(found->pw_dir);
}

}  // namespace

std::optional<std::string> ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

Status DataFolder::EnsureExists() const {
    if (auto s = files::CreateFolders(root_); !s) return s;
    return files::CreateFolders(Saves());
}

Result<DataFolder> ResolveDataFolder(std::optional<std::string_view> dataDirArg, const EnvLookup& env) {
    if (dataDirArg && !dataDirArg->empty()) return DataFolder(Absolute(fs::path(*dataDirArg)));
    if (auto dir = NonEmpty(env, "BRINDLEWICK_DATA_DIR")) return DataFolder(Absolute(fs::path(*dir)));
    if (auto xdg = NonEmpty(env, "XDG_DATA_HOME")) {
        const fs::path base(*xdg);
        if (base.is_absolute()) return DataFolder((base / "brindlewick").lexically_normal());
    }
    auto home = NonEmpty(env, "HOME");
    if (!home) home = HomeFromUserDatabase();
    if (!home) {
        return Error{"No data folder: pass --data-dir or set BRINDLEWICK_DATA_DIR, XDG_DATA_HOME or HOME"};
    }
    return DataFolder((Absolute(fs::path(*home)) / ".local" / "share" / "brindlewick").lexically_normal());
}

}  // namespace engine
