/*
 * Drives the world's time scale from the bell's run state and stores the run as a BellModel.
 * speedOwner_ is shared by all bells, so one going idle cannot slow down a run that another
 * started.
 */
#include "game/boosts/bell.hpp"

#include "engine/world.hpp"
#include "game/core/persisted.hpp"

namespace brindlewick {

bool Bell::MayResetSpeed() const {
    const Bell* owner = speedOwner_.get();
    return !owner || owner == this;
}

void Bell::ApplyEffect(bool on) {
    if (on) {
        speedOwner_ = this;
        world().SetTimeScale(2.0);
        return;
    }
    // With no owner the reset still happens, so a bell that loads idle clears a leftover scale.
    if (!MayResetSpeed()) return;
    speedOwner_.reset();
    world().SetTimeScale(1.0);
}

void Bell::OnDestroy() {
    Powerup::OnDestroy();
    // This bell reads as gone already: an owner still alive is another bell.
    if (MayResetSpeed()) world().SetTimeScale(1.0);
}

void Bell::WriteRecord(const PowerupModel& record) const { SaveRecord(BellModel{record}, id); }

std::optional<PowerupModel> Bell::ReadRecord() const {
    std::optional<BellModel> stored = LoadRecord<BellModel>(id, IsLoadSkipped(false));
    if (!stored) return std::nullopt;
    return static_cast<PowerupModel>(*stored);
}

}  // namespace brindlewick
