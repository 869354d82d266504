// The store: chests drawn from the seeded random service and credited exactly as listed, the
// coin offers early and late (a worthless one refused before any cash is taken), and the two
// free rewards on their four-hour wait across restarts, kills and stored records that cannot be.
#include "game/rewards/store_manager.hpp"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "game/rewards/chest_reward_shower.hpp"
#include "tests/game/rewards/store_rig.hpp"

namespace brindlewick::store_test {
namespace {

constexpr double kHour = 3600.0;

// The rig is new for each test and not yet launched, so a test can set its fields before calling
// Launch.
class StoreTest : public ::testing::Test {
protected:
    StoreRig rig;
};

// Tiers count from 1, as OpenChest expects; the offers list counts from 0, so tier 3 is chests[2].
struct TierCase {
    const char* name;
    int tier;
};

class ChestContents : public StoreTest, public ::testing::WithParamInterface<TierCase> {};

// Every draw of many stays in the tier's ranges, and the wallet and the stock grow by exactly
// what the list says.
TEST_P(ChestContents, StayInRangeAndCreditWhatIsListed) {
    rig.Launch();
    const ChestTier& tier = rig.store->offers.chests[static_cast<std::size_t>(GetParam().tier - 1)];
    bool sawNoCash = false;
    for (int draw = 0; draw < 150; ++draw) {
        // The wallet and the stock keep growing over the draws, so the amounts are noted before
        // each chest and the differences compared.
        const int cashBefore = rig.Cash();
        const double coinsBefore = Plain(rig.Coins());
        std::map<std::string, int> stockBefore;
        for (const std::string& name : rig.unlocked) stockBefore[name] = rig.warehouse->GetAnimalCount(name);

        const auto list = rig.store->OpenChest(GetParam().tier);
        ASSERT_TRUE(list);
        int cash = 0;
        // Starts below zero so that a list without a coins line fails the lower bound. Cash starts
        // at 0 instead, because a chest may list none.
        double factor = -1.0;
        std::map<std::string, int> animals;
        int animalLines = 0;
        for (const ChestReward& line : *list) {
            if (line.reward == ChestRewards::Cash) {
                cash = static_cast<int>(line.quantity);
            } else if (line.reward == ChestRewards::Coins) {
                factor = line.quantity;
            } else {
                ++animalLines;
                EXPECT_GE(line.quantity, static_cast<float>(tier.animalsPerPick.min)) << draw;
                EXPECT_LE(line.quantity, static_cast<float>(tier.animalsPerPick.max)) << draw;
                // Picks may repeat a kind, so quantities are summed by name: Cat 2 and Cat 3 must
                // show up as 5 more cats. The lines are counted separately to check the number of
                // picks.
                animals[ChestRewardsName(line.reward)] += static_cast<int>(line.quantity);
            }
        }
        // Remembered over all draws: a tier whose cash range starts at 0 must come up empty at
        // least once in 150, the others not once.
        sawNoCash = sawNoCash || cash == 0;
        EXPECT_GE(cash, tier.cash.min) << draw;
        EXPECT_LE(cash, tier.cash.max) << draw;
        EXPECT_EQ(rig.Cash() - cashBefore, cash) << draw;
        EXPECT_GE(factor, tier.coinFactor.min) << draw;
        EXPECT_LE(factor, tier.coinFactor.max) << draw;
        // The tolerance is a thousandth of the expected gain, to allow for rounding in the
        // currency type. At 2 K per second a factor of 5 would mean 10,000 coins, give or take 10.
        EXPECT_NEAR(Plain(rig.Coins()) - coinsBefore, Plain(rig.earning) * factor, Plain(rig.earning) * factor * 1e-3)
            << draw;
        EXPECT_EQ(animalLines, tier.animalPicks) << draw;
        // Each line names the animal that went into the stock, as many as went in.
        for (const std::string& name : rig.unlocked) {
            // A kind that was not drawn reads as 0 from the map, so this also catches stock that
            // grew without being listed.
            EXPECT_EQ(rig.warehouse->GetAnimalCount(name) - stockBefore[name], animals[name]) << draw << " " << name;
        }
    }
    // Only the silver chest may come without cash, and then it lists none.
    EXPECT_EQ(sawNoCash, tier.cash.min == 0);
    // Adds up the reports under this one key and ignores other achievements; 150 chests must come
    // to 150, one per chest.
    int treasurer = 0;
    for (const auto& [key, count] : rig.achievements->reports) treasurer += key == "Treasurer" ? count : 0;
    EXPECT_EQ(treasurer, 150);
}

INSTANTIATE_TEST_SUITE_P(Tiers, ChestContents,
                         ::testing::Values(TierCase{"silver", 1}, TierCase{"golden", 2}, TierCase{"platinum", 3},
                                           TierCase{"diamond", 4}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoreTest, ASeedGivesTheSameChestAgain) {
    rig.Launch();
    // The generator is reseeded after Launch, so random numbers used during start-up cannot shift
    // the first chest. Reseeding again before the second chest replays the same sequence.
    rig.random = engine::SeededRandom(42);
    const auto first = rig.store->OpenChest(3);
    rig.random = engine::SeededRandom(42);
    const auto again = rig.store->OpenChest(3);
    ASSERT_TRUE(first && again);
    ASSERT_EQ(first->size(), again->size());
    for (std::size_t i = 0; i < first->size(); ++i) {
        EXPECT_EQ((*first)[i].reward, (*again)[i].reward);
        EXPECT_EQ((*first)[i].quantity, (*again)[i].quantity);
    }
    // Chests are numbered 1 to 4; the numbers just outside give no list at all.
    EXPECT_FALSE(rig.store->OpenChest(0));
    EXPECT_FALSE(rig.store->OpenChest(5));
}

struct PickCase {
    const char* name;
    std::vector<std::string> unlocked;
    // With n kinds, n of three or more, the first n - 2 picks are all different and the rest come
    // from the last two kinds, so at least n - 1 appear: 2 for three kinds, 4 for five. With one
    // or two kinds a single kind may fill the chest.
    int distinctAtLeast;  // kinds a diamond chest's five picks must cover
};

class ChestPicks : public StoreTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ChestPicks, RepeatOnlyWhileFewerThanThreeAreLeft) {
    // Set before Launch because Build locks the animals that are not in this list.
    rig.unlocked = GetParam().unlocked;
    rig.Launch();
    for (int draw = 0; draw < 40; ++draw) {
        const auto list = rig.store->OpenChest(4);
        ASSERT_TRUE(list);
        std::vector<std::string> kinds;
        for (const ChestReward& line : *list) {
            if (line.reward != ChestRewards::Coins && line.reward != ChestRewards::Cash) {
                kinds.emplace_back(ChestRewardsName(line.reward));
            }
        }
        // With nothing unlocked the chest still opens and returns a list, just without animals.
        if (rig.unlocked.empty()) {
            EXPECT_TRUE(kinds.empty());
            continue;
        }
        // An ASSERT, because the loop further down indexes into kinds.
        ASSERT_EQ(kinds.size(), 5u);
        // The rig also stocks Fish, which no case unlocks, so a draw from the locked animals would
        // show up here.
        for (const std::string& k : kinds) EXPECT_NE(std::find(rig.unlocked.begin(), rig.unlocked.end(), k), rig.unlocked.end());
        // Sorted on a copy: unique needs equal names side by side, while the check below needs the
        // order of drawing.
        std::vector<std::string> distinct = kinds;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_GE(static_cast<int>(distinct.size()), GetParam().distinctAtLeast) << draw;
        if (rig.unlocked.size() >= 3) {
            // The kinds drawn while three or more were left are not drawn again.
            const std::size_t removed = rig.unlocked.size() - 2;
            // With five kinds, removed is 3: the first three picks each occur once, and picks four
            // and five may be the same.
            for (std::size_t i = 0; i < removed; ++i) {
                EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kinds[i]), 1) << draw << " " << kinds[i];
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Unlocked, ChestPicks,
    ::testing::Values(PickCase{"none", {}, 0}, PickCase{"one", {"Cat"}, 1}, PickCase{"two", {"Cat", "Dog"}, 1},
                      PickCase{"three", {"Cat", "Dog", "Rabbit"}, 2}, PickCase{"five", {"Cat", "Dog", "Rabbit", "Kiwi", "Tortoise"}, 4}),
    [](const auto& p) { return std::string(p.param.name); });

// One kind and room for 12 means the five picks overfill the stock. The list must then add up to
// the 12 that went in, not to what was drawn. The test needs those picks to total at least 12.
TEST_F(StoreTest, AFullStockListsWhatItTookIn) {
    rig.unlocked = {"Cat"};
    rig.capacity = 12;
    rig.Launch();
    const auto list = rig.store->OpenChest(4);
    ASSERT_TRUE(list);
    int listed = 0;
    for (const ChestReward& line : *list) listed += line.reward == ChestRewards::Cat ? static_cast<int>(line.quantity) : 0;
    EXPECT_EQ(rig.warehouse->GetAnimalCount("Cat"), 12);
    EXPECT_EQ(listed, 12);
}

// The number of unlocked rooms decides which factor an offer uses; the cases below put 2 rooms on
// the early side and 3 on the late one.
struct OfferCase {
    const char* name;
    int offer;
    int rooms;
    float factor;  // of the earning per second
};

class CoinOffers : public StoreTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(CoinOffers, ExactCashBuysTheScaledCoinsAndOneLessBuysNothing) {
    const OfferCase& c = GetParam();
    // Read from the same standard offers the rig gives the store, so a changed price does not
    // break the test.
    const int price = bwtest::StandardStoreOffers().coinOffers[static_cast<std::size_t>(c.offer - 1)].cash;
    rig.unlockedRooms = c.rooms;
    rig.cash = price - 1;
    rig.Launch();
    // With the free coins marked as not available, the press has to be a paid one.
    rig.store->storeModel.isCoinAvailable = false;
    rig.store->CoinsButton(c.offer);
    EXPECT_TRUE(rig.noCash->activeSelf());
    EXPECT_EQ(rig.Cash(), price - 1);
    EXPECT_EQ(Plain(rig.Coins()), 0.0);

    // The popup from the refused press is hidden by hand, so finding it still hidden after the
    // next press shows that the purchase did not open it.
    rig.noCash->SetActive(false);
    rig.wallet->AddCash(1);
    rig.store->CoinsButton(c.offer);
    EXPECT_FALSE(rig.noCash->activeSelf());
    EXPECT_EQ(rig.Cash(), 0);
    // For first_early this is 2,000 × 10 = 20,000 coins; for first_late, 2,000 × 3000 = 6,000,000.
    const double want = Plain(rig.earning) * c.factor;
    EXPECT_NEAR(Plain(rig.Coins()), want, want * 1e-3);
    // The expected text goes through the same multiply and display calls on a copy, so the message
    // is held to the currency's own format.
    CurrencyUnit shown = rig.earning;
    (void)shown.MultiplyCurrency(c.factor);
    EXPECT_EQ(rig.purchaseText->text, "Congrats! You have successfully purchased " + shown.ToDisplayString() + " Coins.");
    // Offer k maps to CoinsPack1 + k - 1, which relies on the pack events standing next to each
    // other in the enum.
    EXPECT_EQ(rig.Events(static_cast<AnalyticsEvents>(static_cast<int>(AnalyticsEvents::CoinsPack1) + c.offer - 1)), 1);
}

// Each of the six offers appears at least once; the first and the last are tried on both sides of
// the room limit.
INSTANTIATE_TEST_SUITE_P(EarlyAndLate, CoinOffers,
                         ::testing::Values(OfferCase{"first_early", 1, 2, 10}, OfferCase{"first_late", 1, 3, 3000},
                                           OfferCase{"second_early", 2, 1, 30}, OfferCase{"third_late", 3, 4, 10000},
                                           OfferCase{"fourth_early", 4, 2, 150}, OfferCase{"fifth_late", 5, 3, 75000},
                                           OfferCase{"sixth_early", 6, 2, 5000}, OfferCase{"sixth_late", 6, 25, 200000}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoreTest, AnOfferWorthNothingTakesNoCash) {
    rig.earning = CurrencyUnit::Zero();
    rig.cash = 500;
    rig.Launch();
    // Each press must leave one refusal line, and neither popup may open: the reason is the
    // worthless offer, not a lack of cash.
    for (int k = 1; k <= 6; ++k) rig.store->CoinsButton(k);
    EXPECT_EQ(rig.Cash(), 500);
    EXPECT_FALSE(rig.purchase->activeSelf());
    EXPECT_FALSE(rig.noCash->activeSelf());
    EXPECT_EQ(rig.LogLines("refused: it is worth no coins yet"), 6u);
}

TEST_F(StoreTest, PaidChestsTakeTheirPriceOrOpenTheShortagePopup) {
    rig.cash = 20;
    rig.Launch();
    // Without this the silver button could hand out the free chest instead of selling one.
    rig.store->storeModel.isChestAvailable = false;
    *rig.wallet->currencyModel.CurrentAmount = CurrencyUnit(2.0F, Notations::K);  // the silver price: 1 × 2 K
    rig.store->SilverChestButton();
    EXPECT_EQ(rig.Events(AnalyticsEvents::SilverChest), 1);
    // The wallet held exactly the price, so whatever is in it now came out of the chest.
    EXPECT_GT(Plain(rig.Coins()), 0.0) << "the chest's coins come on top of a wallet emptied by its price";
    // The most a silver chest can pay, with one coin of slack for rounding.
    EXPECT_LT(Plain(rig.Coins()), Plain(rig.earning) * rig.store->offers.chests[0].coinFactor.max + 1.0);
    rig.store->DiamondChestButton();
    EXPECT_EQ(rig.Events(AnalyticsEvents::DiamondChest), 1);
    // The opened chests may have added cash of their own, so the amount is set outright to one too
    // small for the platinum chest.
    rig.wallet->currencyModel.CurrentCash = 9;
    rig.store->PlatinumChestButton();
    EXPECT_TRUE(rig.noCash->activeSelf());
    EXPECT_EQ(rig.Cash(), 9);
    EXPECT_EQ(rig.Events(AnalyticsEvents::PlatiniumChest), 0);
}

TEST_F(StoreTest, ANewStoreWaitsFourHoursThenOffersBothByVideo) {
    // The flag is static and outlives the rig, so it is switched off again at the end for the
    // tests that follow.
    AdsManager::showad = true;
    rig.Launch();
    const DateTime start = rig.clock.NowLocal();
    ASSERT_TRUE(rig.Stored());
    EXPECT_LT(std::abs((rig.Stored()->freeCoinsTime - start.AddHours(4)).TotalSeconds()), 1.0);
    EXPECT_FALSE(rig.store->storeModel.isCoinAvailable);
    // Two seconds short of the four hours neither reward may be offered yet; the next wait brings
    // it under one second.
    rig.Wait(4 * kHour - 2.0);
    EXPECT_FALSE(rig.store->storeModel.isCoinAvailable);
    EXPECT_FALSE(rig.store->storeModel.isChestAvailable);
    rig.Wait(1.5);  // under a whole second left counts as due
    EXPECT_TRUE(rig.store->storeModel.isCoinAvailable);
    EXPECT_TRUE(rig.store->storeModel.isChestAvailable);
    EXPECT_TRUE(rig.Stored()->isCoinAvailable) << "saved at the flip";

    // The press records which reward the video is for and asks for confirmation. The coins arrive
    // only when the test reports the video as watched.
    rig.store->CoinsButton1();
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::Coins);
    EXPECT_TRUE(rig.watchAds->activeSelf());
    EXPECT_EQ(rig.Cash(), 0);
    rig.ads->RewardedVideoSuccessful();
    const double want = Plain(rig.earning) * rig.store->offers.freeCoinsFactor;
    EXPECT_NEAR(Plain(rig.Coins()), want, want * 1e-3);
    EXPECT_FALSE(rig.watchAds->activeSelf());
    EXPECT_EQ(rig.Events(AnalyticsEvents::FreeStoreCoins), 1);
    EXPECT_FALSE(rig.Stored()->isCoinAvailable) << "taken is saved at once";

    // The free chest takes the same path; the different RewardedOfCalled value is what sends the
    // finished video to the chest.
    rig.store->SilverChestButton();
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::chests);
    rig.ads->RewardedVideoSuccessful();
    EXPECT_EQ(rig.Events(AnalyticsEvents::FreeStoreChest), 1);
    EXPECT_FALSE(rig.Stored()->isChestAvailable);
    AdsManager::showad = false;
}

// One stretch of play, closing and play again; the times are in hours and the test turns them into
// seconds.
struct AwayCase {
    const char* name;
    bool kill;           // the game ends without a save
    double playedHours;  // after the free coins were taken, before the end
    double closedHours;
    double moreHours;    // played after the next start
    bool available;
};

class FreeCoinsAcrossRestarts : public StoreTest, public ::testing::WithParamInterface<AwayCase> {};

// The time closed counts twice toward the wait (and, after a kill, the time played since the
// last save counts as closed).
TEST_P(FreeCoinsAcrossRestarts, ComeBackOnlyOnceTheWaitIsOver) {
    const AwayCase& c = GetParam();
    rig.Launch();
    rig.Wait(4 * kHour);
    ASSERT_TRUE(rig.store->storeModel.isCoinAvailable);
    // Called directly, as if the video had ended, so no ads flag is needed. It takes the free
    // coins, and a new four-hour wait begins.
    rig.store->CoinsButton1Completed();
    rig.Wait(c.playedHours * kHour);
    if (c.kill) {
        rig.Kill();
    } else {
        rig.Quit();
    }
    // No runner exists at this point, so the time passes with the game closed.
    rig.clock.Advance(c.closedHours * kHour);
    rig.Launch();
    rig.Wait(c.moreHours * kHour);
    EXPECT_EQ(rig.store->storeModel.isCoinAvailable, c.available);
}

// The wait is over once played + 2 × closed + more reaches 4. closed_one_played_one gives 1 + 2 +
// 0.9 = 3.9 and is not due; closed_one_played_two gives 1 + 2 + 1 = 4 and is. After a kill the
// played hour counts as closed, so killed_after_an_hour comes to 2 + 1.9 = 3.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeCoinsAcrossRestarts,
    ::testing::Values(AwayCase{"restart_at_once", false, 0, 0, 0, false},
                      AwayCase{"kill_at_once", true, 0, 0, 0, false},
                      AwayCase{"played_four_hours", false, 4, 0, 0, true},
                      AwayCase{"closed_under_two_hours", false, 0, 1.9, 0, false},
                      AwayCase{"closed_two_hours", false, 0, 2, 0, true},
                      AwayCase{"closed_one_played_one", false, 1, 1, 0.9, false},
                      AwayCase{"closed_one_played_two", false, 1, 1, 1, true},
                      AwayCase{"killed_after_an_hour", true, 1, 0, 1.9, false},
                      AwayCase{"killed_after_an_hour_then_two", true, 1, 0, 2, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Twenty minutes pass and the due time also moves twenty minutes earlier, 40 in all against the 30
// that were left, so the coins are due. The chest had 180 minutes and still has 140.
TEST_F(StoreTest, HalfAnHourLeftAndTwentyMinutesClosedIsDueAtTheFirstCheck) {
    StoreModel m;
    const DateTime now = rig.clock.NowLocal();
    m.freeCoinsTime = now.AddMinutes(30);
    m.freeChestTime = now.AddHours(3);
    m.closeTime = now;
    ASSERT_TRUE(SaveData::Save(m, StoreRig::kStoreId));
    rig.clock.Advance(20 * 60);
    rig.Launch();
    EXPECT_TRUE(rig.store->storeModel.isCoinAvailable);
    EXPECT_FALSE(rig.store->storeModel.isChestAvailable);
    // 20 minutes earlier (and the start's own frame), on top of the 20 that passed.
    EXPECT_LT(std::abs((rig.store->storeModel.freeChestTime - now.AddHours(3).AddMinutes(-20)).TotalSeconds()), 1.0);
}

// A due time more than four hours ahead is cut to four hours from now, and a close time cannot lie
// in the future. The chest's two hours are possible, so they stay as stored with no log line,
// which also shows that the bad close time did not shift them.
TEST_F(StoreTest, ImpossibleStoredTimesAreClampedWithOneLineEach) {
    const DateTime now = rig.clock.NowLocal();
    StoreModel m;
    m.freeCoinsTime = now.AddDays(400);
    m.freeChestTime = now.AddHours(2);
    m.closeTime = now.AddDays(3);
    ASSERT_TRUE(SaveData::Save(m, StoreRig::kStoreId));
    rig.Launch();
    EXPECT_EQ(rig.LogLines("Load mended: Store: freeCoinsTime"), 1u);
    EXPECT_EQ(rig.LogLines("Load mended: Store: closeTime"), 1u);
    EXPECT_EQ(rig.LogLines("Load mended: Store: freeChestTime"), 0u);
    EXPECT_LT(std::abs((rig.store->storeModel.freeCoinsTime - now.AddHours(4)).TotalSeconds()), 1.0);
    EXPECT_LT(std::abs((rig.store->storeModel.freeChestTime - now.AddHours(2)).TotalSeconds()), 1.0);
}

TEST_F(StoreTest, APauseSavesTheCloseTime) {
    rig.Launch();
    // The clock moves but no frame runs, so a stored close time equal to now can only have been
    // written by the pause.
    rig.clock.Advance(600);
    rig.runner->Pause();
    ASSERT_TRUE(rig.Stored());
    EXPECT_EQ(rig.Stored()->closeTime, rig.clock.NowLocal());
    rig.runner->Resume();
}

TEST_F(StoreTest, TheLabelsShowTheScaledPricesAndTheTimers) {
    rig.unlockedRooms = 3;
    rig.Launch();
    engine::GameObject& labels = rig.runner->world().CreateObject("labels");
    // The rig's store has no labels, so the three under test are attached after Launch, and
    // OnStoreClick is then called to fill in the prices.
    rig.store->CoinsTag6 = &labels.AddChild("tag6").AddComponent<engine::Text>();
    rig.store->SilverChest = &labels.AddChild("silver").AddComponent<engine::Text>();
    rig.store->CoinsTimer = &labels.AddChild("timer").AddComponent<engine::Text>();
    rig.store->OnStoreClick();
    // Three rooms put the sixth offer on its late factor: 2,000 × 200,000 = 400,000,000.
    EXPECT_EQ(rig.store->CoinsTag6->text, "400M");  // 2 K × 200000
    EXPECT_EQ(rig.store->SilverChest->text, "10K");  // 2 K × 5
    rig.Wait(1.0);
    // A starts-with check: "3:59:5" accepts 3:59:50 to 3:59:59, so a few frames more or less do
    // not matter.
    EXPECT_EQ(rig.store->CoinsTimer->text.rfind("3:59:5", 0), 0u) << rig.store->CoinsTimer->text;
}

}  // namespace
}  // namespace brindlewick::store_test
