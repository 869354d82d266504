#pragma once
// The warehouse screen's decorative truck: WarehouseTruckAnim drives it in and out on two named
// tweens of its local x, WarehouseTruck turns its tyres while it moves. Decor only: nothing of
// the stock depends on them. Game time throughout (ignoreTimesclae is kept for the scene data
// and not read).
//   PlayAnimation()   stops both legs, puts the truck at xStartPos and starts the first leg to
//                     (its local y + xStartOffset) after delay1, over time1;
//   OnAnimComplete()  the first leg's end: the truck at xRestartPos, the second leg by
//                     xOffset2 after delay2, over time2.
// `arrived` fires at the first leg's end, `left` at the second's: the scene binds the horn and
// WarehouseTruck::StopMoving to them. A truck shown with animateOnStart plays at once.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/signal.hpp"
#include "engine/tween.hpp"

namespace brindlewick {

class WarehouseTruckAnim : public engine::Component {
public:
    static constexpr const char* kFirstLeg = "warehouse_truck_anim_1";
    static constexpr const char* kSecondLeg = "warehouse_truck_anim_2";

    float delay1 = 0.0F;
    float time1 = 1.0F;
    float delay2 = 0.0F;
    float time2 = 1.0F;
    float xStartOffset = 0.0F;
    float xOffset2 = 0.0F;
    float xStartPos = 0.0F;
    float xRestartPos = 0.0F;
    engine::LoopType loopType = engine::LoopType::None;
    engine::EaseType easeType = engine::EaseType::Linear;
    int loops = -1;  // plays of a looping leg; -1: for ever
    bool animateOnStart = false;
    bool ignoreTimesclae = false;
    engine::Signal<> arrived;
    engine::Signal<> left;

    void PlayAnimation();
    void OnAnimComplete();
    // Either leg is still to come or under way.
    bool IsPlaying() const;

protected:
    void OnEnable() override;

private:
    engine::TweenSettings Leg(const char* name, float to, float time, float delay) const;
};

class WarehouseTruck : public engine::Component {
public:
    engine::Ref<engine::GameObject> frontTyre;
    engine::Ref<engine::GameObject> rearTyre;
    float speed = 5.0F;  // degrees per second of game time, counter-clockwise
    bool moving = false;

    void StopMoving() { moving = false; }

protected:
    void OnEnable() override { moving = true; }
    void Update() override;
};

}  // namespace brindlewick
