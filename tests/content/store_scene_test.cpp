// The store in the real game scene, by taps: the Store button opens it on its coin offers, the
// free coins come by video after four hours (through the sponsor break), a golden chest is
// bought with cash and opens over everything, and its claim button takes it away.
#include "content/screens/store.hpp"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/rewards/store_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::CurrencyManager;
using brindlewick::StoreManager;

constexpr const char* kStore = "Canvas/StoreScreen/Panel/";
constexpr const char* kDialogs = "Canvas/Dialogs/";

// Turns an amount into single coins by one factor of 1000 for each notation step: 2 with notation
// 2 becomes 2 x 1000 x 1000 = 2000000, and notation 0 leaves the value as it is.
double Plain(const brindlewick::CurrencyUnit& c) {
    double v = c.Value;
    for (int i = 0; i < static_cast<int>(c.Notation); ++i) v *= 1000.0;
    return v;
}

class StoreSceneTest : public ::testing::Test {
protected:
    // showad is static and outlasts a test, so it is cleared before the launch here and again in
    // TearDown; otherwise one test's value could reach the next.
    void SetUp() override {
        brindlewick::AdsManager::showad = false;
        session.Launch();
        session.runner().RunSeconds(1.5);
    }
    void TearDown() override { brindlewick::AdsManager::showad = false; }
    std::string TextOf(const std::string& path) { return session.Find(path)->GetComponent<engine::Text>()->text; }
    int Cash() { return CurrencyManager::Instance->currencyModel.CurrentCash; }
    double Coins() { return Plain(*CurrencyManager::Instance->currencyModel.CurrentAmount); }

    bwtest::GameSession session;
};

TEST_F(StoreSceneTest, TheStoreOpensOnItsCoinOffersWithThePricesOfTheData) {
    EXPECT_FALSE(session.Shown("Canvas/StoreScreen"));
    ASSERT_TRUE(session.Tap("Canvas/BottomBar/Buttons/StoreButton"));
    ASSERT_TRUE(session.Shown("Canvas/StoreScreen"));
    EXPECT_TRUE(session.Shown(std::string(kStore) + "Page_Coins"));
    EXPECT_FALSE(session.Shown(std::string(kStore) + "Page_Chests"));
    EXPECT_EQ(TextOf(std::string(kStore) + "Page_Coins/Rows/Offer6/Buy/Price"), "200");
    // e is a copy, so multiplying it leaves the game's earnings alone. Offer6 is expected to show
    // 5000 seconds of income, formatted by ToDisplayString.
    brindlewick::CurrencyUnit e = brindlewick::GameStateController::instance->GetEarningPerSecond();
    (void)e.MultiplyCurrency(5000.0F);
    EXPECT_EQ(TextOf(std::string(kStore) + "Page_Coins/Rows/Offer6/Amount"), e.ToDisplayString());
    // rfind from position 0 matches at the start of the text and nowhere else. The free offer
    // waits four hours and about a second and a half have run, so the text begins with 3:59: and
    // the seconds are left open.
    EXPECT_EQ(TextOf(std::string(kStore) + "Page_Coins/Rows/Offer1/Timer").rfind("3:59:", 0), 0u);
    ASSERT_TRUE(session.Tap(std::string(kStore) + "Tabs/Tab_Chests"));
    EXPECT_TRUE(session.Shown(std::string(kStore) + "Page_Chests"));
    EXPECT_EQ(TextOf(std::string(kStore) + "Page_Chests/Rows/Chest3/Buy/Price"), "10");
    EXPECT_EQ(TextOf(std::string(kStore) + "Page_Chests/Rows/Chest1/Title"), "Silver Chest");
    // The shortage popups' store shortcut goes back to the coin offers.
    brindlewick::DialogPanelHandler::instance->OpenCoins();
    EXPECT_TRUE(session.Shown(std::string(kStore) + "Page_Coins"));
    ASSERT_TRUE(session.Tap(std::string(kStore) + "Close"));
    EXPECT_FALSE(session.Shown("Canvas/StoreScreen"));
    EXPECT_TRUE(session.SaveExists("Store"));
}

TEST_F(StoreSceneTest, FreeCoinsByVideoThenAGoldenChestBoughtAndOpened) {
    // Moves the clock by 4 x 3600 = 14400 seconds, the full wait of the free offer, without
    // running frames; the 1.1 seconds after it let the game notice.
    session.clock.Advance(4 * 3600.0);
    session.runner().RunSeconds(1.1);
    EXPECT_TRUE(session.Shown("Canvas/BottomBar/Buttons/StoreButton/Notify"));
    ASSERT_TRUE(session.Tap("Canvas/BottomBar/Buttons/StoreButton"));
    const std::string offer = std::string(kStore) + "Page_Coins/Rows/Offer1/";
    EXPECT_TRUE(session.Shown(offer + "Buy/VideoMarker"));
    EXPECT_EQ(TextOf(offer + "Timer"), "Free!");
    const int cash = Cash();
    const double coins = Coins();
    ASSERT_TRUE(session.Tap(offer + "Buy"));
    ASSERT_TRUE(session.Shown(std::string(kDialogs) + "WatchAdsPopup"));
    ASSERT_TRUE(session.Tap(std::string(kDialogs) + "WatchAdsPopup/Card/WatchBtn"));
    session.runner().RunSeconds(15.1);  // the sponsor break
    EXPECT_EQ(session.analytics.Count("FreeStoreCoins"), 1);
    // The cash stays the same: this offer is paid for by the break.
    EXPECT_EQ(Cash(), cash);
    const double e = Plain(brindlewick::GameStateController::instance->GetEarningPerSecond());
    EXPECT_GT(e, 0.0);
    // A lower bound, since the rooms may earn on during the break; the 0.99 allows for rounding.
    // With earnings of 2 a second and a factor of 100 the gain must be at least 2 x 100 x 0.99 =
    // 198.
    EXPECT_GE(Coins() - coins, e * StoreManager::Instance->offers.freeCoinsFactor * 0.99);
    ASSERT_TRUE(session.Shown(std::string(kDialogs) + "PurchasePopup"));
    EXPECT_EQ(TextOf(std::string(kDialogs) + "PurchasePopup/Card/Text").rfind("Congrats! You have successfully purchased ", 0), 0u);
    ASSERT_TRUE(session.Tap(std::string(kDialogs) + "PurchasePopup/Card/OkBtn"));
    session.runner().RunSeconds(1.1);
    EXPECT_FALSE(session.Shown(offer + "Buy/VideoMarker"));
    EXPECT_FALSE(StoreManager::Instance->storeModel.isCoinAvailable);

    // A golden chest for 5 cash, bought with the new game's cash.
    ASSERT_EQ(Cash(), 5);
    const int cats = brindlewick::WarehouseManager::Instance->GetAnimalCount("Cat");
    ASSERT_TRUE(session.Tap(std::string(kStore) + "Tabs/Tab_Chests"));
    ASSERT_TRUE(session.Tap(std::string(kStore) + "Page_Chests/Rows/Chest2/Buy"));
    EXPECT_EQ(session.analytics.Count("GoldChest"), 1);
    // The price takes the 5 cash down to 0, so what is left is the chest's own cash, between 3 and
    // 5. It is read before time runs on: the rewards are credited at purchase, and the opening
    // merely shows them.
    EXPECT_GE(Cash(), 3);
    EXPECT_LE(Cash(), 5);
    EXPECT_GT(brindlewick::WarehouseManager::Instance->GetAnimalCount("Cat"), cats) << "only the cat is unlocked";
    // This parent stays in the scene while its chests come and go, so the pointer holds to the end
    // of the test. Its Image is on while the chest is there and off once it is claimed.
    engine::GameObject* chests = session.Find("Canvas/ChestParent");
    ASSERT_EQ(chests->childCount(), 1u);
    EXPECT_TRUE(chests->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(session.Shown("Canvas/ChestParent/Chest2/Card/Chest/Closed"));
    session.runner().RunSeconds(3.0);
    EXPECT_TRUE(session.Shown("Canvas/ChestParent/Chest2/Card/Chest/Open"));
    // Cash, coins and three picks of the cat: 4 + 0.5 + 5 x 0.7 + 0.5 s from the opening.
    session.runner().RunSeconds(5.5);
    // Five items: cash, coins and the three picks.
    EXPECT_EQ(session.Find("Canvas/ChestParent/Chest2/Card/RewardsList/Items")->childCount(), 5u);
    ASSERT_TRUE(session.Tap("Canvas/ChestParent/Chest2/Card/Claim"));
    session.runner().RunFrames(1);
    EXPECT_EQ(chests->childCount(), 0u);
    EXPECT_FALSE(chests->GetComponent<engine::Image>()->enabled());
}

}  // namespace
