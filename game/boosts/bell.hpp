#pragma once
// The bell powerup: while it runs, game time passes at twice the real rate (the world's time
// scale is 2 exactly as long as it runs; it counts one second per real second). Bought with
// cash or a video through the powerup popup. The game is never left fast by a bell that is not
// running: a load that leaves it idle sets the scale to 1, and so does a running bell removed
// with its room (its saved run resumes with the next room's bell), unless another bell has
// taken the speed over meanwhile (the next room's bell starts before the old room is gone).
#include <optional>
#include <string_view>

#include "engine/ref.hpp"
#include "game/boosts/powerup.hpp"

namespace brindlewick {

class Bell : public Powerup {
public:
    float maxTime = kDefaultMaxTime;

    void EnableBell(float t, bool restart) { EnableRun(t, restart); }
    void DisableBell() { DisableRun(); }
    float Cap() const override { return maxTime; }

protected:
    void OnDestroy() override;
    bool IsBell() const override { return true; }
    std::string_view AnimatorBool() const override { return "Ring"; }
    std::string_view AchievementKey() const override { return "Partnerman"; }
    void ApplyEffect(bool on) override;
    void WriteRecord(const PowerupModel& record) const override;
    std::optional<PowerupModel> ReadRecord() const override;

private:
    // The running bell that set the game's speed; absent once it is gone.
    static inline engine::Ref<Bell> speedOwner_;
    // True when no other live bell holds the speed.
    bool MayResetSpeed() const;
};

}  // namespace brindlewick
