/*
 * Checks how the game's data folder is chosen by ResolveDataFolder and created by EnsureExists.
 * The choice runs from an explicit argument through two environment variables and HOME to the user
 * database. The tests either change the real environment with ScopedEnv or pass in a lookup
 * function of their own. Results carry ok() and error(), so a failed step is checked as a value.
 */
#include "engine/platform/data_folder.hpp"

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;

TEST(DataFolderTest, ResolvesInOrderOfPreference) {
    const fs::path cwd = fs::current_path();
    struct Case {
        const char* name;
        std::optional<std::string_view> arg;
        const char* dataDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    } cases[] = {
        {"argument first", "/opt/d", "/env/d", "/xdg", "/home/u", "/opt/d"},
        {"then our variable", std::nullopt, "/env/d", "/xdg", "/home/u", "/env/d"},
        {"then XDG", std::nullopt, nullptr, "/xdg", "/home/u", "/xdg/brindlewick"},
        {"then home", std::nullopt, nullptr, nullptr, "/home/u", "/home/u/.local/share/brindlewick"},
        {"empty means unset", "", "", "", "/home/u", "/home/u/.local/share/brindlewick"},
        {"relative XDG ignored", std::nullopt, nullptr, "rel/xdg", "/home/u", "/home/u/.local/share/brindlewick"},
        {"relative argument", "rel/d", nullptr, nullptr, "/home/u", cwd / "rel/d"},
        {"relative variable", std::nullopt, "./rel/../e", nullptr, "/home/u", cwd / "e"},
        {"XDG normalised", std::nullopt, nullptr, "/xdg/./a/..", "/home/u", "/xdg/brindlewick"},
    };
    for (const Case& c : cases) {
        // Called without a lookup function, the resolver reads the process environment, so these
        // objects must stay alive across the call. A null entry stands for a variable that is not
        // set.
        ScopedEnv a("BRINDLEWICK_DATA_DIR", c.dataDir);
        ScopedEnv b("XDG_DATA_HOME", c.xdg);
        ScopedEnv h("HOME", c.home);
        auto folder = ResolveDataFolder(c.arg);
        ASSERT_TRUE(folder.ok()) << c.name << ": " << folder.error();
        // Normalising both sides leaves only the place to compare: ./rel/../e under the working
        // directory equals cwd / "e".
        EXPECT_EQ(folder.value().Root().lexically_normal(), c.expected.lexically_normal()) << c.name;
        EXPECT_EQ(folder.value().Saves(), folder.value().Root() / "saves") << c.name;
    }
}

TEST(DataFolderTest, WithoutHomeFallsBackToTheUserDatabase) {
    const EnvLookup none = [](const char*) { return std::optional<std::string>(); };
    auto folder = ResolveDataFolder(std::nullopt, none);
    // Every account has an entry here; the path shape is what matters.
    ASSERT_TRUE(folder.ok()) << folder.error();
    EXPECT_TRUE(folder.value().Root().is_absolute());
    // Only the tail share/brindlewick can be checked, as the part before it depends on the account
    // running the test.
    EXPECT_EQ(folder.value().Root().filename(), "brindlewick");
    EXPECT_EQ(folder.value().Root().parent_path().filename(), "share");
}

TEST(DataFolderTest, EnsureExistsCreatesRootAndSaves) {
    testing_support::TempDir tmp;
    const DataFolder folder(tmp / "a/b/data");
    ASSERT_TRUE(folder.EnsureExists().ok());
    EXPECT_TRUE(fs::is_directory(folder.Saves()));
    EXPECT_TRUE(folder.EnsureExists().ok());  // again: nothing to do
    EXPECT_EQ(folder.PreferencesFile().parent_path(), folder.Root());

    testing_support::WriteRaw(tmp / "file", "x");
    // A regular file sits where a parent folder is needed, so creation fails even for the
    // superuser.
    const DataFolder blocked(tmp / "file/data");
    const engine::Status s = blocked.EnsureExists();
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.error().empty());
}

}  // namespace
}  // namespace engine
