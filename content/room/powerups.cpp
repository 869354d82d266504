// The bell and the doubler, side by side between the manager and the vet. Locked, a grey plate
// with a padlock; unlocked, the powerup's picture (tapped, it opens the powerup popup) over its
// timer, which counts down while it runs; running, the picture swings (the bell) or pulses (the
// doubler) over a glow. The rooms of the first kind (room 0 and the tutorial room) start locked:
// the tutorial opens them there; every other room has them open from the start.
#include <string>
#include <string_view>

#include "content/game_data.hpp"
#include "content/room/room_parts.hpp"
#include "content/ui_kit.hpp"
#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/boosts/bell.hpp"
#include "game/boosts/doubler.hpp"
#include "game/boosts/powerup_anim_controller.hpp"
#include "game/state/unit_controller.hpp"

namespace content::room {

namespace {

using brindlewick::Powerup;
using brindlewick::PowerupAnimController;
using engine::GameObject;
using engine::TextAlignment;
namespace palette = ui::palette;

// One record per powerup for the whole game: a run bought in one room goes on in the next.
constexpr const char* kBellKey = "Bell";
constexpr const char* kDoublerKey = "Doubler";

struct PowerupLooks {
    GameObject* holder = nullptr;
    GameObject* locked = nullptr;
    GameObject* unlocked = nullptr;
};

template <class P>
P& BuildPowerup(GameObject& offices, std::string name, std::string_view sprite, std::string_view runningBool,
                PowerupAnimController::Motion motion, float x, bool startsLocked, PowerupLooks& looks) {
    GameObject& holder = ui::Node(offices, name, {x, 20.0F}, {170.0F, 260.0F});
    auto& powerup = holder.AddComponent<P>();

    GameObject& locked = ui::Picture(holder, "Locked", "button_round", {0.0F, 30.0F}, {150.0F, 150.0F},
                                     palette::kGrey);
    ui::Picture(locked, "Lock", "icon_lock", {0.0F, 0.0F}, {70.0F, 70.0F});

    GameObject& unlocked = ui::Node(holder, "Unlocked", {0.0F, 0.0F}, {170.0F, 260.0F});
    GameObject& glow = ui::Picture(unlocked, "Glow", "button_round", {0.0F, 30.0F}, {178.0F, 178.0F},
                                   {1.0F, 0.86F, 0.35F, 0.55F});
    glow.SetActive(false);
    engine::Button& button = ui::ButtonNode(unlocked, name + "Btn", sprite, {0.0F, 30.0F}, {150.0F, 150.0F},
                                            palette::kWhite);
    auto& animator = button.gameObject().AddComponent<engine::Animator>();
    PowerupAnimController::SetUpStates(animator, runningBool);
    auto& look = button.gameObject().AddComponent<PowerupAnimController>();
    look.anim = &animator;
    look.glow = &glow;
    look.motion = motion;
    GameObject& timer = ui::Picture(unlocked, "Timer", "panel", {0.0F, -90.0F}, {170.0F, 58.0F});
    engine::Text& timerLabel = ui::Label(timer, "Text", "00:00:00", {0.0F, 0.0F}, {160.0F, 50.0F}, 32.0F,
                                   TextAlignment::MiddleCenter, palette::kInk);

    powerup.anim = &animator;
    powerup.timerText = &timerLabel;
    const engine::Ref<Powerup> self = &powerup;
    button.onClick.AddListener([self] {
        if (self) self->ShowPowerupDialog();
    });

    locked.SetActive(startsLocked);
    unlocked.SetActive(!startsLocked);
    looks = {&holder, &locked, &unlocked};
    return powerup;
}

}  // namespace

void BuildPowerups(RoomBuild& b, GameObject& offices) {
    const bool startsLocked = b.params.animalManaging == kKindNames[0];
    PowerupLooks bellLooks, doublerLooks;
    auto& bell = BuildPowerup<brindlewick::Bell>(offices, "Bell", "bell", "Ring", PowerupAnimController::Motion::Swing,
                                                 -88.0F, startsLocked, bellLooks);
    bell.id = kBellKey;
    auto& doubler = BuildPowerup<brindlewick::Doubler>(offices, "Doubler", "doubler", "Move",
                                                       PowerupAnimController::Motion::Pulse, 88.0F, startsLocked,
                                                       doublerLooks);
    doubler.id = kDoublerKey;
    doubler.bell = &bell;

    b.unit.Bell = &bell;
    b.unit.doubler = &doubler;
    b.unit.bell = bellLooks.holder;
    b.unit.bellLocked = bellLooks.locked;
    b.unit.bellUnlocked = bellLooks.unlocked;
    b.unit.doublerr = doublerLooks.holder;
    b.unit.doublerLocked = doublerLooks.locked;
    b.unit.doublerUnlocked = doublerLooks.unlocked;
}

}  // namespace content::room
