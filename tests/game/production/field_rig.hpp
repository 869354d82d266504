/*
 * Builds a whole room in the constructor and then lets a test add fields, place animals and step
 * time by hand. AddField is the base step: UnlockedField saves a record for the field it returns
 * and unlocks it, and PlaceAnimal searches that field's containers. The refs are filled in by
 * builder functions as the objects are made, so the order inside Build matters: the icon must
 * exist before the food manager takes it, and the manager before a field does. Code here and in
 * the tests finds parts of a field by child index, which ties the builders' order to their users.
 */
#pragma once
// A room with fields and nothing else of the production chain running: the unit controller,
// the fields (each with its plate rows, lanes, looks and labels) in a stacking column above a
// machines row, and the manager, food machine, truck, vet and one feeder as plain data on a
// hidden object (their own routines never run; the field only reads their fields). The shared
// services are the recording stand-ins of the scene rig, on its test platform.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/production/animal_anim_controller.hpp"
#include "game/production/animal_handler.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/feeder_boy_controller.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/field_expander.hpp"
#include "game/production/food_manager.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/vet_controller.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick::field_test {

using stand_in::RecordingAchievements;
using stand_in::RecordingAds;
using stand_in::RecordingDialogs;
using stand_in::RecordingSound;
using stand_in::TestMainTutorial;
using stand_in::TestTutorialController;

// The step by which the tests expect a field, its plates, the column and the room to grow for an
// added row.
inline constexpr float kRowHeight = 222.0F;
// Height of a field with one row: 222 for the row and the remaining 298 for the "Top" filler above
// it.
inline constexpr float kFieldHeight = 520.0F;

// A plate row: [0] the picture, [1] the container: five spots, then two bowls with an empty look.
inline void BuildPlateRow(engine::GameObject& row) {
    row.SetSizeDelta({1040.0F, kRowHeight});
    row.AddChild("Plate").AddComponent<engine::Image>();
    engine::GameObject& container = row.AddChild("Animals");
    // The order is a contract. Spots take indices 0 to 4 and bowls 5 and 6, and both PlaceAnimal
    // and BuildField pick them by index, not by name.
    for (int i = 0; i < 5; ++i) container.AddChild("Spot" + std::to_string(i + 1));
    for (int b = 0; b < 2; ++b) {
        engine::GameObject& bowl = container.AddChild("Bowl" + std::to_string(b + 1));
        bowl.AddComponent<engine::Image>();
        bowl.AddChild("Empty");
        // The second bowl starts hidden, yet it is still listed in the field's foods next to the
        // first.
        if (b == 1) bowl.SetActive(false);
    }
}

// The ration is captured by value because the builder runs later, when an animal is instantiated,
// long after this call has returned.
inline engine::Template AnimalTemplate(int ration = 2) {
    return {"Animal", [ration](engine::GameObject& root) {
                auto& animator = root.AddComponent<engine::Animator>();
                AnimalAnimController::AddStates(animator);
                root.AddComponent<AnimalHandler>().FeedConsumingTime = ration;
                root.AddComponent<AnimalAnimController>().anim = &animator;
            }};
}

// The defaults let a test name just what it changes, as in {.fieldNo = 2}. The number also forms
// the object's name and the save id, so two fields in one rig need different numbers.
struct FieldOptions {
    int fieldNo = 1;
    int maxLevels = 20;
    int maxAnimalsInPlate = 5;
    bool expander = true;
};

// Owns the world through the runner, while the refs point at objects inside that world. It can't
// be copied, since builders capture `this` and the refs belong to one world.
class FieldRig : public bwtest::TestServices {
public:
    // Held by pointer so that it can be made after the static flags are reset and dropped before
    // the other members go.
    std::unique_ptr<engine::FrameLoop> runner;

    engine::Ref<RecordingSound> sound;
    engine::Ref<RecordingAds> ads;
    engine::Ref<RecordingAchievements> achievements;
    engine::Ref<RecordingDialogs> dialogs;
    engine::Ref<TestTutorialController> popups;
    engine::Ref<TestMainTutorial> tutorial;
    engine::Ref<CurrencyManager> wallet;
    engine::Ref<GameStateController> state;
    engine::Ref<engine::GameObject> roomContainer, room, column, machines, guidePopup, indicator;
    engine::Ref<engine::Text> guideText;
    engine::Ref<UnitController> unit;
    engine::Ref<ManagerController> manager;
    engine::Ref<FoodManager> food;
    engine::Ref<DeliveryManager> truck;
    engine::Ref<VetController> vet;
    engine::Ref<FeederBoyController> feeder;

    // The unit's per-field data: grow times 10, 20, ... and prices at K.
    explicit FieldRig(engine::Template animal = AnimalTemplate()) : scope_(Services()) {
        // These flags are static and outlive a test, so they are cleared before anything is built
        // that might read them.
        UIHandler::DeveloperOverride = false;
        SaveData::isReseting = false;
        // scope_ is already set up at this point, as it is initialised before the constructor
        // body. The clock belongs to the base class and therefore outlives the loop that points to
        // it.
        runner = std::make_unique<engine::FrameLoop>(Services(), &clock);
        Build(std::move(animal));
    }
    ~FieldRig() {
        // The world goes first, while the refs, scope_ and the base's services are still alive for
        // whatever its objects do as they are torn down.
        runner.reset();
        UIHandler::DeveloperOverride = false;
    }
    FieldRig(const FieldRig&) = delete;
    FieldRig& operator=(const FieldRig&) = delete;

    engine::World& world() { return runner->world(); }
    void Frames(std::uint64_t n) { runner->RunFrames(n); }
    void Seconds(double s) { runner->RunSeconds(s); }

    // A field in the column, above the ones added before (field 1 first: the lowest).
    FieldController& AddField(FieldOptions o = {}) {
        // Options are captured by value and the field is built by BuildField, which reads the
        // manager ref set in Build.
        engine::Template t{"Field" + std::to_string(o.fieldNo), [this, o](engine::GameObject& root) {
                               BuildField(root, o);
                           }};
        engine::GameObject* f = world().Instantiate(t, column.get());
        // Puts the newest field at the head of the column. After fields 1, 2 and 3 the children
        // run 3, 2, 1, so field 1 is the lowest.
        f->SetAsFirstSibling();
        return *f->GetComponent<FieldController>();
    }

    // An unlocked field at `level` (its record saved first), with its first frame run.
    FieldController& UnlockedField(int level, FieldOptions o = {}) {
        FieldController& f = AddField(o);
        // The id comes from BuildField, so the field has to exist before its record can be saved,
        // and the record has to be saved before the unlock reads it.
        EXPECT_TRUE(SaveData::Save(FieldModel{level, false}, f.id));
        f.UnlockField(true);
        Frames(1);
        return f;
    }

    // As the manager places one: in the first free spot, then added to the field.
    AnimalHandler& PlaceAnimal(FieldController& f) {
        engine::GameObject* spot = nullptr;
        for (const auto& c : f.containers) {
            // The `!spot` test ends the search in this container and keeps later ones from being
            // searched too. With five animals on the first plate, the result is child 0 of the
            // second. The bound of 5 keeps the bowls at 5 and 6 from being taken for spots.
            for (std::size_t i = 0; c && i < 5 && !spot; ++i) {
                if (c->GetChild(i)->childCount() == 0) spot = c->GetChild(i);
            }
        }
        EXPECT_NE(spot, nullptr) << "no free spot";
        engine::GameObject* o = world().Instantiate(unit->animalTemplate, spot);
        auto* animal = o->GetComponent<AnimalHandler>();
        // The animal must know its field before AddAnimal hands it over.
        animal->Controller = &f;
        f.AddAnimal(1, animal);
        return *animal;
    }

    // Swaps in a new amount object instead of editing the old one. Coins returns a copy, so a
    // value read earlier is not changed by this.
    void SetCoins(CurrencyUnit coins) { wallet->currencyModel.CurrentAmount = Obj<CurrencyUnit>::Make(coins); }
    CurrencyUnit Coins() const { return *wallet->currencyModel.CurrentAmount; }

private:
    // The builder's type is left open so that lambdas which store refs in the rig can be passed
    // straight in; a null parent makes a root object.
    template <class F>
    engine::GameObject& Make(std::string name, engine::GameObject* parent, F build) {
        return *world().Instantiate({std::move(name), std::move(build)}, parent);
    }

    void Build(engine::Template animal) {
        // Services and wallet come before the room, so they are there for anything the room's
        // components look up.
        engine::GameObject& services = Make("services", nullptr, [this](engine::GameObject& s) {
            sound = s.AddComponent<RecordingSound>();
            ads = s.AddComponent<RecordingAds>();
            achievements = s.AddComponent<RecordingAchievements>();
            dialogs = s.AddComponent<RecordingDialogs>();
            popups = s.AddComponent<TestTutorialController>();
            tutorial = s.AddComponent<TestMainTutorial>();
        });
        (void)services;
        Make("wallet", nullptr, [this](engine::GameObject& w) { wallet = w.AddComponent<CurrencyManager>(); });

        engine::GameObject& canvas = world().CreateObject("canvas");
        roomContainer = canvas.AddChild("roomContainer");
        roomContainer->SetSizeDelta({1120.0F, 4100.0F});
        guidePopup = canvas.AddChild("guidePopup");
        guidePopup->SetActive(false);
        guideText = guidePopup->AddChild("text").AddComponent<engine::Text>();
        indicator = canvas.AddChild("foodIndicator");
        indicator->SetActive(false);
        // The game state holds the room container and the guide popup; its own start never runs.
        engine::GameObject& held = canvas.AddChild("gameState");
        held.SetActive(false);
        auto& game = held.AddComponent<GameStateController>();
        game.RoomContainer = roomContainer;
        game.fieldUnlockGuidePopup = guidePopup;
        game.fieldUnlockGuideText = guideText;
        // Registered by hand, because an object that never starts would not announce itself as the
        // shared instance.
        GameStateController::instance.Register(game, engine::SharedPolicy::NewestWins);
        state = game;

        room = Make("room", roomContainer.get(), [this, animal](engine::GameObject& r) {
            r.SetSizeDelta({1120.0F, 4100.0F});
            r.AddComponent<engine::LayoutGroup>();
            auto& u = r.AddComponent<UnitController>();
            u.animalManaging = "Cat";
            u.animalTemplate = animal;
            // Five entries serve fields 1 to 5, with field 1 on entry 0: grow times 10 to 50,
            // level prices 1K to 5K and unlock prices 10K to 50K.
            for (int i = 0; i < 5; ++i) {
                u.FeildInitGrowTime.push_back(10.0F * static_cast<float>(i + 1));
                u.FeildInitLevelUpgradeAmount.emplace_back(static_cast<float>(i + 1), Notations::K);
                u.FeildUnlockAmount.emplace_back(static_cast<float>(10 * (i + 1)), Notations::K);
            }
            unit = u;
            engine::GameObject& staff = r.AddChild("staff");
            // Switched off before the components are added, so none of them is active even for a
            // moment.
            staff.SetActive(false);
            auto& m = staff.AddChild("manager").AddComponent<ManagerController>();
            auto& fm = staff.AddChild("food").AddComponent<FoodManager>();
            auto& d = staff.AddChild("truck").AddComponent<DeliveryManager>();
            auto& v = staff.AddChild("vet").AddComponent<VetController>();
            auto& boy = staff.AddChild("feeder").AddComponent<FeederBoyController>();
            boy.basketSize = 10;
            fm.feeders.emplace_back(boy);
            // Set directly, since the starts that would fill these values in don't run here.
            fm.currentStorage = 20;
            fm.foodModel.currentLevel = 1;
            d.deliveryModel.currentLevel = 1;
            fm.indicationIcon = indicator;
            m.foodManager = fm;
            m.deliveryManager = d;
            m.vet = v;
            u.managerController = m;
            u.foodManager = fm;
            u.deliveryManager = d;
            u.vetController = v;
            // Kept for tests to adjust and, in the manager's case, for BuildField, which hands it
            // to the fields added later.
            manager = m;
            food = fm;
            truck = d;
            vet = v;
            feeder = boy;
            // Comes before "Machines" in the room's layout, so a column that grows pushes the
            // machines down.
            column = r.AddChild("Fields");
            column->AddComponent<engine::LayoutGroup>();
            machines = r.AddChild("Machines");
            machines->SetSizeDelta({1120.0F, 600.0F});
        });
    }

    void BuildField(engine::GameObject& root, const FieldOptions& o) {
        root.SetSizeDelta({1040.0F, kFieldHeight});
        root.tag = "Field";
        auto& f = root.AddComponent<FieldController>();
        // This is also the save key, for example "cat_field2" for field 2.
        f.id = "cat_field" + std::to_string(o.fieldNo);
        f.fieldNo = o.fieldNo;
        f.maxLevels = o.maxLevels;
        f.maxAnimalsInPlate = o.maxAnimalsInPlate;
        f.manager = manager;
        engine::GameObject& plates = root.AddChild("Plates");
        plates.SetSizeDelta({1040.0F, kFieldHeight});
        plates.AddComponent<engine::LayoutGroup>();
        // 520 - 222 = 298, so this filler and one row exactly fill the plates' height.
        plates.AddChild("Top").SetSizeDelta({1040.0F, kFieldHeight - kRowHeight});
        engine::GameObject& row = plates.AddChild("PlateRow");
        BuildPlateRow(row);
        engine::GameObject& container = *row.GetChild(1);
        // Registers the first row the way later ones are expected to appear: one more container,
        // and two more entries in foods.
        f.AddContainers(container);
        f.foods = {container.GetChild(5), container.GetChild(6)};
        engine::GameObject& feederLane = root.AddChild("FeederLane");
        // The tests measure the feed machine's distance from the field's top from this height of
        // 110 above the centre.
        feederLane.SetLocalPosition({-440.0F, 110.0F, 0.0F});
        engine::GameObject& trigger = feederLane.AddChild("FeederTrigger");
        trigger.AddChild("FieldFeeder");
        f.machineUnlocked = trigger;
        f.feederWaypoint = feederLane.AddChild("FeederWaypoint");
        f.machineLocked = feederLane.AddChild("MachineLocked");
        engine::GameObject& pickerLane = root.AddChild("PickerLane");
        pickerLane.AddChild("PickerTrigger");
        f.pickerWaypoint = pickerLane.AddChild("PickerWaypoint");
        f.lockState = root.AddChild("Locked");
        f.unlockVfx = root.AddChild("UnlockVfx");
        f.unlockVfx->SetActive(false);
        f.currLevelText = root.AddChild("Level").AddComponent<engine::Text>();
        f.upgradeCostText = root.AddChild("Cost").AddComponent<engine::Text>();
        if (o.expander) {
            auto& e = root.AddComponent<FieldExpander>();
            // Uses the same builder as the first row, so added rows have the same child order and
            // height.
            e.rowTemplate = {"PlateRow", [](engine::GameObject& r) { BuildPlateRow(r); }};
            e.fieldsParent = plates;
            e.feedMachine = feederLane;
        }
    }

    // Declared last, so it is the first member to be destroyed, after the destructor body has
    // already dropped the runner.
    engine::ScopedServices scope_;
};

}  // namespace brindlewick::field_test
