#pragma once
// The game's version (the project's version in CMake) and which build this is.
#include <string>

namespace app {

// "0.1.0".
const char* Version();
// "release" or "with developer tools".
const char* BuildKind();
// What --version prints: "Brindlewick 0.1.0 (release)\n".
std::string VersionText();

}  // namespace app
