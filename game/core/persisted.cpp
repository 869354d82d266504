/*
 * Decides whether a load is skipped, words the load warnings and repairs loaded coin amounts.
 * MendLoadedAmount either replaces an amount with the fallback or corrects its notation, logging
 * at most one line.
 */
#include "game/core/persisted.hpp"

#include <cmath>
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

void LogMendedValue(std::string_view id, std::string_view what) {
    std::string line = "Load mended: ";
    line.append(id).append(": ").append(what);
    engine::log().Warning(line);
}

void MendLoadedAmount(Obj<CurrencyUnit>& amount, const CurrencyUnit& fallback, std::string_view id,
                      std::string_view what, AmountSign sign) {
    std::string why;
    // The order matters: a missing amount must be caught before it is dereferenced, and negative
    // infinity is reported as not finite.
    if (!amount) {
        why = " is missing";
    } else if (!std::isfinite(amount->Value)) {
        why = " is not a finite amount";
    } else if (sign == AmountSign::NotNegative && amount->Value < 0.0f) {
        why = " is negative";
    }
    if (!why.empty()) {
        amount = Obj<CurrencyUnit>::Make(fallback);
        // ToDisplayString normalises in place, so it runs on a temporary copy of the const
        // fallback.
        LogMendedValue(id, std::string(what) + why + "; " + CurrencyUnit(fallback).ToDisplayString() + " is used");
        return;
    }
    if (static_cast<std::int32_t>(amount->Notation) < 0) {
        // The value is kept: 5 at notation -2 becomes 5 at `s`.
        amount->Notation = Notations::s;
        LogMendedValue(id, std::string(what) + " has a negative notation; it is taken as single units");
    }
}

}  // namespace brindlewick
