// Offline earnings: what a time away pays (the 5-minute floor, the one-day cap, the stock that
// runs out, a clock that went backwards), the animals it draws, the popup with its bonus and
// coin picture, the doubling video, collecting once, and the player's earning per second.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/state/boost_rig.hpp"

namespace brindlewick {
namespace {

using boost_test::BoostRig;
using boost_test::Plain;
using boost_test::Rate;

constexpr double kHour = 3600.0;
constexpr double kDay = 86400.0;

// The bonus on top of `owed`: a whole number from 25 to 99 at `bonusUnit`.
void ExpectBonusOn(const CurrencyUnit& offered, double owed, double bonusUnit) {
    // Takes the bonus back out of the offer: 1,530 offered on 1,505 owed, in single coins, is a
    // bonus of 25.
    const double bonus = (Plain(offered) - owed) / bonusUnit;
    // The limits lie a hundredth outside 25 and 99, because the amounts pass through floating
    // point and may land just beside a whole number.
    EXPECT_GE(bonus, 24.99) << Plain(offered);
    EXPECT_LE(bonus, 99.01) << Plain(offered);
    EXPECT_NEAR(bonus, std::round(bonus), 0.02) << "a whole bonus";
}

// The paid time is the shortest of the time away, one day and stock times growTime, and half of
// what it would earn is owed. For 2 hours with 100 animals of 30 s that is 3000 s, times 10,
// halved: 15,000. The animals drawn are the paid time divided by growTime, rounded down: 301 s
// gives 10.
TEST(OfflineEarnings, TheTimeAwayAndTheStockDecideWhatIsOfferedAndDrawn) {
    const struct Case {
        const char* name;
        double away;
        float perSecond;
        int stock;
        // Seconds of earning that one animal in stock covers. Zero must lead to no offer and no
        // draw, not to a division by zero.
        int growTime;
        bool offered;
        int drawn;
        double owed;  // before the bonus
        const char* picture;
    } cases[] = {
        {"away 4 minutes", 4 * 60.0, 10.0F, 100, 30, false, 0, 0.0, ""},
        {"away exactly 5 minutes", 5 * 60.0, 10.0F, 100, 30, false, 0, 0.0, ""},
        {"a second past 5 minutes", 5 * 60.0 + 1.0, 10.0F, 100, 30, true, 10, 1505.0, "small"},
        {"2 hours: the stock runs out first", 2 * kHour, 10.0F, 100, 30, true, 100, 15000.0, "small"},
        {"3 days: one day counts", 3 * kDay, 10.0F, 10000, 30, true, 2880, 432000.0, "medium"},
        {"a large amount", 2 * kHour, 400.0F, 100, 30, true, 100, 600000.0, "large"},
        {"an empty stock", 2 * kHour, 10.0F, 0, 30, false, 0, 0.0, ""},
        {"a kind without a grow time", 2 * kHour, 10.0F, 100, 0, false, 0, 0.0, ""},
        {"a clock that went backwards", -2 * kHour, 10.0F, 100, 30, false, 0, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoostRig rig;
        rig.kinds = {{"Cat", c.stock, c.growTime}};
        rig.SaveGame(c.away, {{"Cat", CurrencyUnit(c.perSecond, Notations::s)}});
        rig.Launch();
        // Stops just short of the popup's moment, so the two checks below see the state before
        // anything was computed or drawn.
        rig.Frames(28);
        EXPECT_FALSE(rig.PopupShown()) << "not before half a second";
        EXPECT_EQ(rig.Stock("Cat"), c.stock) << "nothing is drawn before the popup's moment";
        rig.ToPopup();
        EXPECT_EQ(rig.PopupShown(), c.offered);
        EXPECT_EQ(rig.Stock("Cat"), c.stock - c.drawn);
        // Without an offer there is no amount, label or picture to compare.
        if (!c.offered) continue;
        const CurrencyUnit offered = rig.state->OfflineEarning;
        // The first room is free: the bonus is in single coins.
        ExpectBonusOn(offered, c.owed, 1.0);
        EXPECT_EQ(rig.amountText->text, "x" + CurrencyUnit(offered).ToDisplayString());
        EXPECT_EQ(rig.coinPicture->sprite, c.picture);
        EXPECT_TRUE(rig.doubleButton->activeSelf());
    }
}

// The units are summed before halving: 30,000 and 36,000 make 66,000, so 33,000 is owed. With a
// bonus of 25 to 99 thousand, the offer lies between 58,000 and 132,000.
TEST(OfflineEarnings, EachUnitEarnsFromItsOwnStockAndTheBonusTakesTheLastRoomsNotation) {
    BoostRig rig;
    rig.kinds = {{"Cat", 100, 30}, {"Dog", 1000, 10}, {"Rabbit", 50, 20}};
    rig.unlockedRooms = 2;  // the dog's room cost 2 K: the bonus is in thousands
    rig.SaveGame(2 * kHour, {{"Cat", CurrencyUnit(10.0F, Notations::s)},
                             {"Dog", CurrencyUnit(5.0F, Notations::s)},
                             {"Tiger", CurrencyUnit(1.0F, Notations::K)}});
    rig.Launch();
    rig.ToPopup();
    ASSERT_TRUE(rig.PopupShown());
    // Cat: 3000 s of stock < 7200 s: 30,000, all 100 drawn. Dog: 10,000 s >= 7200 s: 36,000,
    // 720 drawn. Tiger: no such kind, nothing. The rabbit earned nothing it had reported.
    ExpectBonusOn(rig.state->OfflineEarning, 33000.0, 1000.0);
    EXPECT_EQ(rig.Stock("Cat"), 0);
    // The dog's stock outlasts the two hours, so time sets the draw: 7200 s / 10 s = 720, and 1000
    // - 720 leaves 280.
    EXPECT_EQ(rig.Stock("Dog"), 280);
    EXPECT_EQ(rig.Stock("Rabbit"), 50);
}

TEST(OfflineEarnings, TheAnimalsAreDrawnWhetherOrNotTheAmountIsCollectedAndOnlyAtTheStart) {
    BoostRig rig;
    rig.kinds = {{"Cat", 1000, 30}};
    rig.SaveGame(kHour, {{"Cat", CurrencyUnit(10.0F, Notations::s)}});
    rig.Launch();
    rig.ToPopup();
    // One hour at 30 s an animal draws 3600 / 30 = 120 of the 1000.
    EXPECT_EQ(rig.Stock("Cat"), 880);
    // Back from a pause of an hour: the dictionary is read again, nothing is computed.
    rig.runner->Pause(kHour);
    rig.runner->Resume();
    // Longer than the wait before the popup at launch, so a second draw caused by the resume would
    // have happened by now.
    rig.Frames(60);
    EXPECT_EQ(rig.Stock("Cat"), 880);
    rig.Quit();
    const auto stored = SaveData::Load<WarehouseModel>("warehouse");
    // Stops the test here if the record or its list is missing, since the next line dereferences
    // both.
    ASSERT_TRUE(stored && stored->animalStock);
    EXPECT_EQ((*stored->animalStock)[0]->count, 880) << "drawn for good, though never collected";
}

// Two hours away at 10 coins a second with 100 cats of 30 s: 15,000 and the bonus offered, as
// a plain number.
double OpenOffer(BoostRig& rig) {
    rig.SaveGame(2 * kHour, {{"Cat", CurrencyUnit(10.0F, Notations::s)}});
    rig.Launch();
    rig.ToPopup();
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a double.
    EXPECT_TRUE(rig.PopupShown());
    return Plain(rig.state->OfflineEarning);
}

double Coins(const BoostRig& rig) { return Plain(rig.Coins()); }

TEST(OfflineCollect, CollectingCreditsTheAmountHalfASecondLaterAndOnlyOnce) {
    BoostRig rig;
    const double offered = OpenOffer(rig);
    rig.state->GetOfflineEarning();
    // The second press comes while the first credit is still waiting, which is when a double
    // payout could arise.
    rig.state->GetOfflineEarning();
    rig.Frames(28);
    EXPECT_EQ(Coins(rig), 0.0) << "not before half a second";
    // 28 + 4 = 32 frames, just past the half second after which the credit arrives.
    rig.Frames(4);
    EXPECT_NEAR(Coins(rig), offered, offered * 1e-6);
    rig.state->GetOfflineEarning();
    rig.Frames(60);
    EXPECT_NEAR(Coins(rig), offered, offered * 1e-6) << "a later press credits nothing";
}

TEST(OfflineCollect, TheVideoDoublesWhatIsCollectedAndTheDoublerDoublesItAgain) {
    const struct {
        const char* name;
        bool video;
        bool doubler;
        double factor;
    } cases[] = {
        {"plain", false, false, 1.0},
        {"after the video", true, false, 2.0},
        {"while the doubler runs", false, true, 2.0},
        {"after the video, while the doubler runs", true, true, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoostRig rig;
        // The switches are set before OpenOffer, which launches the scene.
        rig.realPowerups = false;
        rig.doublerRunning = c.doubler;
        const double offered = OpenOffer(rig);
        if (c.video) {
            // The click only asks for the video and opens the confirmation. Nothing doubles until
            // OnEarningDoubled is called.
            rig.state->OnDoubleEarningClick();
            EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::OfflineEarning);
            EXPECT_TRUE(rig.watchAds->activeSelf()) << "the confirmation opens";
            rig.state->OnEarningDoubled();  // as the gateway calls it
            EXPECT_FALSE(rig.watchAds->activeSelf());
            EXPECT_FALSE(rig.doubleButton->activeSelf());
            // OfflineEarning still holds the single amount after the video, so the test doubles a
            // copy to get the text on the label. The payout is doubled separately, when it is
            // collected.
            CurrencyUnit doubled(rig.state->OfflineEarning);
            doubled.MultiplyCurrency(2.0F);
            EXPECT_EQ(rig.amountText->text, "x" + doubled.ToDisplayString());
        }
        rig.state->GetOfflineEarning();
        rig.Frames(32);
        // The two doublings multiply: an offer of 15,040 pays 30,080 with either one and 60,160
        // with both.
        EXPECT_NEAR(Coins(rig), offered * c.factor, offered * 1e-5);
        EXPECT_EQ(rig.Events(AnalyticsEvents::DoubleOfflineEarning), c.video ? 1 : 0);
    }
}

TEST(OfflineCollect, ADoublingAfterTheCollectOrASecondOneChangesNothing) {
    BoostRig rig;
    const double offered = OpenOffer(rig);
    rig.state->OnEarningDoubled();
    rig.state->OnEarningDoubled();
    EXPECT_EQ(rig.Events(AnalyticsEvents::DoubleOfflineEarning), 1);
    rig.state->GetOfflineEarning();
    // Called after the collect but before its credit arrives. The pending amount must stay as it
    // was when the player collected.
    rig.state->OnEarningDoubled();
    rig.state->OnDoubleEarningClick();
    EXPECT_FALSE(rig.watchAds->activeSelf()) << "no video is asked for what was collected";
    rig.Frames(32);
    // Twice the offer, not four or eight times: only the first of the three doubling calls
    // counted.
    EXPECT_NEAR(Coins(rig), 2.0 * offered, offered * 1e-5);
    EXPECT_EQ(rig.Events(AnalyticsEvents::DoubleOfflineEarning), 1);
}

TEST(OfflineCollect, WithoutTheAdGatewayTheDoubleButtonAsksForNothing) {
    BoostRig rig;
    // Chosen before the launch inside OpenOffer, so the scene runs without the gateway from its
    // first frame.
    rig.withAds = false;
    OpenOffer(rig);
    rig.state->OnDoubleEarningClick();
    EXPECT_FALSE(rig.watchAds->activeSelf());
    EXPECT_FALSE(rig.state->isOfflineEarningDoubled);
}

TEST(OfflineCollect, ACreditStillPendingWhenTheGameQuitsIsPaidFirst) {
    BoostRig rig;
    const double offered = OpenOffer(rig);
    rig.state->GetOfflineEarning();
    // Five frames are well short of half a second, so the credit is still on its way when the game
    // quits.
    rig.Frames(5);
    rig.Quit();
    // Read from the saved record, which shows that the credit was added before the wallet was
    // written.
    const auto stored = SaveData::Load<CurrencyModel>(BoostRig::kWalletId);
    ASSERT_TRUE(stored && stored->CurrentAmount);
    EXPECT_NEAR(Plain(*stored->CurrentAmount), offered, offered * 1e-6);
}

TEST(OfflineCollect, ARestartRightAfterwardsOffersNothingMore) {
    BoostRig rig;
    const double offered = OpenOffer(rig);
    rig.state->GetOfflineEarning();
    rig.Frames(32);
    rig.Restart(60.0);
    rig.ToPopup();
    EXPECT_FALSE(rig.PopupShown()) << "the quit stamped the close time a minute ago";
    // The wallet comes back with the first payout counted once, neither lost nor paid again.
    EXPECT_NEAR(Coins(rig), offered, offered * 1e-6);
}

TEST(EarningPerSecond, SumsTheDictionary) {
    BoostRig rig;
    // No time away, so no offline offer gets in the way of the sums.
    rig.SaveGame(0.0, {{"Cat", CurrencyUnit(10.0F, Notations::s)}, {"Dog", CurrencyUnit(2.5F, Notations::K)}});
    rig.Launch();
    EXPECT_NEAR(Plain(rig.state->GetEarningPerSecond()), 2510.0, 0.01);
    rig.state->UpdateEarningDictionary("Cat", CurrencyUnit(1.0F, Notations::M));
    // The update replaces the Cat entry: 1,000,000 + 2,500 = 1,002,500. Adding to it would give
    // 1,002,510, which the tolerance of 1 rules out.
    EXPECT_NEAR(Plain(rig.state->GetEarningPerSecond()), 1002500.0, 1.0);
}

// No game is saved before the launch, so there are no entries to sum. The result must equal Zero
// itself, not just come close.
TEST(EarningPerSecond, WithAnEmptyDictionaryAndNoManagerItIsZero) {
    BoostRig rig;
    rig.Launch();
    EXPECT_EQ(rig.state->GetEarningPerSecond(), CurrencyUnit::Zero());
}

}  // namespace
}  // namespace brindlewick
