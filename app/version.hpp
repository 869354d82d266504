#pragma once
// The game's version (the project's version in CMake) and which build this is: the only file of
// the app that reads BW_DEV_TOOLS is version.cpp.
#include <string>

namespace app {

// "0.1.0".
const char* Version();
// "release" or "with developer tools".
const char* BuildKind();
bool HasDeveloperTools();
// What --version prints: "Brindlewick 0.1.0 (release)\n".
std::string VersionText();

}  // namespace app
