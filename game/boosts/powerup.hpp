#pragma once
// What the bell and the doubler share: a run of bought seconds, counted down by a routine that
// starts with the scene (one count, then 2 s of game time while running; 1 s while idle), capped
// at the powerup's maximum, and saved with the wall-clock time so that the time spent closed or
// paused is taken off when the run resumes (a resumed run restarts: achievement and start sound).
// Persisted under its own key (one record per powerup, shared by every room, so a bought run
// follows the player from room to room); it saves when paused, when quitting and when removed.
//
// Mended where the stored record cannot be used as it is: a total or counted time that is not a
// finite number of at least 0 reads as 0 (one log line each); a saved time later than now (a
// clock that went backwards) counts as no time away. A run that loads without time left, or a
// record that is not running, shows the idle look (no animation, "00:00:00"); each powerup then
// settles its effect (the bell's game speed back to 1).
// Room 0 opens its powerups through the tutorial popups; while the game has none, a powerup
// opens its own look there when it starts.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/save/records.hpp"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace brindlewick {

class Powerup : public IdHolder, public ISave {
public:
    static constexpr float kDefaultMaxTime = 28800.0F;  // 8 hours
    // The stored records always carry this cap; it is never read back.
    static constexpr float kStoredMaxTime = 480.0F;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> timerText;  // "00:00:00" while idle
    float totalTime = 0.0F;    // seconds granted to the current run
    float time = 0.0F;         // seconds remaining: totalTime - timeElapsed
    float timeElapsed = 0.0F;  // seconds counted in the current run
    bool isEnabled = false;

    // The powerup's button: its popup.
    void ShowPowerupDialog();
    void SaveDataParams() override;
    // Loads the record and resumes a saved run, less the time away.
    void GetDataParams() override;

    // The cap on totalTime.
    virtual float Cap() const = 0;
    // Seconds a purchase can still add to the run; 0 at the cap.
    float RoomToAdd() const;

protected:
    // Adds t seconds to the run (restart false) or starts a run of t seconds (restart true).
    void EnableRun(float t, bool restart);
    void DisableRun();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // What tells the two apart.
    virtual bool IsBell() const = 0;
    virtual std::string_view AnimatorBool() const = 0;  // "Ring" or "Move"
    virtual std::string_view AchievementKey() const = 0;
    virtual void ApplyEffect(bool on) = 0;
    virtual void WriteRecord(const PowerupModel& record) const = 0;
    virtual std::optional<PowerupModel> ReadRecord() const = 0;

private:
    engine::Routine Counting();
    void Count();
    // The run is over without a stop: the idle look and values, and the effect off.
    void SettleIdle();
};

// H:M:S of the remaining seconds, each cut to a whole number and two digits below 10.
std::string PowerupTimerText(float seconds);

}  // namespace brindlewick
