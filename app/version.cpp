/*
 * Fixes the version and kind of build from macros at compile time, falling back to "unknown" and
 * "release" when they are not defined.
 */
#include "app/version.hpp"

#ifndef BW_VERSION
#define BW_VERSION "unknown"
#endif

namespace app {

const char* Version() { return BW_VERSION; }

bool HasDeveloperTools() {
#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
    return true;
#else
    return false;
#endif
}

const char* BuildKind() { return HasDeveloperTools() ? "with developer tools" : "release"; }

std::string VersionText() { return std::string("Brindlewick ") + Version() + " (" + BuildKind() + ")\n"; }

}  // namespace app
