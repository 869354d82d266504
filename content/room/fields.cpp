// The five fields of a room, field 5 at the top down to field 1 just above the machines, and the
// unit's animal template.
//
// One field (its root "Field<n>", tagged "Field", carries FieldController and FieldExpander;
// the field's own object is tagged so that a worker's full or empty basket turns it back there):
//   Plates          the rows' column (FieldExpander.fieldsParent):
//     Top           the field's name
//     PlateRow      one plate: [0] its picture, [1] the animal container: five spots, then two
//                   bowls (each with its empty look as first child; the second bowl hidden
//                   until the manager shows it). Further rows come from the same template and
//                   go in after the last one.
//     Bottom        the upgrade button (UpgradeBtn, with a BtnDisabler), always at the foot
//   FeederLane      on the left lane, kept at the field's top as rows are added
//                   (FieldExpander.feedMachine): [0] FeederTrigger (tag "Field"; the unlocked
//                   machine look), whose first child is the feed machine "FieldFeeder" (tag
//                   "FeedMachine", BoxSpawner, animator bool "Run"); [1] FeederWaypoint;
//                   [2] MachineLocked
//   PickerLane      on the right lane: [0] PickerTrigger (tag "Field"), [1] PickerWaypoint
//   Locked          the locked look with its price and UnlockBtn
//   UnlockVfx       shown once at the unlock, hidden when its burst has played
// Save key of field n: the unit's animal in lower case + "_field" + n ("cat_field2"). The
// tutorial room keeps cats, so its first field shares room 0's record, as its manager does.
#include <array>
#include <cctype>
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
#include "game/production/animal_anim_controller.hpp"
#include "game/production/animal_handler.hpp"
#include "game/production/box_spawner.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/field_expander.hpp"
#include "game/production/manager_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/animal_names.hpp"

namespace content::room {

using brindlewick::FieldController;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

namespace {

constexpr float kFieldWidth = 1040.0F;
// The strips above and below the plates; rows are added between the last plate and the bottom.
constexpr float kTopHeight = 150.0F;
constexpr float kBottomHeight = kFieldHeight - kTopHeight - kPlateRowHeight;
constexpr int kSpotsPerPlate = 5;
constexpr float kSpotSpacing = 140.0F;
constexpr Vector2 kSpotSize{130.0F, 130.0F};
constexpr Vector2 kAnimalSize{130.0F, 130.0F};
constexpr Vector2 kTriggerSize{140.0F, 180.0F};
// The lanes cross a field at these heights (field coordinates, its first plate row below).
constexpr float kFeederLaneY = kFieldHeight / 2 - 150.0F;
constexpr float kPickerLaneY = kFieldHeight / 2 - kTopHeight - kPlateRowHeight / 2;

// One plate row: the picture, then the container whose children are the spots and two bowls.
void BuildPlateRow(GameObject& row) {
    row.SetSizeDelta({kFieldWidth, kPlateRowHeight});
    ui::Picture(row, "Plate", "plate", {0.0F, 0.0F}, {760.0F, 200.0F});
    GameObject& container = ui::Node(row, "Animals", {0.0F, 0.0F}, {760.0F, 200.0F});
    for (int i = 0; i < kSpotsPerPlate; ++i) {
        const float x = (static_cast<float>(i) - (kSpotsPerPlate - 1) / 2.0F) * kSpotSpacing;
        ui::Node(container, "Spot" + std::to_string(i + 1), {x, 20.0F}, kSpotSize);
    }
    for (int b = 0; b < 2; ++b) {
        GameObject& bowl = ui::Picture(container, "Bowl" + std::to_string(b + 1), "bowl",
                                       {b == 0 ? -330.0F : 330.0F, -72.0F}, {84.0F, 48.0F});
        ui::Picture(bowl, "Empty", "bowl_empty", {0.0F, 0.0F}, {84.0F, 48.0F});
        if (b == 1) bowl.SetActive(false);
    }
}

engine::Template PlateRowTemplate() { return {"PlateRow", [](GameObject& row) { BuildPlateRow(row); }}; }

// The upgrade button: its level label, coin and price, as its BtnDisabler switches them.
engine::Button& UpgradeButton(GameObject& parent, FieldController& field) {
    const Vector2 size{280.0F, 96.0F};
    engine::Button& button = ui::ButtonNode(parent, "UpgradeBtn", "button", {320.0F, 10.0F}, size, palette::kGreen);
    GameObject& o = button.gameObject();
    auto& look = o.AddComponent<brindlewick::BtnDisabler>();
    engine::Text& level = ui::Label(o, "Level", "Lvl 1", look.enablePos, look.enableSize, 25.0F,
                                    TextAlignment::MiddleCenter, palette::kWhite);
    GameObject& coin = ui::Picture(o, "Coin", "icon_coin", {-75.0F, -22.0F}, {34.0F, 34.0F});
    engine::Text& cost = ui::Label(o, "Cost", "", {30.0F, -22.0F}, {170.0F, 40.0F}, 30.0F,
                                   TextAlignment::MiddleLeft, palette::kWhite);
    JoinLook(look, button, level, coin, cost);
    field.upgradeBtn = &o;
    field.currLevelText = &level;
    field.upgradeCostText = &cost;
    // Greyed until the field is unlocked and its level is known.
    button.interactable = false;
    return button;
}

// A trigger area of the field, tagged for the workers.
GameObject& Trigger(GameObject& lane, std::string name) {
    GameObject& t = ui::Node(lane, std::move(name), {0.0F, 0.0F}, kTriggerSize);
    t.tag = "Field";
    t.AddComponent<engine::BoxCollider2D>().size = kTriggerSize;
    return t;
}

void BuildFeederLane(GameObject& root, FieldController& field, brindlewick::FieldExpander& expander) {
    GameObject& lane = ui::Node(root, "FeederLane", {kFeederLaneX, kFeederLaneY}, kTriggerSize);
    GameObject& trigger = Trigger(lane, "FeederTrigger");
    const Vector2 machineSize{120.0F, 140.0F};
    GameObject& machine = ui::Picture(trigger, "FieldFeeder", "field_feeder", {0.0F, 10.0F}, machineSize);
    machine.tag = "FeedMachine";
    machine.AddComponent<engine::BoxCollider2D>().size = machineSize;
    auto& spawner = machine.AddComponent<brindlewick::BoxSpawner>();
    spawner.boxTemplate = FoodBoxTemplate();
    spawner.pos = {0.0F, kBoxDrop, 0.0F};
    // A run drops one box a moment after it starts, then keeps running until the bool clears.
    auto& anim = machine.AddComponent<engine::Animator>();
    anim.AddState("Idle");
    anim.AddState("Run", 0.6, "SpawnBox", "Running");
    anim.AddState("Running");
    anim.AddBoolTransition("Idle", "Run", true, "Run");
    anim.AddBoolTransition("Run", "Run", false, "Idle");
    anim.AddBoolTransition("Running", "Run", false, "Idle");
    GameObject& waypoint = ui::Node(lane, "FeederWaypoint", {0.0F, 0.0F}, {10.0F, 10.0F});
    GameObject& locked = ui::Picture(lane, "MachineLocked", "field_feeder_locked", {0.0F, 10.0F}, machineSize);
    field.machineUnlocked = &trigger;
    field.machineLocked = &locked;
    field.feederWaypoint = &waypoint;
    expander.feedMachine = &lane;
}

void BuildPickerLane(GameObject& root, FieldController& field) {
    GameObject& lane = ui::Node(root, "PickerLane", {kPickerLaneX, kPickerLaneY}, kTriggerSize);
    Trigger(lane, "PickerTrigger");
    field.pickerWaypoint = &ui::Node(lane, "PickerWaypoint", {0.0F, 0.0F}, {10.0F, 10.0F});
}

// The locked look covers the field (its picture has the padlock); its own label shows the
// unlock price, none for a field that costs nothing.
engine::Button& BuildLockedLook(GameObject& root, FieldController& field, int n, const Amount& unlockPrice) {
    GameObject& locked = ui::Picture(root, "Locked", "field_locked", {0.0F, 0.0F}, {1000.0F, 480.0F});
    ui::Label(locked, "Name", "Field " + std::to_string(n), {-300.0F, 185.0F}, {340.0F, 60.0F}, 38.0F,
              TextAlignment::MiddleLeft, palette::kWhite);
    if (unlockPrice.value > 0.0F) {
        ui::Picture(locked, "Coin", "icon_coin", {-70.0F, -140.0F}, {50.0F, 50.0F});
        ui::Label(locked, "Price", "x" + ToCoins(unlockPrice).ToDisplayString(), {60.0F, -140.0F}, {200.0F, 60.0F},
                  40.0F, TextAlignment::MiddleLeft, palette::kWhite);
    }
    engine::Button& unlock = ui::ButtonNode(locked, "UnlockBtn", "button", {320.0F, -170.0F}, {260.0F, 84.0F},
                                            palette::kAmber, "Unlock", 36.0F);
    field.lockState = &locked;
    return unlock;
}

void BuildUnlockVfx(GameObject& root, FieldController& field) {
    GameObject& vfx = ui::Picture(root, "UnlockVfx", "vfx_unlock", {0.0F, 0.0F}, {700.0F, 420.0F});
    auto& burst = vfx.AddComponent<engine::Animator>();
    burst.AddState("Burst", 1.2, "UnlockVfxDone", "Done");
    burst.AddState("Done");
    burst.OnMessage("UnlockVfxDone", [o = engine::Ref<GameObject>(vfx)] {
        if (o) o->SetActive(false);
    });
    vfx.SetActive(false);
    field.unlockVfx = &vfx;
}

template <class Handler>
void Bind(engine::Button& button, FieldController& field, Handler handler) {
    button.onClick.AddListener([f = engine::Ref<FieldController>(field), handler] {
        if (f) (f.get()->*handler)();
    });
}

struct BuiltField {
    FieldController* field = nullptr;
    engine::Button* unlock = nullptr;
    engine::Button* upgrade = nullptr;
};

BuiltField BuildField(RoomBuild& b, GameObject& column, int n) {
    const auto i = static_cast<std::size_t>(n - 1);
    GameObject& root = ui::Picture(column, "Field" + std::to_string(n), "field_plot", {0.0F, 0.0F},
                                   {kFieldWidth, kFieldHeight});
    root.tag = "Field";
    auto& field = root.AddComponent<FieldController>();
    field.id = brindlewick::LowerName(b.params.animalManaging) + "_field" + std::to_string(n);
    field.fieldNo = n;
    field.maxLevels = b.limits.fieldMaxLevels;
    field.maxAnimalsInPlate = b.limits.maxAnimalsInPlate;
    auto& expander = root.AddComponent<brindlewick::FieldExpander>();
    expander.rowTemplate = PlateRowTemplate();

    GameObject& plates = ui::Node(root, "Plates", {0.0F, 0.0F}, {kFieldWidth, kFieldHeight});
    plates.AddComponent<engine::LayoutGroup>();
    expander.fieldsParent = &plates;
    GameObject& top = ui::Node(plates, "Top", {0.0F, 0.0F}, {kFieldWidth, kTopHeight});
    ui::Label(top, "Name", "Field " + std::to_string(n), {-170.0F, 10.0F}, {340.0F, 60.0F}, 38.0F,
              TextAlignment::MiddleLeft, palette::kWhite);
    GameObject& row = plates.AddChild("PlateRow");
    BuildPlateRow(row);
    GameObject& bottom = ui::Node(plates, "Bottom", {0.0F, 0.0F}, {kFieldWidth, kBottomHeight});
    engine::Button& upgrade = UpgradeButton(bottom, field);
    GameObject& container = *row.GetChild(1);
    field.AddContainers(container);
    field.foods = {container.GetChild(kSpotsPerPlate), container.GetChild(kSpotsPerPlate + 1)};

    BuildFeederLane(root, field, expander);
    BuildPickerLane(root, field);
    engine::Button& unlock = BuildLockedLook(root, field, n, b.params.FeildUnlockAmount[i]);
    BuildUnlockVfx(root, field);

    Bind(upgrade, field, &FieldController::UpgradeFieldBtn);
    // The tutorial room's first field is unlocked through the tutorial, which charges for it.
    Bind(unlock, field,
         n == 1 && b.unit.isTutorialUnit ? &FieldController::UnlockFieldBtnWithTutorial : &FieldController::LockedBtn);
    return {&field, &unlock, &upgrade};
}

engine::Template AnimalTemplate(const std::string& kind) {
    return {"Animal", [kind](GameObject& root) {
                root.SetSizeDelta(kAnimalSize);
                root.AddComponent<engine::Image>().sprite = "animal:" + kind;
                auto& animator = root.AddComponent<engine::Animator>();
                brindlewick::AnimalAnimController::AddStates(animator);
                auto& handler = root.AddComponent<brindlewick::AnimalHandler>();
                root.SetLocalScale(handler.AgeSize);  // before its first frame, as it will start
                root.AddComponent<brindlewick::AnimalAnimController>().anim = &animator;
            }};
}

}  // namespace

void BuildFields(RoomBuild& b) {
    GameObject& fields = Row(b, "Fields", kFieldsPerRoom * kFieldHeight);
    fields.AddComponent<engine::LayoutGroup>();
    b.unit.animalTemplate = AnimalTemplate(b.params.animalManaging);
    std::array<BuiltField, kFieldsPerRoom> built{};
    for (int n = kFieldsPerRoom; n >= 1; --n) built[static_cast<std::size_t>(n - 1)] = BuildField(b, fields, n);

    const BuiltField& first = built[0];
    b.unit.field1 = first.field;
    b.unit.fieldParent = &first.field->gameObject();
    b.unit.fieldLocked = first.field->lockState;
    b.unit.field1UnlockBtn = first.unlock;
    b.unit.field1Btn = first.upgrade;
    b.unit.field2Btn = built[1].unlock;
    b.unit.field3Btn = built[2].unlock;
    b.unit.field4Btn = built[3].unlock;
    b.unit.field5Btn = built[4].unlock;
}

}  // namespace content::room
