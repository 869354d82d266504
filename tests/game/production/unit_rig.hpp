#pragma once
// One small unit for the manager's and the warehouse's tests: the wallet, the game state (no
// rooms of its own), the real warehouse with a few kinds and its stock screen (a main screen
// and one per category, rows from a plain row template), and a room whose unit controller
// holds stand-in fields, a vet, a doubler and the real manager. Files go to a fresh temporary
// data folder; the clock is fake and the random numbers seeded.
//
// The fields here answer what the manager asks of them as the test sets it: a PlacementField
// answers HasSpace from `capacity`, its earning from `share` of the sale price, and records the
// bowls the manager shows and the unlocks it asks for.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animator.hpp"
#include "game/production/animal_handler.hpp"
#include "game/production/field_expander.hpp"
#include "game/production/manager_anim_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/vet_controller.hpp"
#include "game/warehouse/animal_names.hpp"
#include "game/warehouse/stock_item.hpp"
#include "tests/game/state/scene_rig.hpp"

namespace brindlewick::unit_test {

using stand_in::RecordingAchievements;
using stand_in::RecordingAds;
using stand_in::RecordingDialogs;
using stand_in::RecordingSound;
using stand_in::TestDoubler;
using stand_in::TestMainTutorial;
using stand_in::TestTutorialController;

struct PlacementField final : FieldController {
    int capacity = 5;
    float share = 0.0F;        // the earning per second as a share of the sale price
    std::vector<int> bowls;    // plates whose second bowl the manager showed, in order
    std::vector<bool> unlocks; // UnlockField calls: from the manager or not

    bool HasSpace() const override {
        return !isLocked && static_cast<int>(growingAnimal.size() + grownAnimal.size()) < capacity;
    }
    void AddAnimal(int /*amount*/, AnimalHandler* animal) override {
        if (animal) growingAnimal.emplace_back(animal);
    }
    void EnableFoodSource(int plateIndex) override { bowls.push_back(plateIndex); }
    CurrencyUnit GetEarningPerSecond(const CurrencyUnit& Amount) const override {
        CurrencyUnit rate(Amount);
        rate.MultiplyCurrency(share);
        return rate;
    }
    void UnlockField(bool callFromManager) override {
        unlocks.push_back(callFromManager);
        isLocked = false;
    }
    void SaveDataParams() override {}
    void GetDataParams() override {}
};

struct Kind {
    const char* name;
    AnimalCategory category;
    int initCapacity;
    int count;
    bool isLocked;
    CurrencyUnit basePrice;
    int growTime;
};

struct UnitSetup {
    std::vector<Kind> kinds{
        {"Cat", AnimalCategory::Pet, 20, 10, false, CurrencyUnit(50.0F, Notations::s), 10},
        {"Dog", AnimalCategory::Pet, 10, 5, false, CurrencyUnit(80.0F, Notations::s), 30},
        {"Fish", AnimalCategory::Water, 10, 5, true, CurrencyUnit(1.0F, Notations::K), 30},
    };
    bool room = true;              // the cat room with its manager
    int fields = 5;
    std::vector<int> fieldUnlocked;  // fields built unlocked, by number (the manager restores its own)
    int platesPerField = 1;
    int spotsPerPlate = 5;
    int fieldCapacity = 5;
    float fieldShare = 0.0F;
    int managerLevel = 1;  // the manager's scene level (a stored record overrides it)
    int managerFields = 1;
    int managerMaxLevels = 12;
    std::string managerId = "cat_manager";
    float deathRate = 0.0F;
    bool doublerRunning = false;
    bool mainTutorial = false;
    bool showingTutorial = false;
    bool tutorialController = true;
    CurrencyUnit coins{1.0F, Notations::M};
    std::string warehouseId = "warehouse";
    bool warehouseResetData = false;
    bool stockScreens = true;
};

class UnitRig : public bwtest::TestServices {
public:
    UnitSetup setup;
    std::unique_ptr<engine::FrameLoop> runner;

    engine::Ref<CurrencyManager> wallet;
    engine::Ref<GameStateController> state;
    engine::Ref<WarehouseManager> warehouse;
    engine::Ref<RecordingDialogs> dialogs;
    engine::Ref<RecordingSound> sound;
    engine::Ref<RecordingAchievements> achievements;
    engine::Ref<RecordingAds> ads;
    engine::Ref<TestMainTutorial> mainTutorial;
    engine::Ref<TestTutorialController> tutorial;
    engine::Ref<UnitController> unit;
    engine::Ref<ManagerController> manager;
    engine::Ref<VetController> vet;
    engine::Ref<TestDoubler> doubler;
    engine::Ref<engine::GameObject> indicator;
    std::vector<engine::Ref<PlacementField>> fields;
    std::vector<engine::Ref<engine::GameObject>> panels;  // the stock screens' panels: All, then by category

    UnitRig() : TestServices(60, 11), scope_(Services()) {}
    ~UnitRig() { runner.reset(); }

    // Builds the scene and runs its first frame.
    void Launch() {
        runner = std::make_unique<engine::FrameLoop>(Services(), &clock);
        runner->world().AddScene("Unit", [this](engine::World& w) { Build(w); });
        ASSERT_TRUE(runner->LoadScene("Unit"));
        runner->RunFrames(1);
    }
    void Seconds(double s) { runner->RunSeconds(s); }
    void Frames(std::uint64_t n) { runner->RunFrames(n); }

    CurrencyUnit Coins() const { return *wallet->currencyModel.CurrentAmount; }
    int Stock(const char* kind) const { return warehouse->GetAnimalCount(kind); }
    // The row of `kind` on the main screen (screen 0) or its category screen (1).
    StockItem* Row(const char* kind, int screen = 0) const {
        const auto& rows = screen == 0 ? warehouse->stockList : warehouse->separateStockList;
        const auto i = static_cast<std::size_t>(warehouse->GetStockItemIndex(LowerName(kind), rows));
        return i < rows.size() ? rows[i].get() : nullptr;
    }
    // Animals the manager made in a field: children of its plates' spots.
    static int PlacedIn(const PlacementField& field) {
        int n = 0;
        for (const auto& c : field.containers) {
            for (std::size_t s = 0; c && s < c->childCount(); ++s) n += static_cast<int>(c->GetChild(s)->childCount());
        }
        return n;
    }
    static WarehouseAnimalsModel KindModel(const Kind& k) {
        WarehouseAnimalsModel m;
        m.animalName = k.name;
        m.category = k.category;
        m.initCapacity = k.initCapacity;
        m.count = k.count;
        m.isLocked = k.isLocked;
        return m;
    }

    // A stock row as plain objects: every part a StockItem refreshes, and the three step anchors.
    static engine::Template RowTemplate() {
        return {"Row", [](engine::GameObject& root) {
                    auto& row = root.AddComponent<StockItem>();
                    row.animalImg = root.AddChild("Picture").AddComponent<engine::Image>();
                    row.nameText = root.AddChild("Name").AddComponent<engine::Text>();
                    row.countText = root.AddChild("Count").AddComponent<engine::Text>();
                    row.priceText = root.AddChild("Price").AddComponent<engine::Text>();
                    row.countImgText2 = root.AddChild("Step").AddComponent<engine::Text>();
                    row.locked = root.AddChild("Locked");
                    row.addStockBtn = root.AddChild("Buy").AddComponent<engine::Button>();
                    row.addStockLockedBtn = root.AddChild("BuyBlocked");
                    row.indicator = root.AddChild("Empty");
                    row.indicator->SetActive(false);
                    for (const char* a : {"X1", "X10", "Max"}) row.countParents.emplace_back(root.AddChild(a));
                    engine::GameObject& marker = row.countParents[0]->AddChild("Marker");
                    row.countImg = marker;
                    row.countImgText1 = marker.AddChild("Text").AddComponent<engine::Text>();
                    row.countImgLocked = marker.AddChild("Blocked");
                }};
    }

private:
    void Build(engine::World& w) {
        engine::GameObject& services = w.CreateObject("services");
        dialogs = services.AddComponent<RecordingDialogs>();
        sound = services.AddComponent<RecordingSound>();
        achievements = services.AddComponent<RecordingAchievements>();
        ads = services.AddComponent<RecordingAds>();
        if (setup.mainTutorial) {
            mainTutorial = services.AddComponent<TestMainTutorial>();
            mainTutorial->showingTutorial = setup.showingTutorial;
        }
        if (setup.tutorialController) tutorial = w.CreateObject("tutorial").AddComponent<TestTutorialController>();

        auto& purse = w.CreateObject("wallet").AddComponent<CurrencyManager>();
        purse.id = "wallet";
        purse.currencyModel = CurrencyModel{Obj<CurrencyUnit>::Make(setup.coins), 0};
        wallet = purse;
        state = w.CreateObject("gameState").AddComponent<GameStateController>();

        BuildWarehouse(w);
        if (setup.room) BuildRoom(w.CreateObject("room"));
    }

    void BuildWarehouse(engine::World& w) {
        engine::GameObject& object = w.CreateObject("warehouse");
        auto& store = object.AddComponent<WarehouseManager>();
        store.id = setup.warehouseId;
        store.resetData = setup.warehouseResetData;
        for (const Kind& k : setup.kinds) {
            store.animalsInGame.push_back(KindModel(k));
            store.initPrices.push_back(k.basePrice);
            store.growTime.push_back(k.growTime);
            store.animalImgs.push_back(std::string("animal:") + k.name);
        }
        store.stockItemTemplate = RowTemplate();
        indicator = object.AddChild("indicator");
        indicator->SetActive(false);
        store.indicator = indicator;
        if (setup.stockScreens) {
            for (AnimalCategory c : {AnimalCategory::All, AnimalCategory::Pet, AnimalCategory::Water}) {
                engine::GameObject& panel = object.AddChild("panel" + std::to_string(static_cast<int>(c)));
                panels.emplace_back(panel);
                store.stockScreens.push_back(StockScreen{c, panel});
            }
        }
        warehouse = store;
    }

    void BuildRoom(engine::GameObject& room) {
        auto& u = room.AddComponent<UnitController>();
        u.animalManaging = "Cat";
        u.AnimalSellAmount = CurrencyUnit(150.0F, Notations::s);
        u.ManagerInitLevelUpgradeAmount = CurrencyUnit(1.5F, Notations::K);
        u.animalTemplate = {"Animal", [](engine::GameObject& a) { a.AddComponent<AnimalHandler>(); }};
        auto& d = room.AddChild("doubler").AddComponent<TestDoubler>();
        d.isEnabled = setup.doublerRunning;
        u.doubler = d;
        doubler = d;
        unit = u;

        // The fields come first in the tree, so they are awake when the manager restores them.
        fields.clear();
        std::vector<engine::Ref<engine::GameObject>> buttons;
        for (int f = 1; f <= setup.fields; ++f) {
            engine::GameObject& object = room.AddChild("Field" + std::to_string(f));
            auto& field = object.AddComponent<PlacementField>();
            field.fieldNo = f;
            field.capacity = setup.fieldCapacity;
            field.share = setup.fieldShare;
            field.isLocked = std::find(setup.fieldUnlocked.begin(), setup.fieldUnlocked.end(), f) ==
                             setup.fieldUnlocked.end();
            object.AddComponent<FieldExpander>().fieldsCount = setup.platesPerField;
            for (int p = 0; p < setup.platesPerField; ++p) {
                engine::GameObject& plate = object.AddChild("Plate" + std::to_string(p));
                for (int s = 0; s < setup.spotsPerPlate; ++s) plate.AddChild("Spot" + std::to_string(s));
                field.containers.emplace_back(plate);
            }
            engine::GameObject& button = object.AddChild("UnlockBtn");
            button.AddComponent<engine::Image>().sprite = "unset";
            fields.emplace_back(field);
            buttons.emplace_back(button);
        }
        auto& m = room.AddChild("manager").AddComponent<ManagerController>();
        auto& animController = m.gameObject().AddComponent<ManagerAnimController>();
        auto& animator = m.gameObject().AddChild("figure").AddComponent<engine::Animator>();
        AddManagerLooks(animator);
        animController.anim = animator;
        m.id = setup.managerId;
        m.currentLevel = setup.managerLevel;
        m.maxLevels = setup.managerMaxLevels;
        m.unlockedFieldsCount = setup.managerFields;
        m.enableBtnImg = "on";
        m.disableBtnImg = "off";
        m.currLevelText = m.gameObject().AddChild("level").AddComponent<engine::Text>();
        m.upgradeCostText = m.gameObject().AddChild("cost").AddComponent<engine::Text>();
        m.earningPerSecText = m.gameObject().AddChild("earning").AddComponent<engine::Text>();
        for (const auto& f : fields) m.fields.emplace_back(f);
        m.fieldBtns = buttons;
        u.managerController = m;
        manager = m;

        auto& v = room.AddChild("vet").AddComponent<VetController>();
        v.initDeathRate = setup.deathRate;  // a locked vet keeps its initial rate
        v.deathRate = setup.deathRate;
        engine::GameObject& vetButton = v.gameObject().AddChild("VetBtn");
        vetButton.AddComponent<engine::Image>().sprite = "unset";
        m.vet = v;
        m.vetBtn = vetButton;
        u.vetController = v;
        vet = v;
    }

    engine::ScopedServices scope_;
};

}  // namespace brindlewick::unit_test
