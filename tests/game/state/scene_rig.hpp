/*
 * A test fills in setup, calls Launch and then works through the references the rig holds. Launch
 * registers Build as the scene, loads it and runs one frame; Build creates the services, the
 * screens, the wallet and the game state, and copies references to them into the rig. Rooms are
 * handed over as templates that call BuildRoom, so the game state decides when one exists. The
 * recording types override the calls the scene makes and note them in order, for the tests to
 * compare. Quit lets the scene save and then destroys it, while the rig and its setup live on for
 * another Launch.
 */
#pragma once
// A tiny game scene for tests: the wallet, the top bar, the game state with a few small room
// templates, the map and loading screens, and recording stand-ins for the shared services the
// scene calls (achievements, popups, sound, analytics, warehouse, tutorials). Files go to a
// fresh temporary data folder; the clock is fake and the random numbers seeded.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/boosts/doubler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/core/save/save_data.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/food_manager.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/direction_anim.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/engine/platform/temp_dir.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick::scene_test {

// Keeps each key and count as passed, in call order. The override does not call the base, so no
// achievement moves forward.
struct RecordingAchievements final : AchievementsManager {
    std::vector<std::pair<std::string, int>> reports;
    void UpdateAchievementsProgress(const std::string& key, int count) override { reports.emplace_back(key, count); }
};

// Counts the requests only; no panel opens, so a test can ask for the popup several times in a
// row.
struct RecordingDialogs final : DialogPanelHandler {
    int noCoinsShown = 0;
    void ShowNoCoinsPopup() override { ++noCoinsShown; }
};

// Earnings and unlocks have their own counters and stay out of effects, so a test on the order of
// other sounds is not disturbed by coins coming in.
struct RecordingSound final : SoundManager {
    int earnings = 0;
    int unlocks = 0;
    std::vector<std::string> effects;  // every other effect, by name, in order
    void PlayEarningsSound() override { ++earnings; }
    void PlayUnlockSound() override { ++unlocks; }
    void PlayBtnPressSound() override { effects.emplace_back("BtnPress"); }
    void PlayUpgradeCompleteSound() override { effects.emplace_back("UpgradeComplete"); }
    void PlayFoodMachineSound() override { effects.emplace_back("FoodMachine"); }
    void PlayTruckMovingSound() override { effects.emplace_back("TruckMoving"); }
    void PlayLifterHornSound() override { effects.emplace_back("LifterHorn"); }
    void PlayChestOpeningSound() override { effects.emplace_back("ChestOpening"); }
    void PlayPopupSound() override { effects.emplace_back("Popup"); }
};

// The gateway's shared instance and its event names only: no networks, no remote switch, and
// its object is not kept across scene loads.
struct RecordingAds final : AdsManager {
    std::vector<AnalyticsEvents> events;
    void AddEvent(AnalyticsEvents e) override { events.push_back(e); }

protected:
    // This override replaces the base Awake, so the shared instance has to be registered here, or
    // callers that reach the gateway through it would not find this object.
    void Awake() override { instance.Register(*this, engine::SharedPolicy::FirstWins); }
    // Empty on purpose: the base's own start and per-frame work must not run in a test.
    void Start() override {}
    void Update() override {}
};

// With the save and load hooks empty, no stored record replaces the animals Build puts into the
// list, and the hooks write none.
struct RecordingWarehouse final : WarehouseManager {
    std::vector<std::string> checked;
    void CheckCountIndicator(const std::string& animalName) override { checked.push_back(animalName); }
    void SaveDataParams() override {}
    void GetDataParams() override {}
};

// The hooks do nothing, so isEnabled stays as BuildRoom sets it and no earlier record can switch
// it.
struct TestDoubler final : Doubler {
    void SaveDataParams() override {}
    void GetDataParams() override {}
};

// The six hooks only leave their name behind. The base versions do not run, so reporting a step
// does not move the tutorial on.
struct TestMainTutorial final : MainTutorialManager {
    std::vector<std::string> told;  // what the chain reported, by hook name, in order
    void FieldUnlocked() override { told.emplace_back("FieldUnlocked"); }
    void FoodUnlocked() override { told.emplace_back("FoodUnlocked"); }
    void DeliveryUnlocked() override { told.emplace_back("DeliveryUnlocked"); }
    void ManagerUnlocked() override { told.emplace_back("ManagerUnlocked"); }
    void WarehouseCountSelected() override { told.emplace_back("WarehouseCountSelected"); }
    void StockAdded() override { told.emplace_back("StockAdded"); }
};
// Notes which tutorial was asked for, without starting it.
struct TestTutorialController final : TutorialController {
    std::vector<int> requested;
    void StartTutorial(int index) override { requested.push_back(index); }
};
// The switch as the test sets it; nothing is fetched and its object is not kept across loads.
struct TestDeepLink final : DeepLinkManager {
protected:
    // As with the ads gateway, the base Awake is replaced, so the registration has to be repeated
    // here.
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::FirstWins); }
    void Start() override {}
};

// Each entry is one call and holds its callFromManager flag, so the list shows both how often the
// field was unlocked and from where. The empty hooks keep it free of stored records.
struct RecordingField final : FieldController {
    std::vector<bool> unlocks;
    void UnlockField(bool callFromManager) override { unlocks.push_back(callFromManager); }
    void SaveDataParams() override {}
    void GetDataParams() override {}
};

// Records the level passed with each picker; no picker is really added.
struct RecordingDelivery final : DeliveryManager {
    std::vector<int> pickers;
    void AddPicker(int level) override { pickers.push_back(level); }
};

struct RecordingFood final : FoodManager {
    std::vector<int> feeders;
    void AddFeeder(int level) override { feeders.push_back(level); }
};

// A persisted component of a room: it writes its record when the room goes away.
struct RoomProbe final : IdHolder {
    // The values are fixed, so finding this record under the probe's id proves that the room's
    // OnDestroy ran while saving was still possible.
    void OnDestroy() override { SaveRecord(FieldModel{7, true}, id); }
};

// The order matters: a room's number is its index here, in groups of five that match the map's
// areas. BuildRoom and Build both take the number modulo 25, so the literal 25 must change
// together with the list.
inline const char* const kKinds[] = {"Cat", "Dog", "Rabbit", "Kiwi", "Tortoise", "Fish", "Lobster", "Crab",
                                     "Octopus", "Dolphin", "Hen", "Sheep", "Cow", "Deer", "Kangaroo", "Parrot",
                                     "Pigeon", "Toucan", "Cockatiel", "Ostrich", "Giraffe", "Zebra", "Snake",
                                     "Fox", "Tiger"};

// Read while the scene is being built, so changes must be made before Launch. A change made later
// counts only for the next build.
struct SceneSetup {
    int rooms = 3;
    int unlockedRooms = 1;
    CurrencyUnit roomPrice{1.5f, Notations::K};  // every locked room's price
    CurrencyUnit startingCoins{0.0f, Notations::s};
    int startingCash = 0;
    std::vector<std::string> loadingImgs{"after-intro", "barn", "pond", "meadow"};
    engine::Vector2 containerSize{1120.0F, 4100.0F};
    // This and the next two switches decide whether the object is created at all. When one is off,
    // the rig's matching reference is left unset.
    bool showingTutorial = false;
    bool tutorialController = false;
    bool deepLink = false;
    // Matters only when deepLink is on, since otherwise there is no object to carry it.
    bool deepLinkShow = true;
    bool doublerRunning = false;
    bool resetData = false;  // the wallet's and the game state's reset flags
    // The ids are the keys of the saved records. Keeping them across a Quit and a new Launch lets
    // the second scene find what the first one stored.
    std::string walletId = "wallet";
    std::string stateId = "gamestate";
};

// Builds one room: a unit controller with its looks, buttons and wiring, and a probe.
inline void BuildRoom(engine::GameObject& root, int index, bool tutorialUnit, bool doublerRunning) {
    auto& unit = root.AddComponent<UnitController>();
    unit.isTutorialUnit = tutorialUnit;
    unit.animalManaging = kKinds[index % 25];
    // Adds a named child, shown or hidden, and returns a reference to it, so each look below is
    // created and wired in one step.
    auto look = [&root](const char* name, bool shown) {
        engine::GameObject& o = root.AddChild(name);
        o.SetActive(shown);
        return engine::Ref<engine::GameObject>(o);
    };
    unit.bellLocked = look("bellLocked", true);
    unit.bellUnlocked = look("bellUnlocked", false);
    unit.doublerLocked = look("doublerLocked", true);
    unit.doublerUnlocked = look("doublerUnlocked", false);
    // The manager pair starts the other way round from the bell and the doubler: unlocked is
    // shown. A locked manager is therefore seen only if the controller switches the looks itself.
    unit.managerLocked = look("managerLocked", false);
    unit.managerUnlocked = look("managerUnlocked", true);
    unit.deliveryTruck = look("deliveryTruck", true);
    unit.foodIndicator = look("foodIndicator", true);
    unit.bell = look("bell", true);
    auto button = [&root](const char* name) {
        return engine::Ref<engine::Button>(root.AddChild(name).AddComponent<engine::Button>());
    };
    unit.managerBtn = button("managerBtn");
    unit.vetBtn = button("vetBtn");
    unit.field1Btn = button("field1Btn");
    unit.field2Btn = button("field2Btn");
    unit.field5Btn = button("field5Btn");
    auto& doubler = root.AddChild("doubler").AddComponent<TestDoubler>();
    doubler.isEnabled = doublerRunning;
    unit.doubler = doubler;
    unit.field1 = root.AddChild("field1").AddComponent<RecordingField>();
    auto& truck = root.AddChild("truck").AddComponent<RecordingDelivery>();
    // Differs from the food level 3 below, so a level taken from the wrong one of the two shows up
    // in the records.
    truck.deliveryModel.currentLevel = 6;
    unit.deliveryManager = truck;
    auto& food = root.AddChild("food").AddComponent<RecordingFood>();
    food.foodModel.currentLevel = 3;
    unit.foodManager = food;
    // The number makes the id unique among the normal rooms. The tutorial room is built with index
    // 0, so it shares probe_0 with the first room.
    root.AddChild("probe").AddComponent<RoomProbe>().id = "probe_" + std::to_string(index);
}

class SceneRig : public bwtest::TestServices {
public:
    SceneSetup setup;
    std::unique_ptr<engine::FrameLoop> runner;

    // Build fills these references, so they are of no use before Launch. After Quit the objects
    // they point to are gone, and the next Launch sets them again.
    engine::Ref<CurrencyManager> wallet;
    engine::Ref<GameStateController> state;
    engine::Ref<engine::Text> coinText, cashText, priceText;
    engine::Ref<engine::GameObject> coinsParent, cashParent, roomContainer, mapScreen, loadingScreen, unlockDialog;
    engine::Ref<engine::Image> loadingImage;
    // Position i in both lists belongs to room i.
    std::vector<engine::Ref<engine::Button>> roomButtons;
    std::vector<engine::Ref<engine::Text>> priceTexts;
    engine::Ref<RecordingAchievements> achievements;
    engine::Ref<RecordingDialogs> dialogs;
    engine::Ref<RecordingSound> sound;
    engine::Ref<RecordingAds> ads;
    engine::Ref<RecordingWarehouse> warehouse;
    engine::Ref<TestMainTutorial> mainTutorial;
    engine::Ref<TestTutorialController> tutorialController;
    engine::Ref<TestDeepLink> deepLink;

    SceneRig() : TestServices(60), scope_(Services()) {}
    // The world has to go first. Members are destroyed in reverse order, so without this reset
    // scope_ would end before runner, and components that save in OnDestroy, such as RoomProbe,
    // would run without the rig's services.
    ~SceneRig() { runner.reset(); }

    // Builds the game scene and runs its first frame, so every component has started.
    void Launch() {
        runner = std::make_unique<engine::FrameLoop>(Services(), &clock);
        // The builder captures this, so the rig must stay where it is while the loop exists. It
        // reads setup when it runs, not when it is registered.
        runner->world().AddScene("GameScene", [this](engine::World& w) { Build(w); });
        // A failed ASSERT leaves only Launch, not the test that called it. The test would go on
        // with references that were never set.
        ASSERT_TRUE(runner->LoadScene("GameScene"));
        runner->RunFrames(1);
    }
    // The application quits (everything saves) and the scene goes away.
    void Quit() {
        // Quitting comes before the reset because the components must still exist in order to
        // save. Afterwards runner is null, so Frames must not be called until the next Launch.
        runner->Quit();
        runner.reset();
    }
    void Frames(std::uint64_t n) { runner->RunFrames(n); }

    // Goes through the shared instance because rooms are created from templates later on, and
    // Build never holds a reference to one.
    UnitController* Unit() const { return UnitController::instance.get(); }
    // Dereferences the wallet and its amount without a check, so it needs a launched scene.
    CurrencyUnit Coins() const { return *wallet->currencyModel.CurrentAmount; }
    // Reads the saved record, not the live controller, so it also works after Quit and shows only
    // what was really written. Empty when nothing could be loaded.
    std::optional<GameStateModel> StoredState() const { return SaveData::Load<GameStateModel>(setup.stateId); }
    // True when the saves folder holds a file named after the key with .txt.bad at the end.
    bool SetAside(const std::string& key) const { return std::filesystem::exists(data.Saves() / (key + ".txt.bad")); }

    // The scene's room list: room i costs setup.roomPrice, the first unlockedRooms are open.
    GameStateModel EditorModel() const {
        GameStateModel m;
        m.UnlockedRooms = setup.unlockedRooms;
        m.RoomStates = Obj<NetList<Obj<RoomState>>>::Make();
        for (int i = 0; i < setup.rooms; ++i) {
            auto r = Obj<RoomState>::Make();
            // With 3 rooms and unlockedRooms 2, rooms 0 and 1 are open and room 2 is locked.
            r->isRoomUnlocked = i < setup.unlockedRooms;
            // Room 0 is free whatever roomPrice says. Each room gets a price object of its own, so
            // changing one leaves the others alone.
            r->RoomPrice = Obj<CurrencyUnit>::Make(i == 0 ? CurrencyUnit::Zero() : setup.roomPrice);
            m.RoomStates->Add(r);
        }
        return m;
    }

private:
    static engine::Template CoinsLabel() {
        return {"coinsLabel", [](engine::GameObject& root) {
                    root.SetLocalPosition({0.0F, 35.0F, 2.0F});
                    auto& anim = root.AddComponent<DirectionAnim>();
                    anim.time = 1.0F;
                    anim.yOffset = 50.0F;
                    // The label removes itself when its animation ends, so a test that looks for
                    // labels under coinsParent has to do so before then.
                    anim.destroyOnComplete = true;
                    root.AddChild("normal");
                    // Both variants exist from the start with only the normal one visible, so a
                    // doubled label has to be switched over by the code that creates it.
                    root.AddChild("doubled").SetActive(false);
                    root.AddChild("text").AddComponent<engine::Text>();
                }};
    }
    static engine::Template CashLabel() {
        // Moves and disappears like the coin label, but has a single icon, as there is no doubled
        // variant to switch to.
        return {"cashLabel", [](engine::GameObject& root) {
                    root.SetLocalPosition({0.0F, 35.0F, 2.0F});
                    auto& anim = root.AddComponent<DirectionAnim>();
                    anim.time = 1.0F;
                    anim.yOffset = 50.0F;
                    anim.destroyOnComplete = true;
                    root.AddChild("icon");
                    root.AddChild("text").AddComponent<engine::Text>();
                }};
    }

    void Build(engine::World& w) {
        engine::GameObject& services = w.CreateObject("services");
        achievements = services.AddComponent<RecordingAchievements>();
        dialogs = services.AddComponent<RecordingDialogs>();
        sound = services.AddComponent<RecordingSound>();
        ads = services.AddComponent<RecordingAds>();
        auto& store = services.AddComponent<RecordingWarehouse>();
        // One entry per room, with the kind chosen by the same index as in BuildRoom, so the
        // animal a room manages can be found in the warehouse list by name.
        for (int i = 0; i < setup.rooms; ++i) {
            WarehouseAnimalsModel a;
            a.animalName = kKinds[i % 25];
            store.animalsInGame.push_back(a);
        }
        store.addStockBtn = services.AddChild("addStockBtn").AddComponent<engine::Button>();
        warehouse = store;
        if (setup.showingTutorial) {
            mainTutorial = services.AddComponent<TestMainTutorial>();
            // Only the flag is set. The tutorial's steps stay silent, since the test type
            // overrides its hooks.
            mainTutorial->showingTutorial = true;
        }
        if (setup.tutorialController) {
            tutorialController = w.CreateObject("tutorialController").AddComponent<TestTutorialController>();
        }
        if (setup.deepLink) {
            deepLink = services.AddComponent<TestDeepLink>();
            deepLink->show = setup.deepLinkShow;
        }

        engine::GameObject& canvas = w.CreateObject("canvas");
        auto& bar = canvas.AddChild("topBar").AddComponent<UIHandler>();
        coinText = canvas.AddChild("coins").AddComponent<engine::Text>();
        cashText = canvas.AddChild("cash").AddComponent<engine::Text>();
        bar.currentCurrencyText = coinText;
        bar.currentCashText = cashText;
        coinsParent = canvas.AddChild("coinsParent");
        cashParent = canvas.AddChild("cashParent");

        auto& purse = w.CreateObject("wallet").AddComponent<CurrencyManager>();
        purse.id = setup.walletId;
        purse.ResetData = setup.resetData;
        // The amount goes into a new object at each build, so coins earned or spent in the scene
        // do not change setup.startingCoins.
        purse.currencyModel = CurrencyModel{Obj<CurrencyUnit>::Make(setup.startingCoins), setup.startingCash};
        purse.coinsTemplate = CoinsLabel();
        purse.coinsParent = coinsParent;
        purse.cashTemplate = CashLabel();
        purse.cashParent = cashParent;
        wallet = purse;

        auto& game = w.CreateObject("gameState").AddComponent<GameStateController>();
        game.id = setup.stateId;
        game.ResetData = setup.resetData;
        game.gameStateModel = EditorModel();
        for (int i = 0; i < setup.rooms; ++i) {
            // Copied into a local so that the template can capture it by value together with i.
            // The template may run long after this loop has ended, and must not depend on the loop
            // variable or on later changes to setup.
            const bool doubler = setup.doublerRunning;
            game.rooms.push_back({"Room " + std::to_string(i),
                                  [i, doubler](engine::GameObject& root) { BuildRoom(root, i, false, doubler); }});
        }
        // Uses the first kind, is marked as the tutorial unit and never has its doubler running,
        // whatever setup says.
        game.tutorialRoom = {"Tutorial room", [](engine::GameObject& root) { BuildRoom(root, 0, true, false); }};
        engine::GameObject& container = canvas.AddChild("roomContainer");
        container.SetSizeDelta(setup.containerSize);
        roomContainer = container;
        game.RoomContainer = container;
        engine::GameObject& map = canvas.AddChild("map");
        mapScreen = map;
        game.MapScreen = map;
        // Build runs again when the rig is launched a second time. Without clearing, the old
        // references would stay in front and index i would no longer mean room i.
        roomButtons.clear();
        priceTexts.clear();
        for (int i = 0; i < setup.rooms; ++i) {
            engine::GameObject& b = map.AddChild("room" + std::to_string(i));
            auto& button = b.AddComponent<engine::Button>();
            // The buttons start disabled and their unlocked mark hidden, even for rooms that are
            // open in the model, so a usable button shows that the controller has opened it.
            button.interactable = false;
            b.AddChild("unlocked").SetActive(false);
            roomButtons.emplace_back(button);
            priceTexts.emplace_back(b.AddChild("price").AddComponent<engine::Text>());
        }
        // Handed over after the loop, because the lists must be complete before the controller
        // gets them.
        game.RoomButtons = roomButtons;
        game.RoomPriceTexts = priceTexts;
        engine::GameObject& loading = canvas.AddChild("loading");
        // Starts hidden, like the unlock dialog below, so a test that finds it active knows that
        // the game opened it.
        loading.SetActive(false);
        loadingImage = loading.AddChild("image").AddComponent<engine::Image>();
        loadingScreen = loading;
        game.Loadingscreen = loading;
        game.loadingImgs = setup.loadingImgs;
        engine::GameObject& dialog = canvas.AddChild("unlockDialog");
        dialog.SetActive(false);
        unlockDialog = dialog;
        game.UnlockAnimalDialog = dialog;
        // Held directly, so a test can read the price even while the dialog around it is hidden.
        priceText = dialog.AddChild("price").AddComponent<engine::Text>();
        game.UnlockAnimalPriceText = priceText;
        state = game;
    }

    // Declared last, so it is set up after runner and ends before it. That order is why the
    // destructor resets runner by hand.
    engine::ScopedServices scope_;
};

}  // namespace brindlewick::scene_test
