// The shortage popups: the coins offer by the number of rooms, paid at the rate of the moment a
// second after the video; 2 cash for the cash video; the confirmation's watch button; the
// store's shortcuts; closing every popup for the tutorial.
#include <string>

#include <gtest/gtest.h>

#include "tests/game/state/boost_rig.hpp"

namespace brindlewick {
namespace {

using boost_test::BoostRig;
using boost_test::Kinds;
using boost_test::Plain;

// A game with `rooms` rooms open whose units earn `perSecond` in all.
void Start(BoostRig& rig, int rooms, float perSecond) {
    rig.kinds = Kinds(25);
    rig.unlockedRooms = rooms;
    // The save has to be written before Launch, so that the rate is already known when a test
    // opens the popup. It starts from zero coins, which lets the tests compare the balance
    // directly with the amount paid.
    rig.SaveGame(0.0, {{"Cat", CurrencyUnit(perSecond, Notations::s)}});
    rig.Launch();
}

TEST(CoinsPopup, OffersAStretchOfTheEarningsThatGrowsWithTheRoomsAndPaysItASecondAfterTheVideo) {
    // The offer is the rate times a stretch of seconds: at 40 a second, 1 or 2 rooms give 30
    // seconds (1200), 3 or 4 rooms 300 (12000), and 5 or 25 rooms 3000 (120000). The third row
    // pins that a running doubler leaves the offered text at x1.2K and doubles only what is paid.
    const struct {
        int rooms;
        bool doubler;
        const char* offered;
        double paid;
    } cases[] = {
        {1, false, "x1.2K", 1200.0},      {2, false, "x1.2K", 1200.0},    {2, true, "x1.2K", 2400.0},
        {3, false, "x12K", 12000.0},      {4, false, "x12K", 12000.0},    {5, false, "x120K", 120000.0},
        {25, false, "x120K", 120000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rooms) + " rooms" + (c.doubler ? ", doubler on" : ""));
        BoostRig rig;
        rig.realPowerups = false;
        rig.doublerRunning = c.doubler;
        Start(rig, c.rooms, 40.0F);
        rig.dialogs->ShowNoCoinsPopup();
        EXPECT_TRUE(rig.noCoins->activeSelf());
        EXPECT_TRUE(rig.coinsOffer->activeSelf());
        EXPECT_EQ(rig.coinsText->text, c.offered);

        rig.dialogs->WatchVideoForCoins();
        EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::CoinsPopup);
        EXPECT_TRUE(rig.watchAds->activeSelf());
        rig.dialogs->VideoForCoinsCompleted();  // as the gateway calls it
        EXPECT_FALSE(rig.noCoins->activeSelf());
        EXPECT_FALSE(rig.watchAds->activeSelf());
        EXPECT_EQ(rig.Events(AnalyticsEvents::FreeCoins), 1);
        // A frame is a 60th of a second, so 58 frames stop just short of the one-second delay and
        // 62 land just past it. The popups and the event above are settled at once; only the coins
        // wait.
        rig.Frames(58);
        EXPECT_EQ(Plain(rig.Coins()), 0.0) << "a second of game time later";
        rig.Frames(4);
        EXPECT_NEAR(Plain(rig.Coins()), c.paid, c.paid * 1e-6);
    }
}

// The offer opens at 40 a second, worth 1200, and the rate changes halfway through the delay.
// Paying 50 * 30 = 1500 shows that the amount is worked out when it is paid and not kept from the
// offer. The new figure for Cat also replaces the old one, since 40 + 50 a second would pay 2700.
TEST(CoinsPopup, TheVideoPaysAtTheRateOfTheMomentItPays) {
    BoostRig rig;
    Start(rig, 2, 40.0F);
    rig.dialogs->ShowNoCoinsPopup();
    rig.dialogs->VideoForCoinsCompleted();
    rig.Frames(30);
    rig.state->UpdateEarningDictionary("Cat", CurrencyUnit(50.0F, Notations::s));
    rig.Frames(32);
    EXPECT_NEAR(Plain(rig.Coins()), 1500.0, 1e-3);
}

TEST(CoinsPopup, NothingToOfferHidesTheOffer) {
    BoostRig rig;
    rig.Launch();  // no earnings reported, no manager: nothing is earned yet
    rig.dialogs->ShowNoCoinsPopup();
    EXPECT_TRUE(rig.noCoins->activeSelf());
    EXPECT_FALSE(rig.coinsOffer->activeSelf());
    // Offered again once something is earned.
    rig.state->UpdateEarningDictionary("Cat", CurrencyUnit(1.0F, Notations::s));
    // The first call hid the offer, so the popup is opened again to bring it back. 1 a second for
    // 30 seconds reads x30, without a unit letter.
    rig.dialogs->ShowNoCoinsPopup();
    EXPECT_TRUE(rig.coinsOffer->activeSelf());
    EXPECT_EQ(rig.coinsText->text, "x30");
}

TEST(CashPopup, TheVideoPaysExactlyTwoCashASecondLater) {
    BoostRig rig;
    rig.startingCash = 1;
    rig.Launch();
    // Switched on by hand, so that the check after the video sees it being closed.
    rig.noCash->SetActive(true);
    rig.dialogs->WatchVideoForCash();
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::CashPopup);
    EXPECT_TRUE(rig.watchAds->activeSelf());
    rig.dialogs->VideoForCashCompleted();
    EXPECT_FALSE(rig.noCash->activeSelf());
    EXPECT_FALSE(rig.watchAds->activeSelf());
    EXPECT_EQ(rig.Events(AnalyticsEvents::FreeCash), 1);
    rig.Frames(58);
    EXPECT_EQ(rig.Cash(), 1);
    rig.Frames(4);
    EXPECT_EQ(rig.Cash(), 3);
}

TEST(VideoRequests, WithoutTheGatewayNothingOpensAndTheWatchButtonAsksTheFacade) {
    BoostRig rig;
    rig.withAds = false;
    rig.Launch();
    rig.dialogs->WatchVideoForCoins();
    rig.dialogs->WatchVideoForCash();
    EXPECT_FALSE(rig.watchAds->activeSelf());

    // The confirmation goes to the facade and not to the gateway, so it still works with the
    // gateway absent.
    rig.dialogs->YesForVideoAds();
    EXPECT_EQ(rig.adsShower->shown, 1);
    BoostRig bare;
    bare.withAdsShower = false;
    bare.Launch();
    bare.dialogs->YesForVideoAds();  // no facade: nothing happens
    EXPECT_FALSE(bare.watchAds->activeSelf());
}

TEST(DialogsForTheTutorial, EveryPopupClosesAndTheScreensOnlyWhenAsked) {
    // All four combinations run, so mixing up the two arguments, or tying one screen to the other,
    // would fail.
    const struct {
        bool map, warehouse;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("map ") + (c.map ? "hidden" : "kept") + ", warehouse " + (c.warehouse ? "hidden" : "kept"));
        BoostRig rig;
        rig.Launch();
        for (const auto* p : {&rig.noCoins, &rig.noCash, &rig.watchAds, &rig.powerupPopup}) (*p)->SetActive(true);
        // The loops name the four popups by hand; this check makes a fifth entry in the list fail
        // the test instead of going unchecked.
        ASSERT_EQ(rig.dialogs->objectsToDisable.size(), 4u);
        rig.dialogs->DisableOnTutorial(c.map, c.warehouse);
        for (const auto* p : {&rig.noCoins, &rig.noCash, &rig.watchAds, &rig.powerupPopup}) EXPECT_FALSE((*p)->activeSelf());
        EXPECT_EQ(rig.map->activeSelf(), !c.map);
        EXPECT_EQ(rig.warehouseScreen->activeSelf(), !c.warehouse);
    }
}

TEST(StoreShortcuts, ThePurchaseConfirmationShowsItsTextAndOpenCoinsPressesTheTab) {
    BoostRig rig;
    rig.Launch();
    engine::GameObject& popup = rig.dialogs->gameObject().AddChild("purchase");
    popup.SetActive(false);
    rig.dialogs->PurchasePopup = popup;
    rig.dialogs->PurchaseText = popup.AddChild("text").AddComponent<engine::Text>();
    rig.dialogs->EnablePurchasePopup("Congrats!");
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(rig.dialogs->PurchaseText->text, "Congrats!");

    int presses = 0;
    auto& tab = rig.dialogs->gameObject().AddChild("coinsTab").AddComponent<engine::Button>();
    // The final count of 1 covers both OpenCoins calls: the one made without a tab must neither
    // crash nor press.
    tab.onClick.AddListener([&presses] { ++presses; });
    rig.dialogs->OpenCoins();  // no tab yet: nothing
    rig.dialogs->coinsTabBtn = &tab;
    rig.dialogs->OpenCoins();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace brindlewick
