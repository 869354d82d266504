#include "app/version.hpp"

#ifndef BW_VERSION
#define BW_VERSION "unknown"
#endif

namespace app {

const char* Version() { return BW_VERSION; }

const char* BuildKind() {
#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
    return "with developer tools";
#else
    return "release";
#endif
}

std::string VersionText() { return std::string("Brindlewick ") + Version() + " (" + BuildKind() + ")\n"; }

}  // namespace app
