// The truck station of the Machines row (right) and the picker template.
//
// Save keys, readable per room: the truck "<animal>_truck" ("cat_truck"), its pickers
// "<animal>_picker1", "<animal>_picker2", ... in hiring order (the truck's feederIdPrefix
// "<animal>_picker"); the animal name in lower case. The tutorial room keeps cats, so its truck
// continues in room 0's record, as its manager, fields, food machine and vet do.
//
// Pickers walk the right lane (world x = kPickerLaneX) from the unloading point, which is the
// trigger tagged "Delivery", up to the fields' pick-up points. They are the truck's children,
// so the route's heights are taken in the truck's frame.
#include <string>

#include "content/room/room_parts.hpp"
#include "content/scenes.hpp"
#include "content/ui_kit.hpp"
#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/physics2d.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/picker_anim_controller.hpp"
#include "game/production/picker_girl_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/animal_names.hpp"

namespace content::room {

using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

namespace {

constexpr Vector2 kTruckPos{250.0F, 0.0F};
constexpr Vector2 kTruckSize{460.0F, 320.0F};
// Near the top of the Machines row, just below field 1, in the picker lane.
constexpr Vector2 kUnloadPoint{kPickerLaneX - kTruckPos.x, 250.0F};
constexpr Vector2 kUnloadBox{120.0F, 120.0F};
constexpr Vector2 kPickerSize{90.0F, 130.0F};
constexpr Vector2 kPickerBox{60.0F, 60.0F};

std::string KeyStem(const RoomParams& room) { return brindlewick::LowerName(room.animalManaging); }

// The truck drives off when full and comes back; "Move" and "Return" each play 1.5 s.
void TruckAnimator(engine::Animator& a) {
    a.AddState("Idle");
    a.AddState("Move", 1.5, {}, "IdleGone");
    a.AddState("IdleGone");
    a.AddState("Return", 1.5, {}, "Idle");
    a.AddTransition({}, "Move", "Move");
    a.AddTransition({}, "Return", "Return");
}

void PickerAnimator(engine::Animator& a) {
    a.AddState("Idle");
    a.AddState("WalkFront");
    a.AddState("WalkBack");
    a.AddState("Pick", 0.5, {}, "Idle");
    a.AddTransition({}, "Front", "WalkFront");
    a.AddTransition({}, "Back", "WalkBack");
    a.AddTransition({}, "Pick", "Pick");
    a.AddBoolTransition("WalkFront", "Walk", false, "Idle");
    a.AddBoolTransition("WalkBack", "Walk", false, "Idle");
}

// The picker: her two views with the basket between them. The basket's three boxes sit where
// the truck looks for them: first child, its second child, children 0 to 2; each box's first
// child is the image that shows the unit's animal.
engine::Template PickerTemplate(const RoomParams& room) {
    const float speed = room.pickerInitMoveSpeed;
    const int basket = room.PickerInitBasketSize;
    return {"Picker", [speed, basket](GameObject& root) {
                root.SetSizeDelta(kPickerSize);
                GameObject& body = ui::Node(root, "Body", {0.0F, 0.0F}, kPickerSize);
                GameObject& front = ui::Picture(body, "Front", "picker_front", {0.0F, 0.0F}, kPickerSize);
                GameObject& boxes = ui::Node(body, "Basket", {0.0F, -22.0F}, {84.0F, 30.0F});
                GameObject& back = ui::Picture(body, "Back", "picker_back", {0.0F, 0.0F}, kPickerSize);
                back.SetActive(false);

                auto& picker = root.AddComponent<brindlewick::PickerGirlController>();
                for (int i = 0; i < 3; ++i) {
                    GameObject& box = ui::Picture(boxes, "Box" + std::to_string(i + 1), "basket_box",
                                                  {-27.0F + 27.0F * static_cast<float>(i), 0.0F}, {26.0F, 26.0F});
                    ui::Picture(box, "Animal", "", {0.0F, 2.0F}, {22.0F, 22.0F});
                    box.SetActive(false);
                    picker.animalsInBoxes.emplace_back(box);
                }
                picker.pickerFront = front;
                picker.pickerBack = back;
                picker.initMoveSpeed = speed;
                picker.moveSpeed = speed;
                picker.basketFill = 0;
                picker.currentLevel = 1;
                picker.basketSize = basket;

                auto& animator = root.AddComponent<engine::Animator>();
                PickerAnimator(animator);
                root.AddComponent<brindlewick::PickerAnimController>().anim = animator;
                root.AddComponent<engine::BoxCollider2D>().size = kPickerBox;
            }};
}

// The upgrade button's price beside its level, as the button look expects them.
brindlewick::BtnDisabler& UpgradeLook(engine::Button& button) {
    GameObject& o = button.gameObject();
    auto& look = o.AddComponent<brindlewick::BtnDisabler>();
    // The station's caption is the level label.
    engine::Text& level = *o.Find("Caption")->GetComponent<engine::Text>();
    GameObject& coin = ui::Picture(o, "CoinIcon", "icon_coin", {40.0F, 0.0F}, {48.0F, 48.0F});
    engine::Text& cost = ui::Label(o, "Cost", "", {130.0F, 0.0F}, {170.0F, 70.0F}, 30.0F, TextAlignment::MiddleLeft,
                                   palette::kWhite);
    JoinLook(look, button, level, coin, cost);
    return look;
}

}  // namespace

void BuildTruck(RoomBuild& b, GameObject& machines) {
    Station truck = MakeStation(machines, "Truck", "truck", "Truck", kTruckPos, kTruckSize);
    b.unit.deliveryParent = truck.root;
    b.unit.deliveryLocked = truck.locked;
    b.unit.deliveryUnlocked = truck.unlocked;
    b.unit.deliveryTruck = truck.unlocked;
    b.unit.deliveryBtn = truck.unlockButton;
    b.unit.deliveryUnlockedBtn = truck.upgradeButton;
    GameObject& indicator = Indicator(*truck.root, {60.0F, 190.0F});
    b.unit.deliveryIndicator = &indicator;

    auto& dm = truck.root->AddComponent<brindlewick::DeliveryManager>();
    b.unit.deliveryManager = dm;
    dm.id = KeyStem(b.params) + "_truck";
    dm.saveInterval = kPacedSaveSeconds;
    dm.feederIdPrefix = KeyStem(b.params) + "_picker";
    dm.maxLevels = b.limits.deliveryMaxLevels;
    dm.maxPicker = b.limits.maxPicker;
    dm.pickerTemplate = PickerTemplate(b.params);
    for (std::string_view kind : kKindNames) dm.animalImgs.push_back("animal:" + std::string(kind));
    dm.indicationIcon = indicator;

    GameObject& look = *truck.unlocked;
    auto& animator = look.AddComponent<engine::Animator>();
    TruckAnimator(animator);
    dm.truckAnim = animator;

    // At the dock the load shows; while away, the countdown and, once a video is ready, its button.
    GameObject& fill = ui::Picture(look, "Load", "panel", {-120.0F, 150.0F}, {170.0F, 64.0F});
    dm.CapacityFilled = ui::Label(fill, "CapacityFilled", "0/2", {0.0F, 0.0F}, {170.0F, 64.0F}, 34.0F);
    dm.truckFillGo = fill;
    GameObject& away = ui::Picture(look, "Away", "panel", {-110.0F, 150.0F}, {200.0F, 64.0F});
    ui::Picture(away, "Clock", "icon_clock", {-74.0F, 0.0F}, {44.0F, 44.0F});
    dm.ReturnTime = ui::Label(away, "ReturnTime", "00:00:00", {22.0F, 0.0F}, {150.0F, 64.0F}, 30.0F);
    away.SetActive(false);
    dm.ReturnTimeGo = away;
    engine::Button& video =
        ui::ButtonNode(look, "TruckVideoBtn", "button", {-110.0F, 75.0F}, {200.0F, 64.0F}, palette::kTeal, "Return", 30.0F);
    video.onClick.AddListener([t = engine::Ref<brindlewick::DeliveryManager>(dm)] {
        if (t) t->CallAdForTruck();
    });
    video.gameObject().SetActive(false);
    dm.WatchVideoButton = &video.gameObject();

    // The upgrade button with its price and level, and over it, while upgrading, the progress.
    engine::Button& upgrade = *truck.upgradeButton;
    GameObject& upgradeObject = upgrade.gameObject();
    if (GameObject* caption = upgradeObject.Find("Caption")) {
        caption->SetAnchoredPosition({-110.0F, 0.0F});
        caption->SetSizeDelta({180.0F, 70.0F});
        dm.currLevelText = caption->GetComponent<engine::Text>();
    }
    UpgradeLook(upgrade);
    dm.upgradeBtn = upgradeObject;
    if (GameObject* cost = upgradeObject.Find("Cost")) dm.UpGradeAmount = cost->GetComponent<engine::Text>();
    upgrade.onClick.AddListener([t = engine::Ref<brindlewick::DeliveryManager>(dm)] {
        if (t) t->UpgradeClicked();
    });
    GameObject& upgrading = ui::Picture(look, "TruckUpgrading", "upgrading", upgradeObject.anchoredPosition(),
                                        upgradeObject.sizeDelta());
    upgrading.AddComponent<engine::Button>().onClick.AddListener([t = engine::Ref<brindlewick::DeliveryManager>(dm)] {
        if (t) t->OnUpgradingButtonClick();
    });
    GameObject& bar = ui::Picture(upgrading, "Bar", "bar_back", {0.0F, -20.0F}, {360.0F, 24.0F});
    engine::Image* progress = ui::Picture(bar, "Fill", "bar_fill", {0.0F, 0.0F}, {360.0F, 24.0F}).GetComponent<engine::Image>();
    progress->SetFillAmount(0.0F);
    dm.UpgradeImage = progress;
    upgrading.SetActive(false);
    dm.UpgradingBG = upgrading;

    // The tutorial room's truck is bought with its own button.
    truck.unlockButton->onClick.AddListener([t = engine::Ref<brindlewick::DeliveryManager>(dm)] {
        if (t) t->UnlockDeliveryBtn();
    });
    GameObject& vfx = ui::Picture(*truck.root, "UnlockVfx", "vfx_unlock", {0.0F, 40.0F}, kTruckSize);
    vfx.SetActive(false);
    dm.unlockVfx = vfx;

    GameObject& unload = ui::Node(*truck.root, "UnloadPoint", kUnloadPoint, kUnloadBox);
    unload.tag = "Delivery";
    unload.AddComponent<engine::BoxCollider2D>().size = kUnloadBox;
    dm.truckUnitPoint = unload;
}

}  // namespace content::room
