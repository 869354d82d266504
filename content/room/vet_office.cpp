// The vet's station: locked, a padlock plate with the vet's price and the unlock button; unlocked,
// the desk with the vet figure, the upgrade button (level, price) and, while upgrading, the
// progress bar under the "upgrading" overlay, which opens the upgrading popup when tapped.
#include <algorithm>
#include <cctype>
#include <string>

#include "content/room/room_parts.hpp"
#include "content/ui_kit.hpp"
#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/vet_anim_controller.hpp"
#include "game/production/vet_controller.hpp"
#include "game/state/unit_controller.hpp"

namespace content::room {

namespace {

using brindlewick::VetController;
using engine::GameObject;
using engine::TextAlignment;
namespace palette = ui::palette;

// The button's face is laid out in the units BtnDisabler's fixed sizes and positions are given
// in; this scale makes them fit a station button.
constexpr float kFaceScale = 1.5F;

std::string SaveKey(std::string_view animal) {
    std::string key(animal);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key + "_vet";
}

void AddFigure(GameObject& look, VetController& vet) {
    GameObject& figure = ui::Picture(look, "VetFigure", "vet", {-70.0F, 20.0F}, {150.0F, 190.0F});
    auto& animator = figure.AddComponent<engine::Animator>();
    animator.AddState("Thinking");
    animator.AddState("Talking");
    animator.AddState("Working");
    animator.AddTransition("", "Think", "Thinking");
    animator.AddTransition("", "Talk", "Talking");
    animator.AddTransition("", "Work", "Working");
    auto& figureAnim = figure.AddComponent<brindlewick::VetAnimController>();
    figureAnim.anim = &animator;
    vet.anim = &figureAnim;
}

// The level label (reusing the station's caption), and the price with its coin below it.
void AddUpgradeFace(engine::Button& button, VetController& vet) {
    GameObject& face = ui::Node(button.gameObject(), "Face", {0.0F, 0.0F}, button.gameObject().sizeDelta() * (1.0F / kFaceScale));
    face.SetLocalScale({kFaceScale, kFaceScale, 1.0F});
    auto& look = button.gameObject().AddComponent<brindlewick::BtnDisabler>();
    engine::Text* levelText = nullptr;
    if (GameObject* caption = button.gameObject().Find("Caption")) {
        caption->SetParent(&face, false);
        caption->name = "Level";
        levelText = caption->GetComponent<engine::Text>();
    }
    if (!levelText) levelText = &ui::Label(face, "Level", "", {0.0F, 0.0F}, {100.0F, 30.0F}, 25.0F,
                                           TextAlignment::MiddleCenter, palette::kWhite);
    levelText->text = "Lvl 1";
    GameObject& coin = ui::Picture(face, "Coin", "icon_coin", {-62.0F, -14.0F}, {22.0F, 22.0F});
    engine::Text& cost = ui::Label(face, "Cost", "", {6.0F, -14.0F}, {110.0F, 26.0F}, 22.0F,
                                   TextAlignment::MiddleLeft, palette::kWhite);
    JoinLook(look, button, *levelText, coin, cost);
    look.EnableBtn();
    vet.btnDisabler = &look;
    vet.currLevelText = levelText;
    vet.upgradeCostText = &cost;
    vet.upgradeBtn = &button.gameObject();
}

void AddUnlockPrice(GameObject& lockedLook, VetController& vet) {
    engine::Text& price = ui::Label(lockedLook, "Price", "", {30.0F, -96.0F}, {130.0F, 44.0F}, 36.0F,
                                    TextAlignment::MiddleLeft, palette::kInk);
    ui::Picture(price.gameObject(), "Coin", "icon_coin", {-90.0F, 0.0F}, {40.0F, 40.0F});
    vet.unlockCostText = &price;
}

// Shown while upgrading, over the desk; tapping it opens the upgrading popup.
engine::Button& AddUpgradingOverlay(GameObject& look, VetController& vet) {
    GameObject& overlay = ui::Picture(look, "VetUpgrading", "upgrading", {0.0F, 0.0F}, look.sizeDelta());
    ui::Picture(overlay, "Clock", "icon_clock", {0.0F, 40.0F}, {80.0F, 80.0F});
    GameObject& back = ui::Picture(overlay, "BarBack", "bar_back", {0.0F, -60.0F}, {260.0F, 34.0F});
    GameObject& fill = ui::Picture(back, "BarFill", "bar_fill", {0.0F, 0.0F}, {260.0F, 34.0F});
    auto& fillImage = *fill.GetComponent<engine::Image>();
    fillImage.SetFillAmount(0.0F);
    vet.UpgradeImage = &fillImage;
    vet.UpgradingBG = &overlay;
    overlay.SetActive(false);
    return overlay.AddComponent<engine::Button>();
}

}  // namespace

void BuildVetOffice(RoomBuild& b, engine::GameObject& offices) {
    Station station = MakeStation(offices, "Vet", "vet_desk", "Vet", {350.0F, 0.0F}, {320.0F, 260.0F});
    auto& vet = station.root->AddComponent<VetController>();
    vet.id = SaveKey(b.params.animalManaging);
    vet.initDeathRate = b.params.vetInitDeathRate;
    vet.maxLevels = b.limits.vetMaxLevels;
    vet.vetUnlockLevel = b.limits.vetUnlockLevel;
    vet.currentLevel = 1;
    vet.vetLocked = station.locked;
    vet.vetUnlocked = station.unlocked;
    // Locked until the manager's load says otherwise.
    station.locked->SetActive(true);
    station.unlocked->SetActive(false);

    AddFigure(*station.unlocked, vet);
    AddUpgradeFace(*station.upgradeButton, vet);
    AddUnlockPrice(*station.locked, vet);
    engine::Button& progress = AddUpgradingOverlay(*station.unlocked, vet);

    engine::Ref<VetController> self = &vet;
    station.unlockButton->onClick.AddListener([self] {
        if (self) self->LockedBtn();
    });
    station.upgradeButton->onClick.AddListener([self] {
        if (self) self->UnlockVetBtn();
    });
    progress.onClick.AddListener([self] {
        if (self) self->OnUpgradingButtonClick();
    });

    b.unit.vetController = &vet;
    b.unit.vetBtn = station.unlockButton;
    // The manager's office is built first; the two know each other from here.
    if (brindlewick::ManagerController* manager = b.unit.managerController.get()) {
        vet.manager = manager;
        manager->vet = &vet;
        manager->vetBtn = &station.unlockButton->gameObject();
    }
}

}  // namespace content::room
