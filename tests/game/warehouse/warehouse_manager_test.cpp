// The shared stock: capacities that follow each kind's stored manager level, prices by the main
// row's step, purchases that never charge for what cannot fit, the other rooms' background
// draws, the empty-stock marker, and the stored record.
#include "game/warehouse/warehouse_manager.hpp"

#include <gtest/gtest.h>

#include "tests/game/production/unit_rig.hpp"

namespace brindlewick::unit_test {
namespace {

// A warehouse without a room: nothing draws from the stock but the warehouse itself.
struct WarehouseTest : ::testing::Test {
    UnitRig rig;
    WarehouseTest() { rig.setup.room = false; }
    // For tests that need a row, either to choose a step or to read its texts and marker. The
    // others use the plain launch and work on the stock alone.
    void LaunchWithRows() {
        rig.Launch();
        rig.Seconds(0.6);  // the rows are built 0.5 s after the warehouse starts
        ASSERT_TRUE(rig.warehouse->isStockLoaded);
    }
    WarehouseAnimalsModel& Entry(std::size_t i) { return *(*rig.warehouse->stock.animalStock)[i]; }
};

// ---- capacity and price ----------------------------------------------------------------------

TEST_F(WarehouseTest, CapacityGrowsByHalfTheFirstPerStoredManagerLevel) {
    // Each level above the first adds half the first capacity: level 3 gives 10 + 2 * 5 = 20 and
    // level 4 gives 25. No record, or a level below 1, counts as the first level, and a locked
    // kind keeps 10 whatever its level.
    const struct Case {
        int storedLevel;  // 0: no record
        bool locked;
        int capacity;
    } cases[] = {{0, false, 10}, {1, false, 10}, {3, false, 20}, {4, false, 25}, {3, true, 10}, {-2, false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.storedLevel << " locked " << c.locked);
        // The rows of this table share one rig, so the record of the row before has to go.
        // Removing a file that is not there is no error, which covers the first row.
        std::filesystem::remove(rig.data.Saves() / "dog_manager.txt");
        if (c.storedLevel != 0) {
            ASSERT_TRUE(SaveData::Save(ManagerModel{c.storedLevel, 1, true, false, DateTime()}, "dog_manager"));
        }
        // Only the first row launches. Later rows change the file under a running warehouse, so
        // GetMaxCapacity() has to follow the record as it stands at the call.
        if (!rig.runner) rig.Launch();
        EXPECT_EQ(rig.warehouse->GetMaxCapacity("dog", c.locked), c.capacity);
    }
}

TEST_F(WarehouseTest, OneAnimalCostsATenthAndAPurchaseFollowsTheMainRowsStep) {
    LaunchWithRows();
    EXPECT_EQ(rig.warehouse->GetPrice("cat"), CurrencyUnit(5.0F, Notations::s));
    // A cat costs 5 and the stock holds 10 of 20. Steps 2 and 3 therefore both come to ten
    // animals, one by the fixed step and the other by the free places.
    const struct Case {
        int step;
        float price;
    } cases[] = {{1, 5.0F}, {2, 50.0F}, {3, 50.0F /* 20 - 10 free */}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step);
        // Without a screen argument Row() gives the main screen's row, the one whose step sets the
        // price.
        rig.Row("Cat")->SwitchBuyCount(c.step);
        EXPECT_EQ(rig.warehouse->GetPrice("cat"), CurrencyUnit(c.price, Notations::s));
    }
    engine::Text text;
    rig.warehouse->UpdateBuyAmount(10, "cat", text);
    EXPECT_EQ(text.text, "x50");
    // A stock above its capacity would give a negative number of free places, so the count is held
    // at zero before it is priced.
    rig.warehouse->UpdateBuyAmount(-4, "cat", text);
    EXPECT_EQ(text.text, "x0") << "never a negative count";
}

TEST_F(WarehouseTest, BeforeTheRowsExistAPurchaseCostsOneAnimal) {
    rig.Launch();
    // Makes sure the launch has not built the rows yet; otherwise the price would come from a
    // row's step and the test would show nothing.
    ASSERT_FALSE(rig.warehouse->isStockLoaded);
    EXPECT_EQ(rig.warehouse->GetPrice("dog"), CurrencyUnit(8.0F, Notations::s));
}

// ---- purchases -------------------------------------------------------------------------------

TEST_F(WarehouseTest, APurchaseAddsWhatFitsAndPaysTheRowsStep) {
    // What is added depends on the space, what is paid on the row's step. With 17 of 20 and ten
    // asked, three go in and x10 is charged at 50; with the row at x1, ten go in for 5. When
    // nothing can be added or nothing is asked, nothing is paid.
    const struct Case {
        const char* what;
        int count, step, asked, added;
        float charged;
    } cases[] = {
        {"ten with three free at x10", 17, 2, 10, 3, 50.0F},
        {"ten while the row is at x1", 5, 1, 10, 10, 5.0F},
        {"one at x1", 5, 1, 1, 1, 5.0F},
        {"a full stock", 20, 2, 10, 0, 0.0F},
        {"nothing asked", 5, 1, 0, 0, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitRig fresh;
        fresh.setup.room = false;
        fresh.setup.coins = CurrencyUnit(500.0F, Notations::s);
        fresh.setup.kinds[0].count = c.count;
        fresh.Launch();
        fresh.Seconds(0.6);
        fresh.Row("Cat")->SwitchBuyCount(c.step);
        fresh.warehouse->AddAnimal("cat", c.asked);
        EXPECT_EQ(fresh.Stock("Cat"), c.count + c.added);
        EXPECT_EQ(fresh.Coins(), CurrencyUnit(500.0F - c.charged, Notations::s));
        // Having no space is not a lack of coins, so the popup must stay away even when nothing
        // was added.
        EXPECT_EQ(fresh.dialogs->noCoinsShown, 0);
    }
}

TEST_F(WarehouseTest, TooFewCoinsShowThePopupAndChangeNothing) {
    // Two short of the 5 that one cat costs.
    rig.setup.coins = CurrencyUnit(3.0F, Notations::s);
    LaunchWithRows();
    rig.warehouse->AddAnimal("cat", 1);
    EXPECT_EQ(rig.dialogs->noCoinsShown, 1);
    EXPECT_EQ(rig.Stock("Cat"), 10);
    EXPECT_EQ(rig.Coins(), CurrencyUnit(3.0F, Notations::s));
}

TEST_F(WarehouseTest, FreeAnimalsFitTheCapacityWithoutPayment) {
    LaunchWithRows();
    const CurrencyUnit before = rig.Coins();
    // Five of ten are in stock, so only 5 of the 8 fit and the other 3 are dropped.
    rig.warehouse->AddFreeAnimals("dog", 8);
    EXPECT_EQ(rig.Stock("Dog"), 10);
    EXPECT_EQ(rig.Coins(), before);
}

// A locked kind holds at most its first capacity, whatever level a stored manager of its kind
// reached (a reset game keeps the manager records it had): a stale row's buy, or a chest, must
// not fill it past what the stock itself allows.
TEST_F(WarehouseTest, ALockedKindIsFilledOnlyToItsFirstCapacity) {
    // Enough for far more than twenty fish at 100 each, so only the capacity can limit the
    // purchase.
    rig.setup.coins = CurrencyUnit(900.0F, Notations::K);
    // Level 4 would allow 25 once the kind is open, against 10 while it is locked.
    ASSERT_TRUE(SaveData::Save(ManagerModel{4, 1, true, false, DateTime()}, "fish_manager"));
    LaunchWithRows();
    const int capacity = rig.warehouse->GetMaxCapacity("fish", true);
    // If the two capacities were equal, the checks below would pass without showing which one was
    // used.
    ASSERT_LT(capacity, rig.warehouse->GetMaxCapacity("fish", false)) << "the stored level raises the open capacity";
    rig.warehouse->AddAnimal("fish", 20);
    EXPECT_EQ(rig.Stock("Fish"), capacity);
    // The purchase above has already filled the stock from 5 to 10, so the free animals must find
    // no place, through a different call with the same limit.
    rig.warehouse->AddFreeAnimals("fish", 20);
    EXPECT_EQ(rig.Stock("Fish"), capacity);
}

TEST_F(WarehouseTest, DrawsNeverTakeMoreThanTheStock) {
    rig.Launch();
    rig.warehouse->RemoveAnimals("dog", 3);
    EXPECT_EQ(rig.Stock("Dog"), 2);
    // Taking away a negative number would otherwise add animals and raise the count from 2 to 6.
    rig.warehouse->RemoveAnimals("dog", -4);
    EXPECT_EQ(rig.Stock("Dog"), 2);
    rig.warehouse->RemoveAnimals("dog", 8);
    EXPECT_EQ(rig.Stock("Dog"), 0);
    // A single draw from an empty stock must leave it at zero as well.
    rig.warehouse->GetAnimal("dog");
    EXPECT_EQ(rig.Stock("Dog"), 0);
    // Entry 1 is the dog, as the record keeps the order of the game's list. It is read from the
    // file to show that the draws reached it.
    EXPECT_EQ(SaveData::Load<WarehouseModel>("warehouse")->animalStock->items()[1]->count, 0);
}

// Paced writes: a change right after a write waits (here for an hour of real time, so never
// by itself) and goes to the file at a pause, the quit or the end. With no interval every
// change is written at once (DrawsNeverTakeMoreThanTheStock).
TEST_F(WarehouseTest, ChangesThatComeFasterThanTheIntervalWaitForThePauseOrTheQuit) {
    rig.Launch();
    // Set after the launch, so the first write of the new game has already happened and the hour
    // counts from there.
    rig.warehouse->saveInterval = 3600.0;
    // Loads the file anew at each call, so it tells what is stored while rig.Stock() tells what is
    // in memory.
    const auto storedDogs = [] { return SaveData::Load<WarehouseModel>("warehouse")->animalStock->items()[1]->count; };
    // The new game's stock was written as the warehouse loaded: these changes come right after.
    rig.warehouse->RemoveAnimals("dog", 1);
    rig.warehouse->RemoveAnimals("dog", 1);
    // Gives the warehouse updates in which it could write too early.
    rig.Frames(2);
    EXPECT_EQ(storedDogs(), 5) << "waiting";
    EXPECT_EQ(rig.Stock("Dog"), 3);
    // The pause writes both waiting draws in one go, taking the file from 5 to 3.
    rig.runner->Pause(0.0);
    EXPECT_EQ(storedDogs(), 3);
    rig.runner->Resume();
    // The write at the pause starts a new wait, so these two draws stay in memory until the quit
    // writes them.
    rig.warehouse->RemoveAnimals("dog", 1);
    rig.warehouse->RemoveAnimals("dog", 1);
    EXPECT_EQ(storedDogs(), 3);
    rig.runner->Quit();
    EXPECT_EQ(storedDogs(), 1);
}

TEST_F(WarehouseTest, KindsAreFoundByAnyCaseAndAnUnknownKindIsNeverCharged) {
    LaunchWithRows();
    EXPECT_EQ(rig.warehouse->GetAnimalCount("CAT"), 10);
    EXPECT_EQ(rig.warehouse->GetAnimalIndex("Dog"), 1);
    // Three entries give 4, which lies past the end of the list: a caller has to compare the
    // result with the size before using it as an index.
    EXPECT_EQ(rig.warehouse->GetAnimalIndex("unicorn"), 4) << "the number of entries plus one";
    EXPECT_EQ(rig.warehouse->GetAnimalGrowTime("unicorn"), 0);
    EXPECT_EQ(rig.warehouse->GetAnimalGrowTime("dog"), 30);
    EXPECT_EQ(rig.warehouse->GetAnimalCount(""), 0) << "an empty name is no kind";
    const CurrencyUnit before = rig.Coins();
    rig.warehouse->AddAnimal("unicorn", 5);
    rig.warehouse->UpdateLockStatus("unicorn", false);
    // An unknown kind has no price, so the call has to stop before the purse is looked at: no
    // charge, and no popup on the next line either.
    EXPECT_EQ(rig.Coins(), before);
    EXPECT_EQ(rig.dialogs->noCoinsShown, 0);
    // Fish is still missing, so the unlock of the unknown name has not opened some other kind.
    EXPECT_EQ(rig.warehouse->GetUnlockAnimals(), (std::vector<std::string>{"Cat", "Dog"}));
}

TEST_F(WarehouseTest, PicturesAreFoundByTheKindsName) {
    rig.Launch();
    EXPECT_EQ(rig.warehouse->GetAnimalImgByName("FISH"), "animal:Fish");
    // An unknown name gives an empty picture name, not the picture of another kind.
    EXPECT_EQ(rig.warehouse->GetAnimalImgByName("tiger"), "");
}

// ---- background draws ------------------------------------------------------------------------

TEST_F(WarehouseTest, OtherUnlockedRoomsEatOneAnimalPerGrowTime) {
    // The samples lie half a second before and after 30, 60 and 90 s. The dog's 30 s grow time
    // takes one at each of those points: 5, 4, 4, 3, 3, 2. The cat's 10 s takes two by 29.5 s and
    // a third at 30 s, so 10 becomes 8 and then 7, down to 1 after nine draws. The room shown and
    // a locked kind draw nothing in the background.
    const struct Case {
        int shown;
        const char* kind;
        std::vector<int> counts;  // at 29.5, 30.5, 59.5, 60.5, 89.5 and 90.5 s
    } cases[] = {
        {0, "Dog", {5, 4, 4, 3, 3, 2}},
        {0, "Cat", {10, 10, 10, 10, 10, 10}},  // the room shown
        {0, "Fish", {5, 5, 5, 5, 5, 5}},       // locked
        {1, "Dog", {5, 5, 5, 5, 5, 5}},
        {1, "Cat", {8, 7, 5, 4, 2, 1}},        // a 10 s grow time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "room " << c.shown << " shown, " << c.kind);
        UnitRig fresh;
        fresh.setup.room = false;
        fresh.setup.kinds[0].count = 10;
        fresh.Launch();
        // Changed on the running game, so a draw has to look at the shown room when it falls due,
        // not once at the start.
        fresh.state->gameStateModel.currentRoomNo = c.shown;
        std::vector<int> seen;
        // The launch may already have moved the clock, so the first step is measured from the
        // world's own time.
        double at = fresh.runner->world().time().time;
        for (double t : {29.5, 30.5, 59.5, 60.5, 89.5, 90.5}) {
            fresh.Seconds(t - at);
            at = t;
            seen.push_back(fresh.Stock(c.kind));
        }
        EXPECT_EQ(seen, c.counts);
    }
}

// ---- the empty-stock marker ------------------------------------------------------------------

TEST_F(WarehouseTest, AnEmptyUnlockedKindRaisesTheMarkersUntilAPurchase) {
    rig.setup.kinds[0].count = 0;
    LaunchWithRows();
    // The check for an empty stock runs on a later frame, not within the launch.
    rig.Frames(2);
    EXPECT_TRUE(rig.indicator->activeSelf());
    EXPECT_TRUE(rig.Row("Cat")->indicator->activeSelf());
    EXPECT_FALSE(rig.Row("Dog")->indicator->activeSelf());
    ASSERT_TRUE(rig.tutorial);
    // Searches the list for the request instead of comparing the whole of it, so other requests,
    // or the same one repeated, do no harm.
    EXPECT_NE(std::find(rig.tutorial->requested.begin(), rig.tutorial->requested.end(), 4),
              rig.tutorial->requested.end());

    rig.warehouse->AddAnimal("cat", 1);
    // No frame runs after the purchase, so the markers have to be cleared within AddAnimal()
    // itself.
    EXPECT_FALSE(rig.indicator->activeSelf());
    EXPECT_FALSE(rig.Row("Cat")->indicator->activeSelf());
    EXPECT_EQ(rig.Row("Cat")->countText->text, "1/20");
    EXPECT_EQ(rig.Row("Cat", 1)->countText->text, "1/20");
}

TEST_F(WarehouseTest, AnEmptyLockedKindNeverDoes) {
    rig.setup.kinds[2].count = 0;
    LaunchWithRows();
    // Tries both ways into the check, a draw and a direct call, since each has to notice the lock.
    rig.warehouse->GetAnimal("fish");
    rig.warehouse->CheckCountIndicator("fish");
    rig.Frames(3);
    EXPECT_FALSE(rig.indicator->activeSelf());
    EXPECT_FALSE(rig.Row("Fish")->indicator->activeSelf());
    EXPECT_TRUE(rig.tutorial->requested.empty());
}

TEST_F(WarehouseTest, AKindWithoutARowStopsCheckingOnceTheRowsAreBuiltAndChecksNeverPileUp) {
    // Without the stock screens no row for the cat is ever built, so a check that waited for one
    // would go on for ever.
    rig.setup.stockScreens = false;
    rig.setup.kinds[0].count = 0;
    rig.Launch();
    // Ten draws before the next frame have to share one pending check; one check for each would
    // make ten requests.
    for (int i = 0; i < 10; ++i) rig.warehouse->GetAnimal("cat");
    rig.Frames(1);
    EXPECT_EQ(rig.tutorial->requested.size(), 1u) << "one pending check per kind";
    // Passes the half second after which the rows count as built. From then on the number of
    // requests must stand still, which the further two seconds show.
    rig.Seconds(1.0);
    const std::size_t asked = rig.tutorial->requested.size();
    rig.Seconds(2.0);
    EXPECT_EQ(rig.tutorial->requested.size(), asked);
    // The shared marker does not depend on a row, so it is raised all the same.
    EXPECT_TRUE(rig.indicator->activeSelf());
}

// ---- the stored record -----------------------------------------------------------------------

TEST_F(WarehouseTest, ANewGameStocksTheGamesListAndSavesItAtOnce) {
    rig.Launch();
    // Read from the file straight after the launch, with no change, pause or quit that could have
    // caused the write.
    const auto stored = SaveData::Load<WarehouseModel>("warehouse");
    ASSERT_TRUE(stored && stored->animalStock);
    ASSERT_EQ(stored->animalStock->size(), 3u);
    // Compares by position, so the order of the stored list has to match the game's list as well.
    for (std::size_t i = 0; i < 3; ++i) {
        const WarehouseAnimalsModel& e = *stored->animalStock->items()[i];
        EXPECT_EQ(e.animalName.str(), rig.setup.kinds[i].name);
        EXPECT_EQ(e.count, rig.setup.kinds[i].count);
        EXPECT_EQ(e.isLocked, rig.setup.kinds[i].isLocked);
        EXPECT_EQ(e.category, rig.setup.kinds[i].category);
    }
}

// Builds a record from just the entries given, in that order, so a test can leave kinds out or
// store counts that the game itself would not reach.
WarehouseModel StoredStock(std::initializer_list<WarehouseAnimalsModel> entries) {
    WarehouseModel m;
    m.animalStock = Obj<NetList<Obj<WarehouseAnimalsModel>>>::Make();
    for (const auto& e : entries) m.animalStock->Add(Obj<WarehouseAnimalsModel>::Make(e));
    return m;
}

TEST_F(WarehouseTest, AShortStoredListIsCompletedFromTheGamesList) {
    WarehouseAnimalsModel cat = UnitRig::KindModel(rig.setup.kinds[0]);
    // Differs from the 10 of the game's list, so the result shows which of the two was used.
    cat.count = 7;
    ASSERT_TRUE(SaveData::Save(StoredStock({cat}), "warehouse"));
    rig.Launch();
    EXPECT_EQ(rig.Stock("Cat"), 7);
    EXPECT_EQ(rig.Stock("Dog"), 5);
    // The kinds filled in bring their lock state with them: Dog is open and Fish is not.
    EXPECT_EQ(rig.warehouse->GetUnlockAnimals(), (std::vector<std::string>{"Cat", "Dog"}));
    EXPECT_EQ(rig.LogLines("Load mended: warehouse"), 1u);
}

TEST_F(WarehouseTest, ANegativeStoredCountBecomesZeroAndAnAboveCapacityOneIsKept) {
    WarehouseAnimalsModel cat = UnitRig::KindModel(rig.setup.kinds[0]);
    // A negative count cannot be a stock and becomes zero. The dog's 25 is above its capacity of
    // 10 but may be rightly owned, so it is left alone.
    cat.count = -4;
    WarehouseAnimalsModel dog = UnitRig::KindModel(rig.setup.kinds[1]);
    dog.count = 25;
    WarehouseAnimalsModel fish = UnitRig::KindModel(rig.setup.kinds[2]);
    // All three kinds are stored, so nothing has to be completed and the one log line below comes
    // from the count that was corrected.
    ASSERT_TRUE(SaveData::Save(StoredStock({cat, dog, fish}), "warehouse"));
    rig.Launch();
    EXPECT_EQ(rig.Stock("Cat"), 0);
    EXPECT_EQ(rig.Stock("Dog"), 25);
    EXPECT_EQ(rig.LogLines("Load mended: warehouse"), 1u);
}

TEST_F(WarehouseTest, TheResetFlagStartsFromTheGamesList) {
    WarehouseAnimalsModel cat = UnitRig::KindModel(rig.setup.kinds[0]);
    cat.count = 7;
    ASSERT_TRUE(SaveData::Save(StoredStock({cat}), "warehouse"));
    // Has to be set before the launch, where the record is loaded or passed over. The stored 7
    // then gives way to the list's 10.
    rig.setup.warehouseResetData = true;
    rig.Launch();
    EXPECT_EQ(rig.Stock("Cat"), 10);
    EXPECT_EQ(rig.Stock("Fish"), 5);
}

}  // namespace
}  // namespace brindlewick::unit_test
