#pragma once
// The doubler powerup: while it runs, every coin amount added to the wallet counts twice (the
// wallet asks the shown unit's doubler) and the unit's manager shows its earning doubled. Its
// counting waits 2 s of game time per second counted, so it counts at half the bell's rate
// unless the bell runs. Bought with cash or a video through the powerup popup.
#include <optional>
#include <string_view>

#include "engine/ref.hpp"
#include "game/boosts/powerup.hpp"

namespace brindlewick {

class Bell;

class Doubler : public Powerup {
public:
    float MaxTime = kDefaultMaxTime;
    engine::Ref<brindlewick::Bell> bell;  // the unit's bell; nothing reads it

    void EnableDoubler(float t, bool restart) { EnableRun(t, restart); }
    void DisableDoubler() { DisableRun(); }
    float Cap() const override { return MaxTime; }

protected:
    bool IsBell() const override { return false; }
    std::string_view AnimatorBool() const override { return "Move"; }
    std::string_view AchievementKey() const override { return "Doubleman"; }
    void ApplyEffect(bool on) override;
    void WriteRecord(const PowerupModel& record) const override;
    std::optional<PowerupModel> ReadRecord() const override;

private:
    bool shownDoubled_ = false;  // the manager shows the doubled rate
};

}  // namespace brindlewick
