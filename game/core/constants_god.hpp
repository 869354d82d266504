#pragma once
// The stored-preference keys that several parts of the game share. Keys used by one part only
// ("SOUND VOLUME", "rateus", ...) are written where they are used.
#include <string_view>

namespace brindlewick {

struct ConstantsGod {
    static constexpr std::string_view INTRO_SHOWN = "INTRO SHOWN";
    // The misspelling is the stored key; existing preference files rely on it.
    static constexpr std::string_view MAIN_TUTORAIL_SHOWN = "MAIN TUTORAIL SHOWN";
    static constexpr std::string_view FUNDS_ADDED = "FUNDS ADDED";
    static constexpr std::string_view COMING_FROM_INTRO = "COMING FROM INTRO";
};

}  // namespace brindlewick
