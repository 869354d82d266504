/*
 * Shows the doubled earning on the manager and stores the run as a DoublerModel; the base class
 * decides when either happens.
 */
#include "game/boosts/doubler.hpp"

#include <cmath>

#include "game/core/persisted.hpp"
#include "game/production/manager_controller.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {

void Doubler::ApplyEffect(bool on) {
    // An idle doubler leaves the manager's own label alone.
    if (!on && !shownDoubled_) return;
    shownDoubled_ = on;
    const UnitController* unit = UnitController::instance.get();
    if (ManagerController* manager = unit ? unit->managerController.get() : nullptr) manager->DoubleEarning(on);
}

void Doubler::WriteRecord(const PowerupModel& record) const {
    DoublerModel stored{record};
    // Drops the fraction, so an elapsed time of 12.7 is stored as 12 and the next load works with
    // the whole second.
    stored.timeElapsed = std::trunc(stored.timeElapsed);
    SaveRecord(stored, id);
}

std::optional<PowerupModel> Doubler::ReadRecord() const {
    std::optional<DoublerModel> stored = LoadRecord<DoublerModel>(id, IsLoadSkipped(false));
    // Nothing stored makes GetDataParams write a fresh idle record.
    if (!stored) return std::nullopt;
    return static_cast<PowerupModel>(*stored);
}

}  // namespace brindlewick
