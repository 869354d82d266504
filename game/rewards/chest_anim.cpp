/*
 * Plays a store chest's opening as one coroutine, started whenever the object is enabled and has
 * an animator. The coroutine only shakes the chest, shows the effect and fires the trigger; the
 * change of look comes back from outside as messages registered in Awake.
 */
#include "game/rewards/chest_anim.hpp"

#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "game/core/show.hpp"

namespace brindlewick {
namespace {

constexpr double kShakeLeg = 0.08;     // one sway of the closed chest, seconds
constexpr float kShakeReach = 14.0F;   // how far it sways, local units

}  // namespace

void StoreChestAnim::Awake() {
    anim = GetComponent<engine::Animator>();
    // The handlers are found by these strings, so they must match the names the sender uses.
    OnMessage("SwitchToOpen", [this] { SwitchToOpen(); });
    OnMessage("SwitchToClose", [this] { SwitchToClose(); });
}

void StoreChestAnim::OnEnable() {
    if (anim) StartCoroutine(Opening());
}

engine::Routine StoreChestAnim::Opening() {
    // With 2 s, 2 / 0.16 gives 12 whole pairs, so 24 legs lasting 1.92 s, which end just before
    // the wait below does. Under 0.16 s there is no sway.
    if (close && shakeTime > 0.0F) {
        // An even number of legs brings the chest back to where it stood.
        const int legs = 2 * static_cast<int>(shakeTime / (2 * kShakeLeg));
        if (legs > 0) {
            engine::TweenSettings sway;
            sway.name = "chest_shake";
            sway.axis = engine::TweenAxis::X;
            sway.to = close->localPosition().x + kShakeReach;
            sway.time = kShakeLeg;
            sway.loop = engine::LoopType::PingPong;
            sway.loops = legs;
            sway.ease = engine::EaseType::InOutSine;
            world().tweens().Start(*close, std::move(sway));
        }
    }
    co_await engine::WaitForSeconds(shakeTime);
    EnableVfx();
    co_await engine::WaitForSeconds(kVfxLead);
    if (anim) anim->SetTrigger("Open");
}

void StoreChestAnim::SwitchToOpen() {
    // Swaps only when both looks exist, so a chest with a single look is not hidden.
    if (!open || !close) return;
    Show(open, true);
    Show(close, false);
}

void StoreChestAnim::SwitchToClose() {
    if (open && close) {
        Show(close, true);
        Show(open, false);
    }
    Show(vfx, false);
}

void StoreChestAnim::EnableVfx() { Show(vfx, true); }

}  // namespace brindlewick
