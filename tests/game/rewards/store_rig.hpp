#pragma once
// The store on a small scene: the real wallet, warehouse and store with the standard offers, a
// game state whose earning per second the test sets, the shared dialogs (the shortage popups,
// the video confirmation and the purchase message), and recording stand-ins for analytics and
// achievements. Files go to a fresh folder that outlives a restart or a kill; the clock is fake
// and the random numbers seeded.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/ui.hpp"
#include "game/core/currency_manager.hpp"
#include "game/rewards/store_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/store_offers.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick::store_test {

// An amount as a plain number, for comparisons across notations.
inline double Plain(const CurrencyUnit& c) {
    double v = c.Value;
    for (int i = 0; i < static_cast<int>(c.Notation); ++i) v *= 1000.0;
    return v;
}

class StoreRig : public bwtest::TestServices {
public:
    static constexpr const char* kStoreId = "Store";
    std::vector<std::string> unlocked{"Cat", "Dog", "Rabbit", "Kiwi", "Tortoise"};
    int capacity = 1'000'000;
    int cash = 0;
    CurrencyUnit earning{2.0F, Notations::K};  // per second
    int unlockedRooms = 1;

    std::unique_ptr<engine::FrameLoop> runner;
    engine::Ref<CurrencyManager> wallet;
    engine::Ref<WarehouseManager> warehouse;
    engine::Ref<GameStateController> state;
    engine::Ref<StoreManager> store;
    engine::Ref<DialogPanelHandler> dialogs;
    engine::Ref<stand_in::RecordingAds> ads;
    engine::Ref<stand_in::RecordingAchievements> achievements;
    engine::Ref<engine::GameObject> noCash, watchAds, purchase;
    engine::Ref<engine::Text> purchaseText;

    StoreRig() : scope_(Services()) { (void)data.EnsureExists(); }
    ~StoreRig() { runner.reset(); }

    void Launch() {
        runner.reset();
        runner = std::make_unique<engine::FrameLoop>(Services(), &clock);
        runner->world().AddScene("GameScene", [this](engine::World& w) { Build(w); });
        ASSERT_TRUE(runner->LoadScene("GameScene"));
        runner->RunFrames(1);
        state->PerSecEarning = OfflineEarningModel{};
        state->PerSecEarning.Set(NetString("Cat"), Obj<CurrencyUnit>::Make(earning));
        state->gameStateModel.UnlockedRooms = unlockedRooms;
    }
    void Quit() {
        runner->Quit();
        runner.reset();
    }
    // The process ends without a word: nothing is saved on the way out.
    void Kill() { runner.reset(); }
    void Seconds(double s) { runner->RunSeconds(s); }
    // Wall time passes and the once-a-second routine looks again.
    void Wait(double s) {
        clock.Advance(s);
        runner->RunFrames(61);
    }
    CurrencyUnit Coins() const { return *wallet->currencyModel.CurrentAmount; }
    int Cash() const { return wallet->currencyModel.CurrentCash; }
    int Events(AnalyticsEvents e) const { return static_cast<int>(std::count(ads->events.begin(), ads->events.end(), e)); }
    std::optional<StoreModel> Stored() const { return SaveData::Load<StoreModel>(kStoreId); }

private:
    void Build(engine::World& w) {
        ads = &w.CreateObject("ads").AddComponent<stand_in::RecordingAds>();
        achievements = &w.CreateObject("achievements").AddComponent<stand_in::RecordingAchievements>();
        auto& purse = w.CreateObject("wallet").AddComponent<CurrencyManager>();
        purse.currencyModel = CurrencyModel{Obj<CurrencyUnit>::Make(CurrencyUnit::Zero()), cash};
        wallet = purse;
        auto& stock = w.CreateObject("warehouse").AddComponent<WarehouseManager>();
        stock.id = "Warehouse";
        for (const char* name : {"Cat", "Dog", "Rabbit", "Kiwi", "Tortoise", "Fish"}) {
            WarehouseAnimalsModel m;
            m.animalName = name;
            m.initCapacity = capacity;
            m.isLocked = std::find(unlocked.begin(), unlocked.end(), name) == unlocked.end();
            stock.animalsInGame.push_back(m);
            stock.initPrices.emplace_back(1.0F, Notations::K);
            stock.growTime.push_back(1'000'000);  // no background draws while a test runs
        }
        warehouse = stock;
        state = &w.CreateObject("state").AddComponent<GameStateController>();

        engine::GameObject& layer = w.CreateObject("dialogs");
        auto& d = layer.AddComponent<DialogPanelHandler>();
        noCash = Hidden(layer, "noCash");
        watchAds = Hidden(layer, "watchAds");
        purchase = Hidden(layer, "purchase");
        purchaseText = &purchase->AddComponent<engine::Text>();
        d.BuyMoreCashPopup = noCash;
        d.WatchAdsPopup = watchAds;
        d.PurchasePopup = purchase;
        d.PurchaseText = purchaseText;
        dialogs = d;

        auto& s = w.CreateObject("store").AddComponent<StoreManager>();
        s.id = kStoreId;
        s.offers = bwtest::StandardStoreOffers();
        store = s;
    }
    static engine::GameObject& Hidden(engine::GameObject& parent, const char* name) {
        engine::GameObject& o = parent.AddChild(name);
        o.SetActive(false);
        return o;
    }

    engine::ScopedServices scope_;
};

}  // namespace brindlewick::store_test
