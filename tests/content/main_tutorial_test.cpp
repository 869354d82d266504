// The first-time tutorial in the real game scene: the starting funds it tops the wallet up
// with, the tutorial switch off (funds, ten cats once, bell and doubler at once), and a close
// halfway that starts it again from its first text with the funds kept and topped up.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes.hpp"
#include "engine/platform/preferences.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "game/core/constants_god.hpp"
#include "game/core/currency_manager.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::ConstantsGod;
using brindlewick::CurrencyManager;
using brindlewick::CurrencyUnit;
using brindlewick::MainTutorialManager;
using brindlewick::Notations;
using brindlewick::WarehouseManager;

std::string Coins(const CurrencyManager& wallet) { return CurrencyUnit(*wallet.currencyModel.CurrentAmount).ToDisplayString(); }

int Cats() {
    const WarehouseManager* warehouse = WarehouseManager::Instance.get();
    return warehouse ? warehouse->GetAnimalCount("cat") : -1;
}

// A first start as a player makes it: the splash, the intro skipped, the game scene.
void ToTheTutorial(bwtest::GameSession& session) {
    session.Launch(content::kSplashSceneName);
    session.runner().RunSeconds(2.5);
    ASSERT_TRUE(session.Tap("Canvas/Skip")) << "the intro shows";
    session.runner().RunSeconds(0.5);
    ASSERT_EQ(session.world().activeSceneName(), content::kGameSceneName);
}

TEST(MainTutorialFunds, TopTheWalletUpToTenCashAndSixThousandCoins) {
    const struct {
        CurrencyUnit coins;
        int cash;
        const char* coinsAfter;
        int cashAfter;
    } cases[] = {
        {{8.0F, Notations::K}, 12, "8K", 12},   // enough of both: nothing added
        {{1.5F, Notations::K}, 3, "6K", 10},    // 4.5K and 7 cash added
        {{500.0F, Notations::s}, 5, "6K", 10},  // plain coins count in thousands: 5.5K added
        {{6.0F, Notations::K}, 10, "6K", 10},
        {{0.0F, Notations::s}, 0, "6K", 10},
        {{2.0F, Notations::M}, -4, "2M", 10},   // above K only the mantissa counts: 4K more, too little to show; cash gains 10 at most
    };
    bwtest::GameSession session;
    session.Launch();
    session.runner().RunFrames(2);
    CurrencyManager& wallet = *CurrencyManager::Instance;
    MainTutorialManager& tutorial = *MainTutorialManager::Instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(CurrencyUnit(c.coins).ToDisplayString() + " and " + std::to_string(c.cash) + " cash");
        *wallet.currencyModel.CurrentAmount = c.coins;
        wallet.currencyModel.CurrentCash = c.cash;
        session.prefs.SetInt(ConstantsGod::FUNDS_ADDED, 0);
        tutorial.AddFunds();
        EXPECT_EQ(Coins(wallet), c.coinsAfter);
        EXPECT_EQ(wallet.GetCash(), c.cash < 0 ? c.cash + 10 : c.cashAfter);
        EXPECT_EQ(session.prefs.GetInt(ConstantsGod::FUNDS_ADDED, 0), 1);
    }
}

// With the switch off no tutorial runs; the new player still gets what it would have given.
TEST(MainTutorialSwitchOff, GrantsTheFundsAndTenCatsOnceAndOpensTheBellAndDoubler) {
    bwtest::GameSession session;
    session.Launch(content::kSplashSceneName);
    brindlewick::DeepLinkManager::Instance->AdsEnabledlink.clear();  // before it asks: the switch stays off
    session.runner().RunSeconds(2.5);
    ASSERT_TRUE(session.Tap("Canvas/Skip"));
    session.runner().RunSeconds(0.2);
    ASSERT_FALSE(brindlewick::DeepLinkManager::Instance->show);
    int purchases = 0;
    WarehouseManager::Instance->onAnimalsBought.AddListener([&purchases] { ++purchases; });
    const int before = Cats();
    session.runner().RunSeconds(0.5);
    EXPECT_FALSE(MainTutorialManager::Instance->showingTutorial);
    EXPECT_TRUE(session.Shown("Canvas/RoomView/RoomContainer/Room_Cat")) << "the real first room";
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(Cats(), before + 10);
    EXPECT_EQ(session.prefs.GetInt(ConstantsGod::FUNDS_ADDED, 0), 1);
    const brindlewick::UnitController& unit = *brindlewick::UnitController::instance;
    EXPECT_TRUE(unit.bellUnlocked && unit.bellUnlocked->activeSelf());
    EXPECT_TRUE(unit.doublerUnlocked && unit.doublerUnlocked->activeSelf());
    EXPECT_FALSE(unit.bellLocked && unit.bellLocked->activeSelf());

    // The next start buys nothing more.
    session.Launch(content::kSplashSceneName);
    brindlewick::DeepLinkManager::Instance->AdsEnabledlink.clear();
    while (session.world().activeSceneName() != content::kGameSceneName && session.world().time().time < 10.0) {
        session.runner().RunFrames(1);
    }
    ASSERT_EQ(session.world().activeSceneName(), content::kGameSceneName);
    purchases = 0;
    WarehouseManager::Instance->onAnimalsBought.AddListener([&purchases] { ++purchases; });
    session.runner().RunSeconds(1.0);
    EXPECT_EQ(purchases, 0);
    EXPECT_TRUE(brindlewick::UnitController::instance->bellUnlocked->activeSelf()) << "the bell open again";
}

TEST(MainTutorialClosed, StartsAgainFromTheFirstTextWithTheFundsKeptAndToppedUp) {
    bwtest::GameSession session;
    ToTheTutorial(session);
    MainTutorialManager* tutorial = MainTutorialManager::Instance.get();
    ASSERT_TRUE(tutorial && tutorial->showingTutorial);
    session.runner().RunSeconds(4.0);
    ASSERT_TRUE(session.Tap("Canvas/StoryPopup/Next"));
    session.runner().RunSeconds(0.1);
    EXPECT_EQ(Coins(*CurrencyManager::Instance), "6K") << "the second text tops the wallet up";
    EXPECT_EQ(CurrencyManager::Instance->GetCash(), 10);
    // Spent meanwhile (as the tutorial's own purchases do), then the game is closed.
    ASSERT_TRUE(CurrencyManager::Instance->SubtractCurrency(CurrencyUnit(1.5F, Notations::K)));
    CurrencyManager::Instance->AddCash(-4);
    session.runner().Quit();
    session.End();

    session.Launch(content::kSplashSceneName);
    session.runner().RunSeconds(3.5);
    ASSERT_EQ(session.world().activeSceneName(), content::kGameSceneName) << "no intro the second time";
    tutorial = MainTutorialManager::Instance.get();
    ASSERT_TRUE(tutorial && tutorial->showingTutorial);
    EXPECT_EQ(session.prefs.GetInt(ConstantsGod::MAIN_TUTORAIL_SHOWN, -1), 0);
    EXPECT_EQ(tutorial->tutorialIndex, 1) << "the first text again";
    EXPECT_EQ(Coins(*CurrencyManager::Instance), "4.5K") << "what was granted and left is kept";
    EXPECT_EQ(CurrencyManager::Instance->GetCash(), 6);
    session.runner().RunSeconds(3.0);
    ASSERT_TRUE(session.Tap("Canvas/StoryPopup/Next"));
    session.runner().RunSeconds(0.1);
    EXPECT_EQ(Coins(*CurrencyManager::Instance), "6K");
    EXPECT_EQ(CurrencyManager::Instance->GetCash(), 10);
}

}  // namespace
