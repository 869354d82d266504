#include "game/core/persisted.hpp"

#include <string>

#include "engine/platform/services.hpp"
#include "game/shell/ui_handler.hpp"

namespace brindlewick {

bool IsLoadSkipped(bool resetFlag, LoadSkipRules rules) {
    return (rules.byResetFlag && resetFlag) || (rules.byDeveloperOverride && UIHandler::DeveloperOverride);
}

void LogUnusableRecord(std::string_view id, std::string_view why) {
    std::string line = "Load failed. Error: ";
    line.append(id).append(": ").append(why);
    engine::log().Warning(line);
}

}  // namespace brindlewick
