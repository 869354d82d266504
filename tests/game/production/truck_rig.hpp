/*
 * Builds a small scene around one truck and lets a test drive it frame by frame. A test changes
 * setup first and then calls Launch, which creates the frame loop, has Build turn setup into
 * connected game objects, and plays one frame. Build also stores references to the parts in
 * TruckRig's public members, so those are empty until Launch has run. After that, Frames and
 * Seconds move time on, and small readers such as Coins, Picker and Saved fetch the results.
 */
#pragma once
// A unit's truck and pickers on their own, headless: the real wallet, the unit controller with
// the room's parameters, the truck (DeliveryManager) with its unloading point, and stand-in
// fields whose grown animals are a plain count. The manager and the food machine are other
// parts' components: they sit on a hidden object, so only their public fields are read.
// Fake clock, seeded random numbers, a fresh data folder per rig.
//
// Geometry (world units): the truck at the origin with its unloading point ("Delivery", a
// 100 x 100 box) there too; field k (from 0) at height 500 + 500 k, its pick-up point the
// trigger ("Field", 100 x 100) two levels below the field's own object.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animator.hpp"
#include "engine/physics2d.hpp"
#include "game/ads/ads_shower.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/food_manager.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/picker_anim_controller.hpp"
#include "game/production/picker_girl_controller.hpp"
#include "engine/frame_loop.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick::chain_test {

using stand_in::RecordingAchievements;
using stand_in::RecordingAds;
using stand_in::RecordingSound;
using stand_in::StandInField;
using stand_in::TestAdsShower;
using stand_in::TestDoubler;
using stand_in::TestMainTutorial;
using stand_in::TestTutorialController;

// Read while the scene is built, so a change after Launch does not reach the game objects. truckId
// is also used by Saved and Store.
struct TruckSetup {
    int truckLevel = 1;
    int returnTime = 60;
    int capacity = 2;  // DeliveryInitialCapacity
    int basket = 2;    // PickerInitBasketSize
    float speed = 3.0F;
    CurrencyUnit sellAmount{150.0F, Notations::s};
    int managerLevel = 1, managerMax = 12;
    int foodLevel = 1, foodMax = 50;
    int truckMax = 50;
    int fields = 0;  // unlocked fields with their pick-up points
    bool pickerTemplate = true;
    bool doubler = false;
    bool showingTutorial = false;
    bool adsShower = false;
    CurrencyUnit startingCoins{0.0F, Notations::s};
    std::string truckId = "test_truck";
    std::string pickerPrefix = "test_picker";
};

// Each notation step is a factor of 1000, so a Value of 1.5 with a Notation numbered 2 gives
// 1,500,000.
inline double Amount(const CurrencyUnit& c) {
    return static_cast<double>(c.Value) * std::pow(1000.0, static_cast<int>(c.Notation));
}

// Three basket boxes at the path the truck puts the unit's animal on.
inline engine::Template PickerTemplate(float speed) {
    // speed is captured by value because the function outlives this call: it is kept in the
    // template and runs when a picker is made.
    return {"Picker", [speed](engine::GameObject& root) {
                engine::GameObject& body = root.AddChild("Body");
                engine::GameObject& front = body.AddChild("Front");
                engine::GameObject& boxes = body.AddChild("Basket");
                engine::GameObject& back = body.AddChild("Back");
                back.SetActive(false);
                auto& picker = root.AddComponent<PickerGirlController>();
                for (int i = 0; i < 3; ++i) {
                    engine::GameObject& box = boxes.AddChild("Box" + std::to_string(i + 1));
                    box.AddChild("Animal").AddComponent<engine::Image>();
                    box.SetActive(false);
                    // The order counts, since the tests expect index 0 to be the first box shown
                    // and index 2 the last.
                    picker.animalsInBoxes.emplace_back(box);
                }
                picker.pickerFront = front;
                picker.pickerBack = back;
                picker.initMoveSpeed = speed;  // the truck sets the rest by her level
                auto& animator = root.AddComponent<engine::Animator>();
                root.AddComponent<PickerAnimController>().anim = animator;
                // Against a trigger 100 wide this gives contact at a centre distance of 50 + 30 =
                // 80, so she meets the field at 500 from below at height 420.
                root.AddComponent<engine::BoxCollider2D>().size = {60.0F, 60.0F};
            }};
}

class TruckRig : public bwtest::TestServices {
public:
    engine::Random* randomSource = &random;  // a test may hand in its own before Launch
    TruckSetup setup;
    std::unique_ptr<engine::FrameLoop> runner;

    // Build sets these references. mainTutorial and adsShower stay empty unless setup asks for
    // them.
    engine::Ref<CurrencyManager> wallet;
    engine::Ref<RecordingAchievements> achievements;
    engine::Ref<TestTutorialController> tutorial;
    engine::Ref<TestMainTutorial> mainTutorial;
    engine::Ref<RecordingSound> sound;
    engine::Ref<RecordingAds> ads;
    engine::Ref<TestAdsShower> adsShower;
    engine::Ref<UnitController> unit;
    engine::Ref<ManagerController> manager;
    engine::Ref<FoodManager> food;
    engine::Ref<DeliveryManager> truck;
    engine::Ref<engine::Animator> truckAnim;
    engine::Ref<engine::GameObject> unloadPoint;
    engine::Ref<engine::Text> capacityText, returnText;
    engine::Ref<engine::GameObject> fillGo, returnGo, videoButton, indicator, vfx;
    engine::Ref<engine::GameObject> locked, unlocked;
    std::vector<engine::Ref<StandInField>> fields;

    TruckRig() : TestServices(60), scope_(Services()) { (void)data.EnsureExists(); }
    ~TruckRig() {
        // The scene goes first, while the other members still exist; left to member order, scope_
        // would be destroyed before it. showad is static, so without the reset below its value
        // would carry over into the next rig.
        runner.reset();
        AdsManager::showad = false;
    }

    void Launch() {
        // Services() is called again here, so the loop gets the randomSource in place at this
        // moment. The scope made in the constructor was given the default one.
        runner = std::make_unique<engine::FrameLoop>(Services(), &clock);
        runner->world().AddScene("TruckScene", [this](engine::World& w) { Build(w); });
        ASSERT_TRUE(runner->LoadScene("TruckScene"));
        runner->RunFrames(1);
    }
    void Frames(std::uint64_t n) { runner->RunFrames(n); }
    // Rounds to whole frames at 60 a second: 0.9 s is 54 frames and 1.1 s is 66.
    void Seconds(double s) { runner->RunFrames(static_cast<std::uint64_t>(std::lround(s * 60.0))); }
    double Coins() const { return Amount(*wallet->currencyModel.CurrentAmount); }
    // Null when no picker has that index, so a test can ask for one that may not have been hired.
    PickerGirlController* Picker(std::size_t i) const {
        return i < truck->pickers.size() ? truck->pickers[i].get() : nullptr;
    }
    // The pick-up point of field k (from 0).
    engine::GameObject* Point(std::size_t k) const { return fields.at(k)->pickerWaypoint.get(); }
    // With nothing to load this returns a default DeliveryModel, so a missing record and a default
    // one look the same to the caller.
    DeliveryModel Saved() const { return SaveData::Load<DeliveryModel>(setup.truckId).value_or(DeliveryModel{}); }
    // A truck record as an earlier run left it.
    void Store(int level, int returnTime, bool arrived, int remaining, bool hint = false) const {
        // Saved under setup.truckId, the id Build gives the truck, so a test that changes the id
        // has to do so before calling this.
        DeliveryModel m;
        m.currentLevel = level;
        m.TruckReturnTime = returnTime;
        m.isArrived = arrived;
        m.ReturnRemainingTime = remaining;
        m.indicationEnabled = hint;
        ASSERT_TRUE(SaveData::Save(m, setup.truckId));
    }

private:
    engine::Services Services() {
        // The base class supplies the services; just the random source is replaced, by the one a
        // test may have handed in.
        engine::Services s = TestServices::Services();
        s.random = randomSource;
        return s;
    }

    void Build(engine::World& w) {
        engine::GameObject& services = w.CreateObject("services");
        achievements = services.AddComponent<RecordingAchievements>();
        sound = services.AddComponent<RecordingSound>();
        ads = services.AddComponent<RecordingAds>();
        tutorial = services.AddComponent<TestTutorialController>();
        if (setup.showingTutorial) {
            mainTutorial = services.AddComponent<TestMainTutorial>();
            mainTutorial->showingTutorial = true;
        }
        if (setup.adsShower) adsShower = services.AddComponent<TestAdsShower>();

        auto& purse = w.CreateObject("wallet").AddComponent<CurrencyManager>();
        purse.currencyModel = CurrencyModel{Obj<CurrencyUnit>::Make(setup.startingCoins), 0};
        wallet = purse;

        engine::GameObject& room = w.CreateObject("room");
        auto& u = room.AddComponent<UnitController>();
        u.animalManaging = "Cat";
        u.AnimalSellAmount = setup.sellAmount;
        u.DeliveryInitialCapacity = setup.capacity;
        u.PickerInitBasketSize = setup.basket;
        u.DeliveryInitLevelUpgradeAmount = CurrencyUnit(1.2F, Notations::K);
        u.InitialDeliveryModel.currentLevel = setup.truckLevel;
        u.InitialDeliveryModel.TruckReturnTime = setup.returnTime;
        // The starting record has the truck at home, with the remaining time equal to the full
        // return time.
        u.InitialDeliveryModel.isArrived = true;
        u.InitialDeliveryModel.ReturnRemainingTime = setup.returnTime;
        auto& doubler = room.AddChild("doubler").AddComponent<TestDoubler>();
        doubler.isEnabled = setup.doubler;
        u.doubler = doubler;
        u.deliveryLocked = &room.AddChild("deliveryLocked");
        engine::GameObject& look = room.AddChild("deliveryUnlocked");
        // One hidden object serves as both deliveryUnlocked and deliveryTruck, so a test that
        // watches unlocked sees what is done through either.
        look.SetActive(false);
        u.deliveryUnlocked = look;
        u.deliveryTruck = look;
        locked = u.deliveryLocked;
        unlocked = look;
        unit = u;

        // Other parts' components, read for their fields only.
        engine::GameObject& staff = room.AddChild("staff");
        // Hidden before the components are added, so they are not on an active object even while
        // the scene is being built.
        staff.SetActive(false);
        auto& m = staff.AddComponent<ManagerController>();
        m.currentLevel = setup.managerLevel;
        m.maxLevels = setup.managerMax;
        auto& f = staff.AddComponent<FoodManager>();
        f.foodModel.currentLevel = setup.foodLevel;
        f.maxLevels = setup.foodMax;
        m.foodManager = f;
        manager = m;
        food = f;

        engine::GameObject& fieldRow = room.AddChild("fields");
        // The single references are overwritten by a new build, but this vector is appended to.
        // Without the clear, a second build would leave the old fields at the front.
        fields.clear();
        // All five fields exist whatever setup.fields says, so Point works for 0 to 4 and at()
        // throws beyond that. With setup.fields = 2, k = 0 and 1 are open and the other three
        // locked.
        for (int k = 0; k < 5; ++k) {
            engine::GameObject& fieldObject = fieldRow.AddChild("Field" + std::to_string(k + 1));
            fieldObject.SetLocalPosition({0.0F, 500.0F + 500.0F * static_cast<float>(k)});
            auto& field = fieldObject.AddComponent<StandInField>();
            field.fieldNo = k + 1;
            field.isLocked = k >= setup.fields;
            // Neither child is given an offset, so the trigger's centre lies at the field's own
            // height, and moving the field moves the trigger with it.
            engine::GameObject& trigger = fieldObject.AddChild("Lane").AddChild("PickerTrigger");
            trigger.tag = "Field";
            trigger.AddComponent<engine::BoxCollider2D>().size = {100.0F, 100.0F};
            field.pickerWaypoint = trigger;
            fields.emplace_back(field);
            // Both lists are filled in the same order, so index k means the same field to the
            // tests and to the manager.
            m.fields.emplace_back(field);
        }

        engine::GameObject& truckObject = room.AddChild("truck");
        auto& t = truckObject.AddComponent<DeliveryManager>();
        t.id = setup.truckId;
        // Picker ids are this prefix plus a number counted from 1, so Picker(0) is test_picker1.
        t.feederIdPrefix = setup.pickerPrefix;
        t.maxLevels = setup.truckMax;
        t.manager = m;
        // Truck and manager refer to each other, and the unit refers to the truck. All three links
        // are in place before the first frame runs.
        m.deliveryManager = t;
        u.deliveryManager = t;
        // When pickerTemplate is false the truck gets no template, and so nothing to build pickers
        // from.
        if (setup.pickerTemplate) t.pickerTemplate = PickerTemplate(setup.speed);
        t.animalImgs = {"animal:Cat", "animal:Dog"};
        engine::GameObject& unload = truckObject.AddChild("UnloadPoint");
        unload.tag = "Delivery";
        // The point keeps the truck's own position, so a picker coming down stops just under
        // height 80; the tests read a height below 100 as being at the truck.
        unload.AddComponent<engine::BoxCollider2D>().size = {100.0F, 100.0F};
        t.truckUnitPoint = unload;
        unloadPoint = unload;
        auto& anim = truckObject.AddChild("picture").AddComponent<engine::Animator>();
        t.truckAnim = anim;
        truckAnim = anim;
        engine::GameObject& fillObject = truckObject.AddChild("load");
        t.CapacityFilled = fillObject.AddComponent<engine::Text>();
        t.truckFillGo = fillObject;
        engine::GameObject& awayObject = truckObject.AddChild("away");
        t.ReturnTime = awayObject.AddComponent<engine::Text>();
        t.ReturnTimeGo = awayObject;
        t.UpGradeAmount = truckObject.AddChild("price").AddComponent<engine::Text>();
        t.currLevelText = truckObject.AddChild("level").AddComponent<engine::Text>();
        engine::GameObject& video = truckObject.AddChild("video");
        video.SetActive(false);
        t.WatchVideoButton = video;
        engine::GameObject& hint = truckObject.AddChild("hint");
        hint.SetActive(false);
        t.indicationIcon = hint;
        engine::GameObject& effect = truckObject.AddChild("vfx");
        effect.SetActive(false);
        t.unlockVfx = effect;
        truck = t;
        capacityText = t.CapacityFilled;
        returnText = t.ReturnTime;
        fillGo = fillObject;
        returnGo = awayObject;
        videoButton = video;
        indicator = hint;
        vfx = effect;
    }

    // Declared last, so randomSource, which Services() reads, already has its value when the
    // constructor initialises this.
    engine::ScopedServices scope_;
};

}  // namespace brindlewick::chain_test
