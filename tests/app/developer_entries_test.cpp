// The developer entries, through the real command line: the "Dev" button and its panel, the
// settings panel's override toggle, the stored override, the U key's chest, the C key's
// screenshots and what --version says. In test_app (developer tools on) each is there; the
// same file in test_release (the files that read BW_DEV_TOOLS compiled without it, linked to
// the same libraries) checks that a release game has none of them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/version.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/preferences.hpp"
#include "game/shell/ui_handler.hpp"
#include "tests/app/command_line.hpp"
#include "tests/engine/platform/temp_dir.hpp"

#ifndef BW_EXPECT_RELEASE
#define BW_EXPECT_RELEASE 0
#endif

namespace {

constexpr bool kRelease = BW_EXPECT_RELEASE != 0;

class DeveloperEntries : public ::testing::Test {
protected:
    int Run(std::vector<const char*> args, std::string& out, std::string& err) {
        return bwtest::RunCommandLine(std::move(args), out, err);
    }
    std::string Script(const std::string& text) {
        const std::filesystem::path file = dir / "keys.txt";
        std::ofstream(file, std::ios::trunc) << text;
        return file.string();
    }
    // Lines of the printed tree whose path holds `part`.
    static std::vector<std::string> TreeLines(const std::string& tree, const std::string& part) {
        std::vector<std::string> found;
        std::istringstream in(tree);
        for (std::string line; std::getline(in, line);) {
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    engine::testing_support::TempDir dir;
};

TEST_F(DeveloperEntries, VersionNamesTheBuild) {
    EXPECT_EQ(app::HasDeveloperTools(), !kRelease);
    const std::string text = app::VersionText();
    const std::string kind = kRelease ? " (release)\n" : " (with developer tools)\n";
    ASSERT_GE(text.size(), kind.size());
    EXPECT_EQ(text.substr(text.size() - kind.size()), kind) << text;
}

// A stored override, then the U key in the game: the tree after it shows the scene's developer
// controls and the chest the key opened, or none of them.
TEST_F(DeveloperEntries, TheSceneTheStoredOverrideAndTheUKey) {
    const std::filesystem::path data = dir / "data";
    {
        std::filesystem::create_directories(data);
        engine::FilePreferences prefs(engine::DataFolder(data).PreferencesFile());
        prefs.SetInt("Override", 1);
        ASSERT_TRUE(prefs.Save());
    }
    brindlewick::UIHandler::DeveloperOverride = false;
    const std::string script = Script("press U\nwait 0.5\n");
    const std::string folder = data.string();
    std::string out, err;
    ASSERT_EQ(Run({"--headless", "--data-dir", folder.c_str(), "--scene", "GameScene", "--script", script.c_str(),
                   "--tree"},
                  out, err),
              0)
        << err;
    ASSERT_FALSE(TreeLines(out, "Canvas/TopBar").empty()) << "the game scene's tree was printed:\n" << out;

    const char* const developerOnly[] = {
        "Canvas/BottomBar/Buttons/DeveloperButton",
        "Canvas/DeveloperPanel",
        "/Override",
        "/OverrideState",
        "Canvas/ChestParent/",  // the U key's chest
    };
    for (const char* path : developerOnly) {
        SCOPED_TRACE(path);
        EXPECT_EQ(TreeLines(out, path).empty(), kRelease);
    }
    if (kRelease) {
        EXPECT_TRUE(TreeLines(out, "Developer").empty()) << out;
        EXPECT_TRUE(TreeLines(out, "Override").empty()) << out;
    }
    EXPECT_EQ(brindlewick::UIHandler::DeveloperOverride, !kRelease) << "the stored \"Override\" is read only by developers";
    brindlewick::UIHandler::DeveloperOverride = false;
}

#ifdef BW_HAVE_SDL
// The C key in a live window (SDL's dummy driver): a screenshot in the data folder, or nothing.
TEST_F(DeveloperEntries, TheCKeyInTheWindow) {
    engine::testing_support::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    engine::testing_support::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const std::filesystem::path data = dir / "data";
    const std::string folder = data.string();
    const std::string script = Script("wait 0.2\npress C\nwait 0.3\n");
    std::string out, err;
    ASSERT_EQ(Run({"--data-dir", folder.c_str(), "--scene", "GameScene", "--script", script.c_str()}, out, err), 0)
        << err;
    ASSERT_TRUE(std::filesystem::exists(data / "saves")) << "the window ran on the folder";
    EXPECT_EQ(std::filesystem::exists(data / "screenshots" / "screenshot0.png"), !kRelease);
    if (kRelease) {
        EXPECT_FALSE(std::filesystem::exists(data / "screenshots"));
    }
}
#endif

}  // namespace
