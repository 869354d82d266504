#pragma once
// The timed upgrade shared by the truck, the food machine, the manager and the vet. The player
// pays at once; the new level arrives once the role's UpgradeEndTime has passed on the device's
// local wall clock, which runs on while the game is closed, so an upgrade survives a restart.
// Each role checks once a second of game time while upgrading. The steps common to the four are
// here; the role adds what is its own: the save, its achievement, its finished popup, the level.
//
// A role hands out a TimedUpgrade over its live record for each step (nobody keeps one), e.g.:
//     std::optional<TimedUpgrade> FoodManager::GetTimedUpgrade() {
//         return TimedUpgrade{foodModel.isUpgrading, foodModel.UpgradeEndTime, foodModel.currentLevel,
//                             maxLevels, minutesPerLevel, UpgradeImage.get(), UpgradingBG.get(),
//                             btnDisabler.get()};
//     }
//     start:      if (GetTimedUpgrade()->Begin(GetUpgradeAmount()) != UpgradeStart::Started) return;
//                 SaveDataParams(); ...the role's achievement, then the button sound
//     each second, while upgrading: if (GetTimedUpgrade()->Check()) UpgradeComplete();
//     UpgradeComplete: if (!GetTimedUpgrade()->Finish()) return; ...level + 1, never past maxLevels
//     DetectTime:      if (GetTimedUpgrade()->Shorten()) SaveDataParams();
// DetectTime saves the moved end time at once, so a watched video survives the game being killed.
#include <optional>

#include "game/boosts/upgrade_of.hpp"
#include "game/core/save/records.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace brindlewick {

class BtnDisabler;
class CurrencyUnit;

enum class UpgradeStart {
    Started,           // paid; the record says upgrading (the role saves it)
    AtMaxLevel,        // nothing happened
    AlreadyUpgrading,  // an upgrade runs already; nothing happened (never paid twice)
    NotEnoughCoins,    // the no-coins popup is shown; nothing else changed
    PaymentRefused,    // no wallet, or it refused the subtraction (logged there); nothing changed
};

struct TimedUpgrade {
    bool& isUpgrading;
    DateTime& UpgradeEndTime;
    int level;
    int maxLevels;
    int minutesPerLevel;  // the unit's duration parameter; the upgrade from level L takes L times it
    engine::Image* UpgradeImage = nullptr;      // progress fill; may be absent
    engine::GameObject* UpgradingBG = nullptr;  // shown while upgrading; may be absent
    BtnDisabler* btnDisabler = nullptr;         // may be absent

    // A start, all but the save: the level check, a running upgrade refused, the price check
    // (a copy of price; the no-coins popup when short), the payment, the end time (now +
    // minutesPerLevel x level minutes, or 2 s with the developer override), the fill at 0, the
    // backdrop shown and the button disabled.
    UpgradeStart Begin(const CurrencyUnit& price) const;
    // One once-a-second check: backdrop shown, fill updated, button disabled. True when the end
    // time has passed and the role is to complete.
    bool Check() const;
    // The video shortcut: the end time 30 minutes earlier (saturating). False, and nothing
    // changed, when no upgrade runs.
    bool Shorten() const;
    // The common part of a completion: not upgrading, the zero end time, backdrop hidden, fill
    // at 0. False, and nothing changed, when no upgrade runs.
    [[nodiscard]] bool Finish() const;
    // Fraction of the full duration passed at `now`, clamped to 0..1; 1 for a duration <= 0.
    float Progress(DateTime now) const;

    // The device's local wall-clock time (the zero date-time when no clock is installed).
    static DateTime Now();
};

// What the upgrading popup asks of the role it shows; the four role components implement it.
class UpgradeRole {
public:
    // The role's upgrade state and level over its live record; nullopt while it has no record
    // in use (a vet not yet unlocked in this run).
    virtual std::optional<TimedUpgrade> GetTimedUpgrade() = 0;
    // Finishes the running upgrade now; does nothing when none runs.
    virtual void UpgradeComplete() = 0;
    // Moves the running upgrade's end 30 minutes earlier; does nothing when none runs.
    virtual void DetectTime() = 0;

protected:
    ~UpgradeRole() = default;  // components are never deleted through this interface
};

// The role of the unit shown (UnitController::instance), or nullptr when it is absent.
UpgradeRole* CurrentUnitRole(UpgradeOf role);

}  // namespace brindlewick
