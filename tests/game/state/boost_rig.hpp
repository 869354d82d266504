/*
 * Sets up and drives a whole game run for the boost tests. A test first sets the public fields
 * and, if it wants an earlier run, stores one with SaveGame or StorePowerup; Launch then builds
 * the scene from those fields and runs a frame. Build fills the references through which the test
 * and the small query methods read the result. Files, preferences and clock belong to the base
 * class, so Quit and Restart can drop the world and start another on the same data.
 */
#pragma once
// The boosts around the chain, on a small game scene: the game state with its offline-earnings
// popup, the real warehouse, the wallet, the shared dialogs (shortage popups, powerup popup,
// video confirmation) and recording stand-ins for analytics, sound, achievements and the video
// facade. Each room of the list holds a unit controller with the real bell and doubler (their
// looks, animators and timers), or with a doubler fixed by the test. What an earlier run left
// (the close time, the earning dictionary, powerup records) is stored by the test before the
// launch; the stock comes from `kinds`. Files go to a fresh folder that outlives a restart; the
// clock is fake and the random numbers seeded.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animator.hpp"
#include "engine/frame_loop.hpp"
#include "engine/ui.hpp"
#include "game/boosts/bell.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/boosts/doubler.hpp"
#include "game/boosts/powerup_anim_controller.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick::boost_test {

// One animal of the game. Each entry becomes both a warehouse row and a room, at the same index;
// growTime is in seconds.
struct Kind {
    std::string name;
    int count = 0;
    int growTime = 30;
    bool isLocked = false;
};

// What one unit earned per second in the earlier run, keyed by the animal's name.
struct Rate {
    std::string name;
    CurrencyUnit perSecond;
};

// An amount as a plain number, for comparisons across notations.
inline double Plain(const CurrencyUnit& c) {
    // The notation counts as a power of a thousand: a value of 1.5 with a notation of index 2
    // gives 1.5 * 1000 * 1000 = 1500000. Index 0 leaves the value as it is.
    double v = c.Value;
    for (int i = 0; i < static_cast<int>(c.Notation); ++i) v *= 1000.0;
    return v;
}

// The first n kinds of the game, each with `count` animals of 30 s.
inline std::vector<Kind> Kinds(int n, int count = 0) {
    static const char* const names[] = {"Cat", "Dog", "Rabbit", "Kiwi", "Tortoise", "Fish", "Lobster", "Crab",
                                        "Octopus", "Dolphin", "Hen", "Sheep", "Cow", "Deer", "Kangaroo", "Parrot",
                                        "Pigeon", "Toucan", "Cockatiel", "Ostrich", "Giraffe", "Zebra", "Snake",
                                        "Fox", "Tiger"};
    std::vector<Kind> kinds;
    // Stops at the 25 names of the table, so a larger n gives 25 kinds, and zero or less gives an
    // empty list. The lock flag is left out and stays false.
    for (int i = 0; i < n && i < 25; ++i) kinds.push_back({names[i], count, 30});
    return kinds;
}

// The settings at the top are read while a save or a scene is being made, so a change after Launch
// has no effect until the next one.
class BoostRig : public bwtest::TestServices {
public:
    std::vector<Kind> kinds{{"Cat", 100, 30}};
    // Counts from the front of the list: the first this many rooms are unlocked, and the rest are
    // locked and carry a price.
    int unlockedRooms = 1;
    CurrencyUnit roomPrice{2.0F, Notations::K};  // every room's price but the first (free)
    CurrencyUnit startingCoins{0.0F, Notations::s};
    int startingCash = 10;
    bool realPowerups = true;    // the real bell and doubler in every room, else a fixed doubler
    // Read only when realPowerups is false; the real doubler takes its state from its own record.
    bool doublerRunning = false;  // the fixed doubler
    bool withAds = true;
    bool withAdsShower = true;
    bool tutorialController = false;

    // Owns the world and with it everything the references below point to. Quit empties it, so the
    // queries that follow a reference need a Launch first.
    std::unique_ptr<engine::FrameLoop> runner;
    engine::Ref<CurrencyManager> wallet;
    engine::Ref<GameStateController> state;
    engine::Ref<WarehouseManager> warehouse;
    engine::Ref<DialogPanelHandler> dialogs;
    engine::Ref<stand_in::RecordingAds> ads;
    engine::Ref<stand_in::TestAdsShower> adsShower;
    engine::Ref<stand_in::RecordingSound> sound;
    engine::Ref<stand_in::RecordingAchievements> achievements;
    // The offline popup.
    engine::Ref<engine::GameObject> popup, doubleButton;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Image> coinPicture;
    // The dialogs' popups.
    engine::Ref<engine::GameObject> watchAds, noCoins, coinsOffer, noCash, powerupPopup, map, warehouseScreen;
    engine::Ref<engine::Text> coinsText, powerupTitle, powerupTimer;
    engine::Ref<engine::Image> powerupSlider, powerupIcon;
    engine::Ref<engine::Button> powerupCash, powerupVideo;

    // These names are also the keys of the saved records. Build gives them to the components, and
    // SaveGame and StorePowerup write under them; if the two sides differed, the scene would not
    // find what the test stored.
    static constexpr const char* kStateId = "gamestate";
    static constexpr const char* kWalletId = "wallet";
    static constexpr const char* kBellId = "Bell";
    static constexpr const char* kDoublerId = "Doubler";

    BoostRig() : TestServices(60), scope_(Services()) { (void)data.EnsureExists(); }
    // The loop is dropped here in the body, while the service scope is still in place. Left to the
    // members' own order, scope_ would go first, being declared last, and the world would be torn
    // down without it.
    ~BoostRig() { runner.reset(); }

    // The previous run: the game saved `awaySeconds` ago (negative: that far ahead of the clock)
    // with the units' earnings per second.
    void SaveGame(double awaySeconds, const std::vector<Rate>& rates) const {
        // Starts from the same room model that Build uses, so kinds, unlockedRooms and roomPrice
        // must be set before this is called.
        GameStateModel m = EditorModel();
        m.TutorialsDone = Obj<std::vector<bool>>::Make(7, false);
        // With 3600 the game closed one hour before the present clock time; with -60 the close
        // time lies one minute ahead of it.
        m.CloseDateTime = clock.NowLocal().AddSeconds(-awaySeconds);
        // A failed assertion returns from this helper only, not from the test, so the earnings
        // below are then not written.
        ASSERT_TRUE(SaveData::Save(m, kStateId));
        OfflineEarningModel earnings;
        for (const Rate& r : rates) earnings.Set(NetString(r.name), Obj<CurrencyUnit>::Make(r.perSecond));
        // The earnings go under a key of their own, apart from the game state, so both records are
        // needed for an earlier run.
        ASSERT_TRUE(SaveData::Save(earnings, GameStateController::kOfflineEarningKey));
    }

    // Builds the scene and runs its first frame (room 0 is shown).
    void Launch() {
        // Drops the old world before the new one is made. Assigning alone would build the second
        // loop while the first was still alive.
        runner.reset();
        runner = std::make_unique<engine::FrameLoop>(Services(), &clock);
        // The scene is registered as a function that calls Build, so the fields are read when
        // LoadScene runs it and not at this line.
        runner->world().AddScene("GameScene", [this](engine::World& w) { Build(w); });
        ASSERT_TRUE(runner->LoadScene("GameScene"));
        runner->RunFrames(1);
    }
    // The game quits (everything saves), `awaySeconds` pass on the clock, and it starts again.
    void Restart(double awaySeconds) {
        // The order matters: the game closes at the old time, and only then does the clock move.
        // The new run therefore finds a close time awaySeconds in the past.
        Quit();
        clock.Advance(awaySeconds);
        Launch();
    }
    void Quit() {
        // Quitting comes before the reset because the components can only save while their world
        // still exists.
        runner->Quit();
        runner.reset();
    }
    // To just past the offline popup's moment (0.5 s after the start), before the warehouse's
    // first background draw (1 s).
    void ToPopup() { runner->RunFrames(33); }
    void Frames(std::uint64_t n) { runner->RunFrames(n); }
    void RealSeconds(double s) { runner->RunSeconds(s); }
    double TimeScale() { return runner->world().time().timeScale; }

    // False as well when there is no popup object, for instance before the first Launch.
    bool PopupShown() const { return popup && popup->activeSelf(); }
    CurrencyUnit Coins() const { return *wallet->currencyModel.CurrentAmount; }
    int Cash() const { return wallet->currencyModel.CurrentCash; }
    int Stock(const std::string& kind) const { return warehouse->GetAnimalCount(kind); }
    UnitController* Unit() const { return UnitController::instance.get(); }
    // Null when no unit is current, and also with the fixed doubler, since BuildRoom then sets up
    // no bell.
    Bell* RoomBell() const { return Unit() ? Unit()->Bell.get() : nullptr; }
    Doubler* RoomDoubler() const { return Unit() ? Unit()->doubler.get() : nullptr; }
    int Reports(const std::string& key) const {
        int n = 0;
        // Adds up the amounts reported under this key, not the number of reports: two reports of 2
        // and 3 give 5.
        for (const auto& [k, count] : achievements->reports) n += k == key ? count : 0;
        return n;
    }
    // Reads the analytics recorder, so it may be called only in a scene launched with withAds on.
    int Events(AnalyticsEvents e) const {
        return static_cast<int>(std::count(ads->events.begin(), ads->events.end(), e));
    }
    // Stores a powerup as an earlier run would have left it, so call it before Launch. The time
    // savedAt is given by the caller, which lets a test place the save at any distance from the
    // clock.
    static void StorePowerup(const char* id, float totalTime, float timeElapsed, bool enabled, DateTime savedAt) {
        PowerupModel m;
        m.MaxTime = Powerup::kStoredMaxTime;
        m.totalTime = totalTime;
        m.timeElapsed = timeElapsed;
        m.isEnabled = enabled;
        m.time = savedAt;
        // Compared by content through string_view, because comparing two char pointers would
        // compare addresses. Any id other than the bell's is saved as a doubler.
        if (std::string_view(id) == kBellId) {
            ASSERT_TRUE(SaveData::Save(BellModel{m}, id));
        } else {
            ASSERT_TRUE(SaveData::Save(DoublerModel{m}, id));
        }
    }

private:
    // Describes the rooms for both the scene and a saved game, so the two agree on their number
    // and prices.
    GameStateModel EditorModel() const {
        GameStateModel m;
        m.UnlockedRooms = unlockedRooms;
        m.RoomStates = Obj<NetList<Obj<RoomState>>>::Make();
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            auto r = Obj<RoomState>::Make();
            // With three kinds and unlockedRooms at 1, room 0 is unlocked and rooms 1 and 2 are
            // locked.
            r->isRoomUnlocked = static_cast<int>(i) < unlockedRooms;
            r->RoomPrice = Obj<CurrencyUnit>::Make(i == 0 ? CurrencyUnit::Zero() : roomPrice);
            m.RoomStates->Add(r);
        }
        return m;
    }

    static engine::GameObject& Hidden(engine::GameObject& parent, const char* name) {
        engine::GameObject& o = parent.AddChild(name);
        o.SetActive(false);
        return o;
    }

    // Builds the parts the bell and the doubler have in common. The last two parameters are
    // outputs: they are the unit's own references, filled here with the locked and unlocked looks.
    template <class P>
    static P& AddPowerup(engine::GameObject& room, const char* name, const char* id, const char* runningBool,
                         engine::Ref<engine::GameObject>& locked, engine::Ref<engine::GameObject>& unlocked) {
        engine::GameObject& holder = room.AddChild(name);
        auto& p = holder.AddComponent<P>();
        p.id = id;
        locked = Hidden(holder, "locked");
        // Undoes the hiding, so a room begins with its locked look shown and the unlocked one
        // hidden.
        locked->SetActive(true);
        unlocked = Hidden(holder, "unlocked");
        auto& animator = unlocked->AddChild("picture").AddComponent<engine::Animator>();
        // The name passed in is the animator flag for the running state, "Ring" for the bell and
        // "Move" for the doubler. The states must exist before the powerup is given this animator.
        PowerupAnimController::SetUpStates(animator, runningBool);
        p.anim = &animator;
        p.timerText = unlocked->AddChild("timer").AddComponent<engine::Text>();
        return p;
    }

    void BuildRoom(engine::GameObject& root, const std::string& animal) const {
        auto& unit = root.AddComponent<UnitController>();
        unit.animalManaging = animal;
        // The fixed doubler replaces both powerups: the room gets no bell and none of the locked
        // or unlocked looks, and the test alone decides whether coins are doubled.
        if (!realPowerups) {
            auto& fixed = root.AddChild("doubler").AddComponent<stand_in::TestDoubler>();
            fixed.isEnabled = doublerRunning;
            unit.doubler = fixed;
            return;
        }
        auto& bell = AddPowerup<Bell>(root, "bell", kBellId, "Ring", unit.bellLocked, unit.bellUnlocked);
        auto& doubler = AddPowerup<Doubler>(root, "doubler", kDoublerId, "Move", unit.doublerLocked, unit.doublerUnlocked);
        // The doubler needs to know the bell of its own room, which is why the bell is built
        // first.
        doubler.bell = &bell;
        unit.Bell = &bell;
        unit.doubler = &doubler;
    }

    // Creates every object of the scene and keeps references to those a test reads. It runs again
    // for each Launch, so all references are replaced with ones into the new world.
    void Build(engine::World& w) {
        engine::GameObject& services = w.CreateObject("services");
        sound = services.AddComponent<stand_in::RecordingSound>();
        achievements = services.AddComponent<stand_in::RecordingAchievements>();
        if (withAds) ads = services.AddComponent<stand_in::RecordingAds>();
        if (withAdsShower) adsShower = services.AddComponent<stand_in::TestAdsShower>();
        if (tutorialController) w.CreateObject("tutorial").AddComponent<stand_in::TestTutorialController>();

        auto& purse = w.CreateObject("wallet").AddComponent<CurrencyManager>();
        purse.id = kWalletId;
        purse.currencyModel = CurrencyModel{Obj<CurrencyUnit>::Make(startingCoins), startingCash};
        wallet = purse;

        auto& store = w.CreateObject("warehouse").AddComponent<WarehouseManager>();
        store.id = "warehouse";
        // The animals, prices and grow times are separate lists matched by index, so each kind
        // must add exactly one entry to each of them.
        for (const Kind& k : kinds) {
            WarehouseAnimalsModel m;
            m.animalName = k.name;
            m.initCapacity = 1'000'000;
            m.count = k.count;
            m.isLocked = k.isLocked;
            store.animalsInGame.push_back(m);
            store.initPrices.emplace_back(1.0F, Notations::K);
            store.growTime.push_back(k.growTime);
        }
        warehouse = store;
        engine::GameObject& screens = w.CreateObject("screens");
        // Both screens have to exist before BuildDialogs runs, because it copies these two
        // references into the dialog component.
        map = screens.AddChild("map");
        warehouseScreen = screens.AddChild("warehouseScreen");

        BuildDialogs(w.CreateObject("dialogs"));

        auto& game = w.CreateObject("gameState").AddComponent<GameStateController>();
        game.id = kStateId;
        game.gameStateModel = EditorModel();
        for (const Kind& k : kinds) {
            // The name is copied, and the function below captures the copy by value, because it
            // may run long after this loop has ended. The captured rig must also still be there,
            // which holds as it owns the loop.
            const std::string animal = k.name;
            game.rooms.push_back({"Room " + animal, [this, animal](engine::GameObject& root) { BuildRoom(root, animal); }});
        }
        game.RoomContainer = w.CreateObject("rooms");
        engine::GameObject& dialog = w.CreateObject("offlinePopup");
        // Hidden from the outset, so PopupShown reports true only once something in the game has
        // opened it.
        dialog.SetActive(false);
        popup = dialog;
        amountText = dialog.AddChild("amount").AddComponent<engine::Text>();
        coinPicture = dialog.AddChild("coins").AddComponent<engine::Image>();
        doubleButton = Hidden(dialog, "double");
        game.OfflineEarningDialog = dialog;
        game.OfflineEarningText = amountText;
        game.OfflineEarningCurrencyImage = coinPicture;
        game.OfflineEarningDoubleButton = doubleButton;
        game.CurrencyImages = {"small", "medium", "large"};
        state = game;
    }

    // Creates each popup hidden and hands it to the dialog component, keeping a second reference
    // in the rig. Tests can then read the texts, pictures and buttons without going through the
    // component.
    void BuildDialogs(engine::GameObject& layer) {
        auto& d = layer.AddComponent<DialogPanelHandler>();
        watchAds = Hidden(layer, "watchAds");
        d.WatchAdsPopup = watchAds;
        noCoins = Hidden(layer, "noCoins");
        d.BuyMoreCoinPopup = noCoins;
        // The offer is a child of the coin popup and active by itself, so its own flag says
        // nothing about whether the popup around it is shown.
        coinsOffer = noCoins->AddChild("offer");
        d.BuyMoreCoinsOffer = coinsOffer;
        coinsText = coinsOffer->AddChild("amount").AddComponent<engine::Text>();
        d.BuyMoreCoinsText = coinsText;
        noCash = Hidden(layer, "noCash");
        d.BuyMoreCashPopup = noCash;
        powerupPopup = Hidden(layer, "powerup");
        d.PowerupPopup = powerupPopup;
        powerupSlider = powerupPopup->AddChild("slider").AddComponent<engine::Image>();
        d.PowerupSlider = powerupSlider;
        powerupTitle = powerupPopup->AddChild("title").AddComponent<engine::Text>();
        d.PowerupTitle = powerupTitle;
        powerupIcon = powerupPopup->AddChild("icon").AddComponent<engine::Image>();
        d.PowerupIcon = powerupIcon;
        powerupTimer = powerupPopup->AddChild("timer").AddComponent<engine::Text>();
        d.PowerupTimer = powerupTimer;
        powerupCash = powerupPopup->AddChild("cash").AddComponent<engine::Button>();
        d.PowerupCashBtn = powerupCash;
        powerupVideo = powerupPopup->AddChild("video").AddComponent<engine::Button>();
        d.PowerupAdBtn = powerupVideo;
        d.bellLook = {"Bell", "bell", "faster"};
        d.doublerLook = {"Doubler", "doubler", "twice the coins"};
        d.map = map;
        d.warehouse = warehouseScreen;
        dialogs = d;
    }

    // Declared last so that it is set up after the other members and released before them; the
    // destructor therefore drops the loop by hand.
    engine::ScopedServices scope_;
};

}  // namespace brindlewick::boost_test
