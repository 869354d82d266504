/*
 * Checks the running game's state against its rules, and its save files against the loader,
 * answering with a line about the first thing wrong or nullopt. Broken() asks after the wallet,
 * the stock, the levels and the speed in that order and stops at the first failure. The checks
 * read the game's singletons, and a wallet, warehouse or room that does not exist counts as sound.
 * Only the upgrade check remembers anything between calls (overdue_), so one Invariants object has
 * to be asked again and again as the game runs.
 */
#include "app/invariants.hpp"

#include <cmath>

#include "engine/platform/files.hpp"
#include "engine/world.hpp"
#include "game/boosts/bell.hpp"
#include "game/boosts/timed_upgrade.hpp"
#include "game/boosts/upgrade_of.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/notations.hpp"
#include "game/core/save/codec.hpp"
#include "game/core/save/schema.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "nrbf/reader.hpp"

namespace app {

namespace {

using brindlewick::UpgradeOf;

// Range(-1, 0, 50) gives "-1 (allowed 0..50)"; both bounds are themselves allowed.
std::string Range(int value, int low, int high) {
    return std::to_string(value) + " (allowed " + std::to_string(low) + ".." + std::to_string(high) + ")";
}

std::optional<std::string> BrokenWallet() {
    const brindlewick::CurrencyManager* wallet = brindlewick::CurrencyManager::Instance.get();
    if (!wallet) return std::nullopt;
    const brindlewick::CurrencyModel& m = wallet->currencyModel;
    if (m.CurrentCash < 0) return "cash is " + std::to_string(m.CurrentCash);
    // Has to come before the dereference below, since the amount is held through a pointer that
    // may be null.
    if (!m.CurrentAmount) return std::string("the coins are missing");
    const brindlewick::CurrencyUnit& coins = *m.CurrentAmount;
    // The isfinite test is needed beside the sign test: NaN < 0 is false, so a NaN amount would
    // otherwise pass.
    if (!std::isfinite(coins.Value) || coins.Value < 0.0F || !brindlewick::IsNamedNotation(coins.Notation)) {
        return "coins are " + std::to_string(coins.Value) + " at notation " +
               std::to_string(static_cast<int>(coins.Notation));
    }
    return std::nullopt;
}

std::optional<std::string> BrokenStock() {
    const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
    if (!warehouse || !warehouse->stock.animalStock) return std::nullopt;
    for (const auto& entry : *warehouse->stock.animalStock) {
        if (!entry) continue;
        const std::string name = entry->animalName.str();
        // The capacity depends on the entry's own lock flag, so it is asked anew for each entry.
        const int capacity = warehouse->GetMaxCapacity(name, entry->isLocked);
        if (entry->count < 0 || entry->count > capacity) {
            // Why the capacity is what it is: the kind's lock, or the shown room's manager level.
            std::string why = entry->isLocked ? ", the kind locked" : "";
            const brindlewick::UnitController* unit = brindlewick::UnitController::instance.get();
            // This only adds detail to the message; the stock is already known to be out of range.
            // The manager's level is named only when the unlocked kind belongs to the room now
            // shown.
            if (!entry->isLocked && unit && unit->managerController && unit->animalManaging == name) {
                why = ", the room shown with its manager at level " +
                      std::to_string(unit->managerController->currentLevel);
            }
            return "the stock of " + name + " is " + Range(entry->count, 0, capacity) + why;
        }
    }
    return std::nullopt;
}

std::optional<std::string> BrokenSpeed(const engine::World& world) {
    const double scale = world.time().timeScale;
    // Exact comparison works because 1.0 and 2.0 have exact binary forms. Speed 2 passes only
    // while the bell is enabled. Speed 3 is reported either way, and the words about no bell are
    // added only when none is enabled.
    if (scale == 1.0) return std::nullopt;
    const brindlewick::UnitController* unit = brindlewick::UnitController::instance.get();
    const brindlewick::Bell* bell = unit ? unit->Bell.get() : nullptr;
    if (scale == 2.0 && bell && bell->isEnabled) return std::nullopt;
    return "the game runs at speed " + std::to_string(scale) + (bell && bell->isEnabled ? "" : " with no bell running");
}

}  // namespace

// `of` serves both as an UpgradeOf value and as the index into overdue_, so it must stay below
// that array's size of 4. An upgrade past its end is not reported at once: the first sight of it
// starts a grace period, and a later call measures how long it has gone on.
std::optional<std::string> Invariants::BrokenRole(const char* name, int of) {
    brindlewick::UpgradeRole* role = brindlewick::CurrentUnitRole(static_cast<UpgradeOf>(of));
    std::optional<Overdue>& overdue = overdue_[static_cast<std::size_t>(of)];
    const std::optional<brindlewick::TimedUpgrade> upgrade =
        role ? role->GetTimedUpgrade() : std::optional<brindlewick::TimedUpgrade>();
    if (!upgrade) {  // no room shown, or a vet not bought yet
        overdue.reset();
        return std::nullopt;
    }
    if (upgrade->level < 1 || upgrade->level > upgrade->maxLevels) {
        return std::string("the ") + name + " is at level " + Range(upgrade->level, 1, upgrade->maxLevels);
    }
    const engine::DateTime now = brindlewick::TimedUpgrade::Now();
    // An end time equal to now already counts as due. Clearing the record here means a finished or
    // extended upgrade starts afresh the next time it is late.
    if (!upgrade->isUpgrading || upgrade->UpgradeEndTime > now) {
        overdue.reset();
        return std::nullopt;
    }
    // Another role object or another end time is a different case, so the grace period starts
    // over. It counts from when the lateness was first seen, not from the end time: if a video
    // moves the end 600 s into the past, the first call only notes it, and a call 3 s later
    // reports 3 s late with an end time 603 s ago.
    if (!overdue || overdue->role != role || overdue->end != upgrade->UpgradeEndTime) {
        overdue = Overdue{role, upgrade->UpgradeEndTime, now};
        return std::nullopt;
    }
    const double late = (now - overdue->since).TotalSeconds();
    // Exactly kUpgradeLateSeconds still passes.
    if (late <= kUpgradeLateSeconds) return std::nullopt;
    return std::string("the ") + name + "'s upgrade still runs " + std::to_string(late) +
           " s after it was due (its end time " + std::to_string((now - upgrade->UpgradeEndTime).TotalSeconds()) +
           " s ago)";
}

std::optional<std::string> Invariants::BrokenLevels() {
    const brindlewick::UnitController* unit = brindlewick::UnitController::instance.get();
    const brindlewick::ManagerController* manager = unit ? unit->managerController.get() : nullptr;
    if (manager) {
        // Cast to int so that the comparison with the signed count below stays signed and a
        // negative count is caught as negative.
        const int fields = static_cast<int>(manager->fields.size());
        if (manager->unlockedFieldsCount < 0 || manager->unlockedFieldsCount > fields) {
            return "the manager counts " + Range(manager->unlockedFieldsCount, 0, fields) + " open fields";
        }
        for (const auto& field : manager->fields) {
            // Locked fields are skipped, so their level may be anything, including 0.
            if (!field || field->isLocked) continue;
            if (field->maxAnimalsAllowed < 1 || field->maxAnimalsAllowed > field->maxLevels) {
                return "field " + std::to_string(field->fieldNo) + " is at level " +
                       Range(field->maxAnimalsAllowed, 1, field->maxLevels);
            }
        }
    }
    const std::pair<const char*, UpgradeOf> roles[] = {
        {"manager", UpgradeOf::manager}, {"vet", UpgradeOf::vet}, {"food machine", UpgradeOf::food},
        {"truck", UpgradeOf::delivery}};
    // The roles are checked even when there is no manager; BrokenRole treats a role without an
    // upgrade as sound.
    for (const auto& [name, of] : roles) {
        if (std::optional<std::string> broken = BrokenRole(name, static_cast<int>(of))) return broken;
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::Broken(const engine::World& world) {
    if (std::optional<std::string> broken = BrokenWallet()) return broken;
    if (std::optional<std::string> broken = BrokenStock()) return broken;
    if (std::optional<std::string> broken = BrokenLevels()) return broken;
    return BrokenSpeed(world);
}

// Each file passes four steps, and the message tells which one failed: reading the bytes, parsing
// them as a general object tree, matching the root's class to a record type, and decoding that
// record fully. A folder that cannot be listed is a failure too, while an empty list passes.
std::optional<std::string> UnreadableSave(const std::filesystem::path& saves) {
    engine::Result<std::vector<std::filesystem::path>> files = engine::files::ListFiles(saves);
    if (!files) return "the saves cannot be listed: " + files.error();
    for (const std::filesystem::path& file : *files) {
        const std::string name = file.filename().string();
        // The parser's own input limit caps the read.
        engine::Result<std::string> bytes = engine::files::ReadFile(file, nrbf::Limits{}.maxInput);
        if (!bytes) return "the save " + name + " cannot be read: " + bytes.error();
        // A view into `bytes`, not a copy, so `bytes` must outlive the parse.
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
        engine::Result<nrbf::ObjectRef> root = nrbf::Read({data, bytes->size()}, brindlewick::SaveSchema(), "");
        if (!root) return "the save " + name + " is not a save file: " + root.error();
        const std::optional<brindlewick::SaveRecordType> type = brindlewick::RecordTypeOfRootClass((*root)->className);
        if (!type) return "the save " + name + " holds " + (*root)->className + ", no record of the game's";
        // The record type is known only at run time, so the visitor calls the lambda with the
        // matching type tag and T is fixed from that. The error text is returned by value because
        // the decode result it comes from is a temporary. An empty text means the record decoded.
        const std::string error = brindlewick::VisitSaveRecord(
            *type, [&bytes]<class T>(std::type_identity<T>) { return brindlewick::DecodeSave<T>(*bytes).error(); });
        if (!error.empty()) return "the save " + name + " does not load: " + error;
    }
    return std::nullopt;
}

// The line is a view, so it is copied to outlast the call. Later errors leave firstError_ as it is
// but are still passed on.
void ErrorWatch::Write(engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error && !firstError_) firstError_ = "an error was logged: " + std::string(line);
    if (level != engine::LogLevel::Message) next_.Write(level, line);
}

}  // namespace app
