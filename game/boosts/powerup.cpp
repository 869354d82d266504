/*
 * Counts a bought run down and carries it across pauses and restarts. Start loads the record, then
 * Counting calls Count while isEnabled holds, until DisableRun ends the run. EnableRun starts or
 * extends a run; both switches pass through ApplyEffect, where the subclass does its work, and
 * then save. Time away is charged from the wall clock at the next load, using the moment stored
 * with the record. The time left is totalTime minus timeElapsed, in counted seconds rather than
 * real ones.
 */
#include "game/boosts/powerup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animator.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/persisted.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {
namespace {

constexpr const char* kIdleText = "00:00:00";

DateTime NowLocal() {
    const engine::WallClock* clock = engine::services().clock;
    return clock ? clock->NowLocal() : DateTime();
}

std::string TwoDigits(double part) {
    const long n = static_cast<long>(part);
    return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

// A stored time that is no finite number of at least 0 reads as 0.
void MendSeconds(float& seconds, std::string_view id, std::string_view what) {
    if (std::isfinite(seconds) && seconds >= 0.0F) return;
    LogMendedValue(id, std::string(what) + " is not a time of at least 0; 0 is used");
    seconds = 0.0F;
}

}  // namespace

std::string PowerupTimerText(float seconds) {
    if (!std::isfinite(seconds)) return kIdleText;
    const double t = seconds;
    // 3725 s gives "01:02:05"; hours are not wrapped, so 90000 s gives "25:00:00".
    return TwoDigits(std::trunc(t / 3600.0)) + ":" + TwoDigits(std::trunc(std::fmod(t / 60.0, 60.0))) + ":" +
           TwoDigits(std::trunc(std::fmod(t, 60.0)));
}

float Powerup::RoomToAdd() const {
    // Measured against the whole run, seconds already counted included: with a cap of 3600 and a
    // total of 3000, 600 fit, even if 1000 have passed.
    const float room = Cap() - std::max(totalTime, 0.0F);
    return room > 0.0F ? room : 0.0F;
}

void Powerup::ShowPowerupDialog() {
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->ShowPowerupsPopup(IsBell());
}

void Powerup::EnableRun(float t, bool restart) {
    // A run that ran out while the game was away can leave a total below zero; without this, 900
    // added to -200 would give only 700.
    if (totalTime < 0.0F) totalTime = 0.0F;
    if (restart) {
        totalTime = t;
        if (AchievementsManager* achievements = AchievementsManager::Instance.get()) {
            achievements->UpdateAchievementsProgress(std::string(AchievementKey()), 1);
        }
        if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayPowerupStartSound();
    } else {
        totalTime += t;
    }
    if (totalTime > Cap()) totalTime = Cap();
    if (anim) anim->SetBool(AnimatorBool(), true);
    isEnabled = true;
    ApplyEffect(true);
    SaveDataParams();
}

void Powerup::DisableRun() {
    // Settled before saving, so the stored record is idle and the next load does not start the run
    // again.
    SettleIdle();
    SaveDataParams();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayPowerupStopSound();
}

// Also used on load, so it neither saves nor plays a sound; DisableRun adds both.
void Powerup::SettleIdle() {
    if (anim) anim->SetBool(AnimatorBool(), false);
    isEnabled = false;
    if (timerText) timerText->text = kIdleText;
    timeElapsed = 0.0F;
    totalTime = 0.0F;
    ApplyEffect(false);
}

void Powerup::SaveDataParams() {
    if (id.empty()) return;
    PowerupModel record;
    record.MaxTime = kStoredMaxTime;
    record.totalTime = totalTime;
    record.timeElapsed = timeElapsed;
    record.isEnabled = isEnabled;
    record.time = NowLocal();
    WriteRecord(record);
}

void Powerup::GetDataParams() {
    if (id.empty()) {
        // Nothing to load: a run only lives in memory; an idle one still settles its effect.
        if (!isEnabled) SettleIdle();
        return;
    }
    std::optional<PowerupModel> record = ReadRecord();
    if (!record) {
        totalTime = 0.0F;
        timeElapsed = 0.0F;
        isEnabled = false;
        SaveDataParams();
        SettleIdle();
        return;
    }
    MendSeconds(record->totalTime, id, "totalTime");
    MendSeconds(record->timeElapsed, id, "timeElapsed");
    totalTime = record->totalTime;
    timeElapsed = record->timeElapsed;
    isEnabled = record->isEnabled;
    if (isEnabled) {
        // A clock that went backwards gives no time back.
        const double away = std::max(0.0, (NowLocal() - record->time).TotalSeconds());
        // Cleared so that a run with less than one second left falls through to SettleIdle;
        // otherwise EnableRun sets it again.
        isEnabled = false;
        const double left = std::trunc(static_cast<double>(totalTime) - timeElapsed);
        if (left >= 1.0) {
            timeElapsed = 0.0F;
            // A total of 1800 with 600 counted and 300.9 s away restarts as 900. EnableRun saves
            // with the current time, so the same absence is not charged twice.
            EnableRun(static_cast<float>(left - std::trunc(away)), true);
        }
    }
    if (!isEnabled) SettleIdle();
}

void Powerup::Start() {
    // Room 0's powerups are opened step by step by the tutorial popups; without them in the
    // game nothing would ever open them.
    if (UnitController* unit = UnitController::instance.get(); unit && !unit->isTutorialUnit && !TutorialController::Instance) {
        if (IsBell()) {
            unit->UnlockBell();
        } else {
            unit->UnlockDoubler();
        }
    }
    timeElapsed = 0.0F;
    totalTime = 0.0F;
    isEnabled = false;
    GetDataParams();
    StartCoroutine(Counting());
}

engine::Routine Powerup::Counting() {
    // Lives as long as the powerup: its object goes with the room.
    while (true) {
        if (isEnabled) {
            Count();
            // These are game seconds: at the bell's scale of 2 a count takes one real second, at
            // scale 1 it takes two.
            co_await engine::WaitForSeconds(2.0);
        } else {
            // While idle this only polls, so a run enabled meanwhile gets its first count within
            // about one game second.
            co_await engine::WaitForSeconds(1.0);
        }
    }
}

void Powerup::Count() {
    timeElapsed += 1.0F;
    time = totalTime - timeElapsed;
    if (timerText) timerText->text = PowerupTimerText(time);
    if (time <= 0.0F) DisableRun();
}

void Powerup::OnApplicationPause(bool paused) {
    if (paused) {
        // The resume reads this record back, so its time marks where the absence begins.
        SaveDataParams();
    } else {
        GetDataParams();
    }
}

void Powerup::OnApplicationQuit() { SaveDataParams(); }

void Powerup::OnDestroy() { SaveDataParams(); }

}  // namespace brindlewick
