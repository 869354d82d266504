// The manager's station, on the left of the Offices row: the manager at the desk with the
// unit's earning, the upgrade button (level and price, greyed while upgrading), the upgrading
// backdrop with its progress that opens the upgrading popup, and the tutorial's unlock. The
// fields, the vet and the machines are built by their own files; WireManager joins them to the
// manager once the whole room exists.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/room/room_parts.hpp"
#include "content/ui_kit.hpp"
#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/food_manager.hpp"
#include "game/production/manager_anim_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/vet_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/animal_names.hpp"

namespace content::room {

namespace {

using brindlewick::ManagerController;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

// The unlock buttons' pictures as the manager switches them (the pressed ones are not shown).
constexpr std::string_view kEnabledButton = "button";
constexpr std::string_view kDisabledButton = "bar_back";
// The upgrade button's face is laid out in the small units its level label is sized in.
constexpr float kFaceScale = 2.0F;
constexpr Vector2 kFaceSize{150.0F, 60.0F};

void Bind(engine::Button& button, ManagerController& manager, void (ManagerController::*action)()) {
    button.onClick.AddListener([m = engine::Ref<ManagerController>(&manager), action] {
        if (m) (m.get()->*action)();
    });
}

// The figure at the desk; its looks follow the manager's three idle triggers.
engine::Animator& Figure(GameObject& look) {
    GameObject& figure = ui::Picture(look, "Figure", "manager", {-85.0F, 20.0F}, {140.0F, 190.0F});
    auto& animator = figure.AddComponent<engine::Animator>();
    brindlewick::AddManagerLooks(animator);
    return animator;
}

// Level label, coin and price on the upgrade button, with the look switch over them.
void UpgradeFace(engine::Button& button, ManagerController& manager) {
    GameObject& object = button.gameObject();
    object.SetSizeDelta(kFaceSize * kFaceScale);
    if (GameObject* caption = object.Find("Caption")) caption->SetActive(false);
    GameObject& face = ui::Node(object, "Face", {0.0F, 0.0F}, kFaceSize);
    face.SetLocalScale({kFaceScale, kFaceScale, 1.0F});
    auto& look = object.AddComponent<brindlewick::BtnDisabler>();
    engine::Text& level = ui::Label(face, "Level", "Lvl 1", look.enablePos, look.enableSize, 25.0F,
                                    TextAlignment::MiddleLeft, palette::kWhite);
    GameObject& coin = ui::Picture(face, "Coin", "icon_coin", {-62.0F, -11.0F}, {18.0F, 18.0F});
    engine::Text& cost = ui::Label(face, "Cost", "", {-16.0F, -11.0F}, {70.0F, 22.0F}, 20.0F,
                                   TextAlignment::MiddleLeft, palette::kWhite);
    ui::Label(face, "Arrow", "\u25B2", {52.0F, 0.0F}, {40.0F, 40.0F}, 30.0F, TextAlignment::MiddleCenter,
              palette::kWhite);
    JoinLook(look, button, level, coin, cost);
    manager.btnDisabler = &look;
    manager.currLevelText = &level;
    manager.upgradeCostText = &cost;
    manager.upgradeBtn = &object;
}

// Covers the upgrade button while an upgrade runs; a tap opens the upgrading popup.
void UpgradingBackdrop(GameObject& look, const engine::Button& upgrade, ManagerController& manager) {
    const GameObject& button = upgrade.gameObject();
    GameObject& backdrop = ui::Picture(look, "UpgradingBG", "upgrading", button.anchoredPosition(), button.sizeDelta());
    Bind(backdrop.AddComponent<engine::Button>(), manager, &ManagerController::OnUpgradingButtonClick);
    ui::Picture(backdrop, "Clock", "icon_clock", {-108.0F, 0.0F}, {64.0F, 64.0F});
    GameObject& bar = ui::Picture(backdrop, "Bar", "bar_back", {30.0F, 0.0F}, {200.0F, 36.0F});
    GameObject& fill = ui::Picture(bar, "Fill", "bar_fill", {0.0F, 0.0F}, {200.0F, 36.0F});
    auto* progress = fill.GetComponent<engine::Image>();
    progress->SetFillAmount(0.0F);
    manager.UpgradeImage = progress;
    manager.UpgradingBG = &backdrop;
    backdrop.SetActive(false);
}

// The button that unlocks a field, found by name anywhere in the field's objects.
GameObject* FindNamed(GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        GameObject* child = root.GetChild(i);
        if (!child) continue;
        if (child->name == name) return child;
        if (GameObject* deeper = FindNamed(*child, name)) return deeper;
    }
    return nullptr;
}

GameObject* FieldUnlockButton(GameObject& field) {
    for (std::string_view name : {"UnlockBtn", "LockedBtn", "FieldBtn"}) {
        if (GameObject* found = FindNamed(field, name)) return found;
    }
    return nullptr;
}

}  // namespace

void BuildManagerOffice(RoomBuild& b, GameObject& offices) {
    Station station = MakeStation(offices, "Manager", "manager_desk", "Manager", {-350.0F, 0.0F}, {340.0F, 260.0F});
    b.unit.managerParent = station.root;
    b.unit.managerLocked = station.locked;
    b.unit.managerUnlocked = station.unlocked;
    b.unit.managerBtn = station.unlockButton;
    b.unit.managerUnlockedBtn = station.upgradeButton;

    // On the station's root, which stays shown while a look is swapped: its routines go on.
    auto& manager = station.root->AddComponent<ManagerController>();
    auto& looks = station.root->AddComponent<brindlewick::ManagerAnimController>();
    manager.id = brindlewick::ManagerSaveKey(b.params.animalManaging);
    manager.maxLevels = b.limits.managerMaxLevels;
    manager.maxAnimalsInPlate = b.limits.maxAnimalsInPlate;
    manager.enableBtnImg = manager.enableBtnPressImg = std::string(kEnabledButton);
    manager.disableBtnImg = manager.disableBtnPressImg = std::string(kDisabledButton);
    b.unit.managerController = &manager;

    GameObject& look = *station.unlocked;
    looks.anim = &Figure(look);
    ui::Label(look, "EarningCaption", "Earning", {85.0F, 85.0F}, {160.0F, 40.0F}, 28.0F, TextAlignment::MiddleCenter,
              palette::kInkSoft);
    manager.earningPerSecText = &ui::Label(look, "EarningText", "0", {85.0F, 40.0F}, {160.0F, 50.0F}, 40.0F,
                                           TextAlignment::MiddleCenter, palette::kInk);

    UpgradeFace(*station.upgradeButton, manager);
    Bind(*station.upgradeButton, manager, &ManagerController::UpgradeManagerBtn);
    UpgradingBackdrop(look, *station.upgradeButton, manager);
    Bind(*station.unlockButton, manager, &ManagerController::UnlockBtn);

    GameObject& vfx = ui::Picture(*station.root, "UnlockVfx", "vfx_unlock", {0.0F, 40.0F}, {420.0F, 420.0F});
    vfx.SetActive(false);
    manager.unlockVfx = &vfx;
}

void WireManager(RoomBuild& b) {
    ManagerController* manager = b.unit.managerController.get();
    if (!manager) return;
    if (GameObject* row = b.root.Find("Fields")) {
        std::vector<brindlewick::FieldController*> fields = row->GetComponentsInChildren<brindlewick::FieldController>(true);
        std::stable_sort(fields.begin(), fields.end(),
                         [](const auto* x, const auto* y) { return x->fieldNo < y->fieldNo; });
        for (brindlewick::FieldController* field : fields) {
            manager->fields.emplace_back(field);
            manager->fieldBtns.emplace_back(FieldUnlockButton(field->gameObject()));
            field->manager = manager;
        }
    }
    if (b.unit.vetBtn) manager->vetBtn = &b.unit.vetBtn->gameObject();
    manager->foodManager = b.unit.foodManager;
    manager->deliveryManager = b.unit.deliveryManager;
    manager->vet = b.unit.vetController;
    if (brindlewick::VetController* vet = b.unit.vetController.get()) vet->manager = manager;
    if (brindlewick::DeliveryManager* truck = b.unit.deliveryManager.get()) truck->manager = manager;
    if (brindlewick::FoodManager* food = b.unit.foodManager.get()) food->manager = manager;
}

}  // namespace content::room
