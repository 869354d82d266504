#pragma once
// The load and save steps every persisted component shares, so each component's own load and
// save stay a few lines:
//   - an empty save key reads and writes nothing;
//   - a load is skipped by the component's reset flag and/or the developer override, as each
//     component's rules say;
//   - a loaded record is mended value by value where a value cannot be used as stored (one log
//     line each), and only refused as a whole when nothing of it can be used;
//   - a record that is missing, unreadable or refused gives way to the component's defaults,
//     which are saved at once (unless the key is empty); a refused file is first kept aside as
//     "<key>.txt.bad", as the store does with one it cannot read, so nothing is lost for good.
#include <optional>
#include <string_view>
#include <utility>

#include "game/core/save/save_data.hpp"

namespace brindlewick {

// Which switches can skip a component's load.
struct LoadSkipRules {
    bool byResetFlag = true;
    bool byDeveloperOverride = true;
};

// True when the load is to be skipped: the reset flag is set (and counts for this component),
// or the developer override is on (and counts for this component).
bool IsLoadSkipped(bool resetFlag, LoadSkipRules rules = {});

// The record under id, or nothing when id is empty, the load is skipped or nothing could be read.
template <class T>
std::optional<T> LoadRecord(std::string_view id, bool skipped) {
    if (id.empty() || skipped) return std::nullopt;
    return SaveData::Load<T>(id);
}

// Writes the record under id; false (and nothing written) for an empty id.
template <class T>
bool SaveRecord(const T& record, std::string_view id) {
    if (id.empty()) return false;
    return SaveData::Save(record, id);
}

// The log line for a stored record that reads but cannot be used at all; the same wording as a
// file that cannot be read, since both fall back to the defaults.
void LogUnusableRecord(std::string_view id, std::string_view why);

enum class LoadOutcome {
    NoKey,     // empty id: the defaults are used and nothing is written
    Loaded,    // a stored record passed the check and is in use
    Defaults,  // nothing usable was stored: the defaults are in use and were saved
};

// Steps 1 to 4 of every persisted component. `accept(T&)` checks a loaded record and mends it
// in place; false means nothing of it is usable, which is logged, and the file is kept aside.
// `defaults()` builds the starting record.
template <class T, class Accept, class Defaults>
LoadOutcome LoadOrDefaults(std::string_view id, bool skipped, T& out, Accept&& accept,
                           Defaults&& defaults) {
    if (id.empty()) {
        out = std::forward<Defaults>(defaults)();
        return LoadOutcome::NoKey;
    }
    if (std::optional<T> loaded = LoadRecord<T>(id, skipped)) {
        if (std::forward<Accept>(accept)(*loaded)) {
            out = std::move(*loaded);
            return LoadOutcome::Loaded;
        }
        LogUnusableRecord(id, "nothing of the stored record can be used");
        SaveData::KeepAside(id);
    }
    out = std::forward<Defaults>(defaults)();
    SaveRecord(out, id);
    return LoadOutcome::Defaults;
}

// The one log line for a loaded value that was mended: "Load mended: <id>: <what>".
void LogMendedValue(std::string_view id, std::string_view what);

// Mends a loaded coin amount in place. Every notation from `s` up is kept, however far past
// `fQ` (long play gets there, and the display shows them); a negative one becomes `s`, as the
// first normalisation would make it. A missing amount, one that is no finite number, or (with
// NotNegative) a negative one is replaced by a copy of `fallback`. Anything changed is logged
// once, naming `what` ("RoomStates[2].RoomPrice").
enum class AmountSign { Any, NotNegative };
void MendLoadedAmount(Obj<CurrencyUnit>& amount, const CurrencyUnit& fallback, std::string_view id,
                      std::string_view what, AmountSign sign = AmountSign::Any);

}  // namespace brindlewick
