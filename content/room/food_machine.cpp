// The food machine station, left in the Machines row: the machine with its rate and stock,
// its upgrade button and progress, the shortage badge, the loading point the feeders walk from,
// and the feeder and food-box templates. Save keys, per room: "<animal>_food" for the machine
// and "<animal>_feeder1", "<animal>_feeder2", ... for its feeders (animal name in lower case).
#include <cctype>
#include <string>

#include "content/room/room_parts.hpp"
#include "content/ui_kit.hpp"
#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/physics2d.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/production/box.hpp"
#include "game/production/feeder_anim_controller.hpp"
#include "game/production/feeder_boy_controller.hpp"
#include "game/production/food_manager.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/animal_names.hpp"

namespace content::room {

using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

namespace {

constexpr Vector2 kMachinePos{-270.0F, 0.0F};
constexpr Vector2 kMachineSize{360.0F, 320.0F};
// Where the feeders load, in the station's frame: on the left lane, at the machine's top.
constexpr Vector2 kFeedPoint{kFeederLaneX - kMachinePos.x, 100.0F};

// A feeder: its two looks (walking out, walking back) and its basket; the animator follows the
// feeder's calls: "Walk" with "Front" or "Back" walks, "Feed" feeds, no "Walk" stands.
engine::Template FeederTemplate(float initMoveSpeed) {
    return {"Feeder", [initMoveSpeed](GameObject& root) {
                root.SetSizeDelta({90.0F, 130.0F});
                auto& animator = root.AddComponent<engine::Animator>();
                animator.AddState("Idle");
                animator.AddState("WalkFront");
                animator.AddState("WalkBack");
                animator.AddState("Feed", 1.0, {}, "Idle");
                animator.AddTransition("", "Feed", "Feed");
                animator.AddTransition("", "Front", "WalkFront");
                animator.AddTransition("", "Back", "WalkBack");
                animator.AddBoolTransition("WalkFront", "Walk", false, "Idle");
                animator.AddBoolTransition("WalkBack", "Walk", false, "Idle");
                auto& anim = root.AddComponent<brindlewick::FeederAnimController>();
                anim.anim = animator;
                root.AddComponent<engine::BoxCollider2D>().size = {60.0F, 60.0F};
                auto& feeder = root.AddComponent<brindlewick::FeederBoyController>();
                feeder.initMoveSpeed = initMoveSpeed;
                feeder.feederFront = &ui::Picture(root, "Front", "feeder_front", {0.0F, 0.0F}, {90.0F, 130.0F});
                GameObject& back = ui::Picture(root, "Back", "feeder_back", {0.0F, 0.0F}, {90.0F, 130.0F});
                back.SetActive(false);
                feeder.feederBack = &back;
                ui::Picture(root, "Basket", "basket_box", {0.0F, -25.0F}, {56.0F, 40.0F});
            }};
}

}  // namespace

// The box a field's feed machine drops; its feed shows once it is in the machine, and its
// animation removes it.
engine::Template FoodBoxTemplate() {
    return {"FoodBox", [](GameObject& root) {
                root.SetSizeDelta({60.0F, 60.0F});
                root.AddComponent<engine::Image>().sprite = "food_box";
                root.AddComponent<engine::BoxCollider2D>().size = {50.0F, 50.0F};
                root.AddComponent<engine::Animator>().AddState("Drop", 1.5, "DestroyBox");
                GameObject& feed = ui::Picture(root, "Feed", "feed", {0.0F, 0.0F}, {40.0F, 30.0F});
                feed.SetActive(false);
                auto& box = root.AddComponent<brindlewick::Box>();
                box.food = &feed;
                box.dropDistance = kBoxDrop;
            }};
}

void BuildFoodMachine(RoomBuild& b, GameObject& machines) {
    Station food = MakeStation(machines, "FoodMachine", "food_machine", "Feed", kMachinePos, kMachineSize);
    b.unit.foodParent = food.root;
    b.unit.foodLocked = food.locked;
    b.unit.foodUnlocked = food.unlocked;
    b.unit.foodBtn = food.unlockButton;
    b.unit.foodUnlockedBtn = food.upgradeButton;
    GameObject& feedLocked = ui::Picture(*food.root, "MachineLocked", "panel", {0.0F, 40.0F}, {360.0F, 320.0F},
                                         {0.2F, 0.2F, 0.2F, 0.35F});
    feedLocked.SetActive(false);
    b.unit.feedMachineLocked = &feedLocked;
    b.unit.foodIndicator = &Indicator(*food.root, {150.0F, 190.0F});

    auto& machine = food.root->AddComponent<brindlewick::FoodManager>();
    const std::string animal = brindlewick::LowerName(b.params.animalManaging);
    machine.id = animal + "_food";
    machine.feederIdPrefix = animal + "_feeder";
    machine.maxLevels = b.limits.foodMaxLevels;
    machine.MaxFeeders = b.limits.MaxFeeders;
    machine.feederTemplate = FeederTemplate(b.params.feederInitMoveSpeed);
    machine.indicationIcon = b.unit.foodIndicator;
    b.unit.foodManager = machine;

    // The rate and the stock on the machine.
    GameObject& look = *food.unlocked;
    GameObject& plate = ui::Picture(look, "Readout", "panel", {0.0F, 118.0F}, {230.0F, 92.0F}, palette::kDim);
    machine.FoodPerSec = &ui::Label(plate, "FoodPerSec", "0/Sec", {0.0F, 21.0F}, {220.0F, 40.0F}, 32.0F,
                                    TextAlignment::MiddleCenter, palette::kWhite);
    machine.FoodInStock = &ui::Label(plate, "FoodInStock", "0/0", {0.0F, -21.0F}, {220.0F, 40.0F}, 32.0F,
                                     TextAlignment::MiddleCenter, palette::kWhite);

    // The upgrade button: the level, and the price with its coin while an upgrade can start.
    engine::Button& upgrade = *food.upgradeButton;
    GameObject& button = upgrade.gameObject();
    auto& disabler = button.AddComponent<brindlewick::BtnDisabler>();
    GameObject* caption = button.Find("Caption");
    engine::Text* level = caption ? caption->GetComponent<engine::Text>() : nullptr;
    if (!caption || !level) {
        level = &ui::Label(button, "Caption", "", {0.0F, 0.0F}, {0.0F, 0.0F}, 25.0F, TextAlignment::MiddleCenter,
                           palette::kWhite);
        caption = &level->gameObject();
    }
    level->text = "Lvl 1";
    level->fontSize = 25.0F;
    caption->SetAnchoredPosition(disabler.enablePos);
    caption->SetSizeDelta(disabler.enableSize);
    GameObject& coin = ui::Picture(button, "Coin", "icon_coin", {-60.0F, -18.0F}, {30.0F, 30.0F});
    engine::Text& cost = ui::Label(button, "Cost", "x0", {25.0F, -18.0F}, {140.0F, 34.0F}, 26.0F,
                                   TextAlignment::MiddleLeft, palette::kWhite);
    JoinLook(disabler, upgrade, *level, coin, cost);
    machine.upgradeBtn = &button;
    machine.currLevelText = level;
    machine.UpgradeAmount = &cost;

    // While upgrading: the overlay with the progress; a tap opens the upgrading popup.
    GameObject& upgrading = ui::Picture(look, "Upgrading", "upgrading", {0.0F, 0.0F}, kMachineSize);
    auto& upgradingTap = upgrading.AddComponent<engine::Button>();
    ui::Picture(upgrading, "BarBack", "bar_back", {0.0F, -100.0F}, {280.0F, 30.0F});
    GameObject& fill = ui::Picture(upgrading, "BarFill", "bar_fill", {0.0F, -100.0F}, {280.0F, 30.0F});
    auto* fillImage = fill.GetComponent<engine::Image>();
    fillImage->SetFillAmount(0.0F);
    upgrading.SetActive(false);
    machine.UpgradeImage = fillImage;
    machine.UpgradingBG = &upgrading;

    GameObject& vfx = ui::Picture(*food.root, "UnlockVfx", "vfx_unlock", {0.0F, 40.0F}, kMachineSize);
    vfx.SetActive(false);
    machine.unlockVfx = &vfx;

    GameObject& point = ui::Node(*food.root, "FeedUnitPoint", kFeedPoint, {80.0F, 80.0F});
    point.tag = "Feed";
    point.AddComponent<engine::BoxCollider2D>().size = {80.0F, 80.0F};
    machine.feedUnitPoint = &point;

    engine::Ref<brindlewick::FoodManager> self = machine;
    upgrade.onClick.AddListener([self] {
        if (self) self->UpgradeClicked();
    });
    food.unlockButton->onClick.AddListener([self] {
        if (self) self->UnlockFoodBtn();
    });
    upgradingTap.onClick.AddListener([self] {
        if (self) self->OnUpgradingButtonClick();
    });

}

}  // namespace content::room
