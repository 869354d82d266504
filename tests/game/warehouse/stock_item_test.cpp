// The stock screen's rows: one per kind on the main screen and one on the kind's category
// screen, count/capacity or "Locked", the x1 / x10 / Max step with its price, and the buy
// button covered whenever the step cannot be bought.
#include "game/warehouse/stock_item.hpp"

#include <gtest/gtest.h>

#include "tests/game/production/unit_rig.hpp"

namespace brindlewick::unit_test {
namespace {

// Runs without a room, so that the counts change only through the warehouse and the rows. The
// purse of 1 K equals 1000 s, which is why a purchase of 40 leaves 960 s in the Max test.
struct StockScreenTest : ::testing::Test {
    UnitRig rig;
    StockScreenTest() {
        rig.setup.room = false;
        rig.setup.coins = CurrencyUnit(1.0F, Notations::K);
    }
    void Launch() {
        rig.Launch();
        // The rows are built half a second after the warehouse starts, so tests that look for a
        // row have to wait past that point.
        rig.Seconds(0.6);
        // A fatal assert needs a function that returns void and ends only that function. Blocked()
        // returns a bool and so has to use EXPECT.
        ASSERT_TRUE(rig.warehouse->isStockLoaded);
    }
    // The disabled-buy overlay, with the buy button under it greyed whenever it shows.
    static bool Blocked(const StockItem& row) {
        // Each call does two jobs: it returns whether the overlay shows and checks that the
        // button's state is the opposite, so every use of Blocked() tests the pair.
        const bool overlay = row.addStockLockedBtn->activeSelf();
        EXPECT_EQ(row.addStockBtn->interactable, !overlay);
        return overlay;
    }
};

TEST_F(StockScreenTest, EachKindHasARowOnTheMainScreenAndOneOnItsCategorysScreen) {
    Launch();
    ASSERT_EQ(rig.warehouse->stockList.size(), 3u);
    ASSERT_EQ(rig.warehouse->separateStockList.size(), 3u);
    const char* order[] = {"Cat", "Dog", "Fish"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.warehouse->stockList[i]->stock.animalName, order[i]);
        // The parent tells which screen a row is on: panel 0 is the main screen, panel 1 holds Cat
        // and Dog, and panel 2 holds Fish.
        EXPECT_EQ(rig.warehouse->stockList[i]->gameObject().parent(), rig.panels[0].get());
    }
    EXPECT_EQ(rig.Row("Cat", 1)->gameObject().parent(), rig.panels[1].get());
    EXPECT_EQ(rig.Row("Dog", 1)->gameObject().parent(), rig.panels[1].get());
    EXPECT_EQ(rig.Row("Fish", 1)->gameObject().parent(), rig.panels[2].get());
    // Three children, not six: the category rows must not end up on the main screen as well.
    EXPECT_EQ(rig.panels[0]->childCount(), 3u);
    EXPECT_EQ(rig.Row("Dog")->animalImg->sprite, "animal:Dog");
    EXPECT_EQ(rig.Row("Dog")->nameText->text, "Dog");
    // The main tutorial's handles come from the main screen's first row.
    EXPECT_EQ(rig.warehouse->addStockBtn.get(), rig.Row("Cat")->addStockBtn.get());
}

TEST_F(StockScreenTest, ALockedRowReadsLockedAndCannotBuyUntilItsKindIsUnlocked) {
    Launch();
    StockItem& fish = *rig.Row("Fish");
    EXPECT_EQ(fish.countText->text, "Locked");
    EXPECT_TRUE(fish.locked->activeSelf());
    EXPECT_TRUE(Blocked(fish));
    EXPECT_TRUE(fish.countImgLocked->activeSelf());
    EXPECT_EQ(fish.buyCount, BuyCount::_1);
    // A locked row still shows its price, here one fish at x1 for 100.
    EXPECT_EQ(fish.priceText->text, "x100");

    // The lower-case name has to find the kind "Fish", and one call has to reach the rows of both
    // screens.
    rig.warehouse->UpdateLockStatus("fish", false);
    for (int screen : {0, 1}) {
        SCOPED_TRACE(screen == 0 ? "main screen" : "category screen");
        StockItem& row = *rig.Row("Fish", screen);
        EXPECT_EQ(row.countText->text, "5/10");
        EXPECT_FALSE(row.locked->activeSelf());
        EXPECT_FALSE(Blocked(row));
    }
}

TEST_F(StockScreenTest, TheStepDecidesWhetherTheBuyButtonCanBeUsed) {
    // Steps 1, 2 and 3 are x1, x10 and Max, and a dog costs 8. With 3 of 10 there are 7 places
    // free: ten do not fit, so x10 is blocked though still priced at 80, while Max asks 7 times 8,
    // or 56. With 0 of 10, ten fit exactly and x10 is open. A full stock blocks all three, and Max
    // then reads x0.
    const struct Case {
        int count;  // of 10
        int step;
        bool blocked;
        const char* price;
        const char* label;
    } cases[] = {
        {3, 2, true, "x80", "x10"},  // 7 free
        {3, 1, false, "x8", "x1"},
        {3, 3, false, "x56", "Max"},
        {0, 2, false, "x80", "x10"},
        {10, 1, true, "x8", "x1"},  // full
        {10, 2, true, "x80", "x10"},
        {10, 3, true, "x0", "Max"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " of 10 at step " << c.step);
        UnitRig fresh;
        fresh.setup.room = false;
        fresh.setup.kinds[1].count = c.count;
        fresh.Launch();
        fresh.Seconds(0.6);
        StockItem& row = *fresh.Row("Dog");
        row.SwitchBuyCount(c.step);
        EXPECT_EQ(Blocked(row), c.blocked);
        EXPECT_EQ(row.countImgLocked->activeSelf(), c.blocked);
        EXPECT_EQ(row.priceText->text, c.price);
        EXPECT_EQ(row.countImgText1->text, c.label);
        EXPECT_EQ(row.countImgText2->text, c.label);
        // Steps count from 1 and the anchors from 0, so step 3 uses anchor 2.
        const std::size_t anchor = static_cast<std::size_t>(c.step - 1);
        EXPECT_EQ(row.countImg->parent(), row.countParents[anchor].get());
        // The badge moves from one parent to another, so its offset is checked too: it has to sit
        // at the same place under each anchor.
        EXPECT_EQ(row.countImg->anchoredPosition(), (engine::Vector2{0.0F, 3.5F}));
    }
}

TEST_F(StockScreenTest, AStoredCountAboveTheCapacityShowsAsTheCapacityAndBuysNothing) {
    // The record lists every kind, so the load has nothing to complete and the count of 25 is the
    // only unusual value in it.
    WarehouseModel stored;
    stored.animalStock = Obj<NetList<Obj<WarehouseAnimalsModel>>>::Make();
    for (const Kind& k : rig.setup.kinds) {
        WarehouseAnimalsModel m = UnitRig::KindModel(k);
        if (std::string(k.name) == "Dog") m.count = 25;
        stored.animalStock->Add(Obj<WarehouseAnimalsModel>::Make(m));
    }
    ASSERT_TRUE(SaveData::Save(stored, "warehouse"));
    Launch();
    StockItem& dog = *rig.Row("Dog");
    EXPECT_EQ(dog.countText->text, "10/10");
    EXPECT_EQ(rig.Stock("Dog"), 25) << "the stock keeps what it holds";
    // The free places would be 10 minus 25; the price has to treat that as none and not go
    // negative.
    dog.SwitchBuyCount(3);
    EXPECT_EQ(dog.priceText->text, "x0");
    EXPECT_TRUE(Blocked(dog));
    const CurrencyUnit before = rig.Coins();
    // Called directly, this passes by the greyed button, so the purchase itself has to refuse:
    // neither coins nor stock may change.
    dog.AddAnimal();
    EXPECT_EQ(rig.Coins(), before);
    EXPECT_EQ(rig.Stock("Dog"), 25);
}

TEST_F(StockScreenTest, BuyingOnEitherScreenRefreshesBothRows) {
    Launch();
    // Buying once from each side shows that the refresh works in both directions; the dogs go from
    // 5 to 6 to 7.
    for (int screen : {1, 0}) {
        SCOPED_TRACE(screen == 0 ? "bought on the main screen" : "bought on the category screen");
        const int before = rig.Stock("Dog");
        rig.Row("Dog", screen)->AddAnimal();
        EXPECT_EQ(rig.Stock("Dog"), before + 1);
        const std::string shown = std::to_string(before + 1) + "/10";
        EXPECT_EQ(rig.Row("Dog", 0)->countText->text, shown);
        EXPECT_EQ(rig.Row("Dog", 1)->countText->text, shown);
    }
    // One event for each purchase, although two rows are refreshed each time.
    EXPECT_EQ(rig.ads->events, (std::vector<AnalyticsEvents>{AnalyticsEvents::WarehouseAnimalBuy,
                                                             AnalyticsEvents::WarehouseAnimalBuy}));
    EXPECT_EQ(std::count(rig.sound->effects.begin(), rig.sound->effects.end(), "BtnPress"), 2);
}

TEST_F(StockScreenTest, MaxBuysTheFreePlacesAtTheMainRowsMaxPrice) {
    Launch();
    StockItem& dog = *rig.Row("Dog");
    // Five dogs of ten leave 5 places at 8 each, hence 40.
    dog.SwitchBuyCount(3);
    EXPECT_EQ(dog.priceText->text, "x40");
    dog.AddAnimal();
    EXPECT_EQ(rig.Stock("Dog"), 10);
    EXPECT_EQ(rig.Coins(), CurrencyUnit(960.0F, Notations::s));
    EXPECT_EQ(dog.priceText->text, "x0") << "the refresh of a row at Max prices what is left";
    EXPECT_TRUE(Blocked(dog));
}

TEST_F(StockScreenTest, TheMaxPriceFollowsACapacityThatGrew) {
    Launch();
    StockItem& dog = *rig.Row("Dog");
    dog.SwitchBuyCount(3);
    ASSERT_EQ(dog.priceText->text, "x40");
    // The manager's level is stored while the rows already exist. Level 3 raises the capacity from
    // 10 to 20, so 15 places are free and Max costs 15 times 8, or 120.
    ASSERT_TRUE(SaveData::Save(ManagerModel{3, 1, true, false, DateTime()}, "dog_manager"));
    // Prices a row at Max again from the capacity as it now stands.
    dog.CheckMaxBtn();
    EXPECT_EQ(dog.priceText->text, "x120") << "capacity 20, 5 in stock";
    rig.Row("Cat")->CheckMaxBtn();
    EXPECT_EQ(rig.Row("Cat")->priceText->text, "x5") << "a row at x1 is left alone";
}

TEST_F(StockScreenTest, TheTutorialHearsOfTheStepAndTheBuyOnlyWhileItShows) {
    for (bool showing : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "showing " << showing);
        UnitRig fresh;
        fresh.setup.room = false;
        fresh.setup.mainTutorial = true;
        fresh.setup.showingTutorial = showing;
        fresh.Launch();
        fresh.Seconds(0.6);
        StockItem& cat = *fresh.Row("Cat");
        cat.TutorialBtn();
        cat.AddAnimal();
        // The step comes before the purchase, and the comparison below covers order and number: a
        // message sent twice or the wrong way round fails it.
        const std::vector<std::string> told{"WarehouseCountSelected", "StockAdded"};
        EXPECT_EQ(fresh.mainTutorial->told, showing ? told : std::vector<std::string>());
    }
}

}  // namespace
}  // namespace brindlewick::unit_test
