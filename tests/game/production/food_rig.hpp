#pragma once
// A small room for the food machine and its feeders: a unit with its food inputs, a wallet, a
// stand-in manager holding the fields, stand-in fields each with a feeder trigger ("Field", a
// grandchild of the field's root, its first child the field's feed machine) and a waypoint,
// and the food machine with its loading point ("Feed"). Every object sits on the feeders' lane;
// the machine is placed away from the origin, so heights are only right in its own frame.
// The shared recording stand-ins for achievements, popups and sound; fake clock, scripted then
// seeded random numbers, a fresh data folder.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/animator.hpp"
#include "engine/physics2d.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/production/box_spawner.hpp"
#include "game/production/feeder_anim_controller.hpp"
#include "game/production/feeder_boy_controller.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/food_manager.hpp"
#include "game/production/manager_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick::food_test {

using stand_in::RecordingAchievements;
using stand_in::RecordingDialogs;
using stand_in::RecordingSound;
using stand_in::ScriptedRandom;
using stand_in::StandInField;
using stand_in::StandInManager;

// A feeder whose contacts a test can hand it directly.
struct TestFeeder final : FeederBoyController {
    void Touch(engine::GameObject& other) { OnTriggerEnter2D(other); }
};

inline constexpr float kLaneX = -440.0F;
inline constexpr engine::Vector3 kMachineAt{-270.0F, -1000.0F, 0.0F};
inline constexpr float kFeedPointHeight = 100.0F;  // the loading point, in the machine's frame
inline constexpr float kFirstFieldY = -440.0F;     // world y of field 1's centre
inline constexpr float kFieldSpacing = 520.0F;
inline constexpr float kTriggerBelowWaypoint = 100.0F;

struct FoodSetup {
    float InitialFood = 1.0F;
    int FoodInitialStorage = 20;
    int FeederInitBasketSize = 10;
    int FoodInitialUnlockTime = 15;
    CurrencyUnit FoodInitLevelUpgradeAmount{100.0F, Notations::s};
    FoodModel InitialFoodModel{1, false, {}, 0.0F};
    CurrencyUnit coins{0.0F, Notations::s};
    std::string foodId = "cat_food";
    int maxLevels = 50;
    bool isStarted = true;
    bool withFeederTemplate = true;
    float feederInitMoveSpeed = 3.0F;
    int fields = 3;          // fields built
    int unlockedFields = 3;  // the first ones are unlocked (and counted by the manager)
    std::vector<engine::Vector3> positions;  // start positions already given out
};

// One field: root (FieldController) -> "FeederPath" -> "FeederTrigger" ("Field") -> "FeedMachine".
struct BuiltField {
    engine::Ref<StandInField> field;
    engine::Ref<engine::GameObject> trigger;
    engine::Ref<engine::GameObject> machine;
    engine::Ref<engine::GameObject> waypoint;
};

class FoodRig : public bwtest::TestServices {
public:
    ScriptedRandom scripted;  // the rig's random numbers: given ones first
    FoodSetup setup;
    std::unique_ptr<engine::FrameLoop> runner;

    engine::Ref<UnitController> unit;
    engine::Ref<CurrencyManager> wallet;
    engine::Ref<RecordingAchievements> achievements;
    engine::Ref<RecordingDialogs> dialogs;
    engine::Ref<RecordingSound> sound;
    engine::Ref<StandInManager> manager;
    engine::Ref<FoodManager> food;
    engine::Ref<engine::GameObject> feedPoint;
    std::vector<BuiltField> fields;

    FoodRig() : scope_(Services()) { (void)data.EnsureExists(); }
    ~FoodRig() { runner.reset(); }

    // Builds the room and runs its first frame: every component has started, the feeders the
    // machine hired with them.
    void Launch() {
        runner = std::make_unique<engine::FrameLoop>(Services(), &clock);
        runner->world().AddScene("Room", [this](engine::World& w) { Build(w); });
        ASSERT_TRUE(runner->LoadScene("Room"));
        runner->RunFrames(1);
    }
    void Frames(std::uint64_t n) { runner->RunFrames(n); }
    void Seconds(double s) { runner->RunSeconds(s); }
    engine::World& world() { return runner->world(); }

    TestFeeder& Feeder(std::size_t i = 0) { return static_cast<TestFeeder&>(*food->feeders.at(i)); }
    // The height of a feeder in the machine's frame (its local y).
    float HeightOf(const FeederBoyController& f) const { return f.gameObject().localPosition().y; }

    // The feeder template the machine hires from.
    engine::Template FeederTemplate() const {
        const float speed = setup.feederInitMoveSpeed;
        return {"Feeder", [speed](engine::GameObject& root) {
                    auto& animator = root.AddComponent<engine::Animator>();
                    animator.AddState("Idle");
                    auto& anim = root.AddComponent<FeederAnimController>();
                    anim.anim = animator;
                    root.AddComponent<engine::BoxCollider2D>().size = {60.0F, 60.0F};
                    auto& feeder = root.AddComponent<TestFeeder>();
                    feeder.initMoveSpeed = speed;
                    feeder.feederFront = &root.AddChild("Front");
                    engine::GameObject& back = root.AddChild("Back");
                    back.SetActive(false);
                    feeder.feederBack = &back;
                }};
    }

private:
    engine::Services Services() {
        engine::Services s = TestServices::Services();
        s.random = &scripted;
        return s;
    }

    void Build(engine::World& w) {
        engine::GameObject& services = w.CreateObject("services");
        achievements = services.AddComponent<RecordingAchievements>();
        dialogs = services.AddComponent<RecordingDialogs>();
        sound = services.AddComponent<RecordingSound>();
        auto& purse = w.CreateObject("wallet").AddComponent<CurrencyManager>();
        purse.currencyModel = CurrencyModel{Obj<CurrencyUnit>::Make(setup.coins), 0};
        wallet = purse;

        engine::GameObject& room = w.CreateObject("room");
        auto& u = room.AddComponent<UnitController>();
        u.animalManaging = "Cat";
        u.InitialFood = setup.InitialFood;
        u.FoodInitialStorage = setup.FoodInitialStorage;
        u.FeederInitBasketSize = setup.FeederInitBasketSize;
        u.FoodInitialUnlockTime = setup.FoodInitialUnlockTime;
        u.FoodInitLevelUpgradeAmount = setup.FoodInitLevelUpgradeAmount;
        u.InitialFoodModel = setup.InitialFoodModel;
        unit = u;

        auto& m = room.AddChild("manager").AddComponent<StandInManager>();
        m.unlockedFieldsCount = setup.unlockedFields;
        manager = m;
        u.managerController = m;

        fields.clear();
        for (int i = 0; i < setup.fields; ++i) {
            engine::GameObject& root = room.AddChild("Field" + std::to_string(i + 1));
            root.SetLocalPosition({0.0F, kFirstFieldY + kFieldSpacing * static_cast<float>(i), 0.0F});
            auto& f = root.AddComponent<StandInField>();
            f.fieldNo = i + 1;
            f.isLocked = i >= setup.unlockedFields;
            engine::GameObject& path = root.AddChild("FeederPath");
            path.SetLocalPosition({kLaneX, 0.0F, 0.0F});
            engine::GameObject& trigger = path.AddChild("FeederTrigger");
            trigger.SetLocalPosition({0.0F, -kTriggerBelowWaypoint, 0.0F});
            trigger.tag = "Field";
            trigger.AddComponent<engine::BoxCollider2D>().size = {100.0F, 60.0F};
            engine::GameObject& machine = trigger.AddChild("FeedMachine");
            machine.AddComponent<BoxSpawner>();
            machine.AddComponent<engine::Animator>();
            engine::GameObject& waypoint = path.AddChild("Waypoint");
            f.feederWaypoint = waypoint;
            m.fields.emplace_back(f);
            fields.push_back({f, trigger, machine, waypoint});
        }

        engine::GameObject& station = room.AddChild("FoodMachine");
        station.SetLocalPosition(kMachineAt);
        engine::GameObject& point = station.AddChild("FeedUnitPoint");
        point.SetLocalPosition({kLaneX - kMachineAt.x, kFeedPointHeight, 0.0F});
        point.tag = "Feed";
        point.AddComponent<engine::BoxCollider2D>().size = {80.0F, 80.0F};
        feedPoint = point;
        auto& fm = station.AddComponent<FoodManager>();
        fm.id = setup.foodId;
        fm.feederIdPrefix = "cat_feeder";
        fm.maxLevels = setup.maxLevels;
        fm.isStarted = setup.isStarted;
        fm.positions = setup.positions;
        if (setup.withFeederTemplate) fm.feederTemplate = FeederTemplate();
        fm.feedUnitPoint = point;
        fm.FoodPerSec = station.AddChild("FoodPerSec").AddComponent<engine::Text>();
        fm.FoodInStock = station.AddChild("FoodInStock").AddComponent<engine::Text>();
        fm.UpgradeAmount = station.AddChild("UpgradeAmount").AddComponent<engine::Text>();
        fm.currLevelText = station.AddChild("Level").AddComponent<engine::Text>();
        engine::GameObject& upgrading = station.AddChild("Upgrading");
        upgrading.SetActive(false);
        fm.UpgradingBG = upgrading;
        fm.UpgradeImage = upgrading.AddChild("Fill").AddComponent<engine::Image>();
        engine::GameObject& indicator = station.AddChild("Indicator");
        indicator.SetActive(true);
        fm.indicationIcon = indicator;
        u.foodManager = fm;
        m.foodManager = fm;  // joined both ways, as the room wires them
        fm.manager = m;
        food = fm;
    }

    engine::ScopedServices scope_;
};

}  // namespace brindlewick::food_test
