// The shared popups and the vet's station in the real game scene: what is built, and the road
// from the vet's upgrade button through the upgrading popup to the finished popup, by taps.
#include "content/screens/dialogs.hpp"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/production/vet_controller.hpp"
#include "game/shell/popup.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::CurrencyManager;
using brindlewick::CurrencyUnit;
using brindlewick::DialogPanelHandler;
using brindlewick::Notations;
using brindlewick::VetController;
using bwtest::RealContent;

// Ends in a slash so that a popup's name can be appended directly.
constexpr const char* kDialogs = "Canvas/Dialogs/";
constexpr const char* kVet = "Canvas/RoomView/RoomContainer/Room_Cat/Offices/Vet/";

// Each test gets its own session, launched as a new game and run for two frames, so the room and
// the dialogs are in place before the body starts.
class DialogsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        session_.Launch();
        session_.runner().RunFrames(2);
    }
    engine::GameObject* Find(const std::string& path) { return session_.Find(path); }
    // True only when the object and all its parents are active; a missing object gives false.
    bool Shown(const std::string& path) {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // A tap as the player makes it: only on a shown, usable button.
    bool Tap(const std::string& path) {
        engine::GameObject* o = Find(path);
        engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->Click();
    }
    // Looked up anew on each call, and valid only while a unit with a vet exists.
    static VetController& Vet() { return *brindlewick::UnitController::instance->vetController; }

    bwtest::GameSession session_;
};

// Pairs each scene object's name with the handler's reference to it and checks that both are the
// same object. The names can differ: the NoCoinsPopup object is held as BuyMoreCoinPopup.
TEST_F(DialogsSceneTest, EveryPopupIsBuiltHiddenWithItsSoundAndKnownToTheDialogs) {
    ASSERT_TRUE(DialogPanelHandler::instance);
    const DialogPanelHandler& d = *DialogPanelHandler::instance;
    const std::pair<const char*, const engine::Ref<engine::GameObject>*> popups[] = {
        {"UpgradingPopup", &d.UpgradingPopup},
        {"FoodUpgradedPopup", &d.foodUpgradedPopup},
        {"DeliveryUpgradedPopup", &d.DeliveryUpgradedPopup},
        {"ManagerUpgradedPopup", &d.ManagerUpgradedPopup},
        {"VetUpgradedPopup", &d.VetUpgradedPopup},
        {"NoCoinsPopup", &d.BuyMoreCoinPopup},
        {"BuyMoreCashPopup", &d.BuyMoreCashPopup},
        {"WatchAdsPopup", &d.WatchAdsPopup},
    };
    for (const auto& [name, ref] : popups) {
        SCOPED_TRACE(name);
        engine::GameObject* popup = Find(std::string(kDialogs) + name);
        // Ends the whole test, not just this pass, since the lines below dereference the popup.
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(ref->get(), popup);
        // activeSelf shows that the popup itself is switched off, rather than hidden through a
        // parent.
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_NE(popup->GetComponent<brindlewick::Popup>(), nullptr);
    }
    // The price and the time must be the very Text components on the card, since the upgrade test
    // below reads them there.
    EXPECT_EQ(d.UpgradingCash.get(),
              Find(std::string(kDialogs) + "UpgradingPopup/Card/FinishNowBtn/Price")->GetComponent<engine::Text>());
    EXPECT_EQ(d.RemainingTime.get(),
              Find(std::string(kDialogs) + "UpgradingPopup/Card/RemainingTime")->GetComponent<engine::Text>());
}

TEST_F(DialogsSceneTest, TheVetStartsLockedWithItsPriceAndSendsThePlayerToTheManagerFirst) {
    const content::RoomParams& room = RealContent().rooms[0];
    const VetController& vet = Vet();
    EXPECT_EQ(vet.id, "cat_vet");
    // Before any upgrade the starting and the current death rate are both the room's configured
    // one.
    EXPECT_EQ(vet.initDeathRate, room.vetInitDeathRate);
    EXPECT_EQ(vet.deathRate, room.vetInitDeathRate);
    EXPECT_EQ(vet.maxLevels, RealContent().limits.vetMaxLevels);
    EXPECT_EQ(vet.vetUnlockLevel, RealContent().limits.vetUnlockLevel);
    EXPECT_TRUE(Shown(std::string(kVet) + "Locked"));
    EXPECT_FALSE(Shown(std::string(kVet) + "Unlocked"));
    auto* price = Find(std::string(kVet) + "Locked/Price")->GetComponent<engine::Text>();
    EXPECT_EQ(price->text, "x" + content::ToCoins(room.VetunlockAmount).ToDisplayString());

    ASSERT_TRUE(Tap(std::string(kVet) + "Locked/VetUnlockBtn"));
    // The tap opens the guide instead of selling the vet, which therefore has to stay locked.
    EXPECT_TRUE(Shown("Canvas/VetUnlockGuide"));
    EXPECT_TRUE(Vet().isLocked);
}

// Follows one upgrade through every state of the station: idle, upgrading with its button greyed,
// finished for cash, and usable again. Each step needs the one before it, hence the ASSERTs on the
// taps.
TEST_F(DialogsSceneTest, AnUpgradeOfTheVetIsFollowedAndFinishedInThePopupByTaps) {
    *CurrencyManager::Instance->currencyModel.CurrentAmount = CurrencyUnit(1.0f, Notations::T);
    Vet().UnlockVet();  // as the manager does once the vet is bought
    EXPECT_FALSE(Shown(std::string(kVet) + "Unlocked/VetUpgrading"));
    ASSERT_TRUE(Tap(std::string(kVet) + "Unlocked/VetBtn"));
    ASSERT_TRUE(Shown(std::string(kVet) + "Unlocked/VetUpgrading"));
    EXPECT_FALSE(Tap(std::string(kVet) + "Unlocked/VetBtn"));  // greyed while upgrading

    // The upgrading sign is a button too, and it is what opens the popup.
    ASSERT_TRUE(Tap(std::string(kVet) + "Unlocked/VetUpgrading"));
    // Ends in a slash and is also passed to Shown as it is, so Find has to accept a path with a
    // closing slash.
    const std::string popup = std::string(kDialogs) + "UpgradingPopup/";
    EXPECT_TRUE(Shown(popup));
    // Without this frame the time shown would not yet be short of the full minutes.
    session_.runner().RunFrames(1);
    // One frame into an upgrade from level 1: the unit's minutes per level, less that frame.
    const int minutes = RealContent().rooms[0].VetInitialUnlockTime;
    // The hours and minutes come from one minute less than the total and are not padded. A 90
    // minute upgrade gives 89 / 60 = 1 and 89 % 60 = 29, so 1:29:59, while 61 minutes would read
    // 1:0:59.
    EXPECT_EQ(Find(popup + "Card/RemainingTime")->GetComponent<engine::Text>()->text,
              "Remaining Time: " + std::to_string((minutes - 1) / 60) + ":" + std::to_string((minutes - 1) % 60) + ":59");
    EXPECT_EQ(Find(popup + "Card/FinishNowBtn/Price")->GetComponent<engine::Text>()->text, "1");

    // Taken just before the tap, so the check measures only the price of 1 shown on the button.
    const int cash = CurrencyManager::Instance->GetCash();
    ASSERT_TRUE(Tap(popup + "Card/FinishNowBtn"));
    EXPECT_EQ(CurrencyManager::Instance->GetCash(), cash - 1);
    EXPECT_FALSE(Shown(popup));
    // No frame runs between the tap and these checks: paying, closing the popup and raising the
    // level all happen within the click.
    EXPECT_EQ(Vet().currentLevel, 2);
    EXPECT_FALSE(Shown(std::string(kVet) + "Unlocked/VetUpgrading"));
    ASSERT_TRUE(Shown(std::string(kDialogs) + "VetUpgradedPopup"));
    ASSERT_TRUE(Tap(std::string(kDialogs) + "VetUpgradedPopup/Card/OkBtn"));
    EXPECT_FALSE(Shown(std::string(kDialogs) + "VetUpgradedPopup"));
    EXPECT_TRUE(Tap(std::string(kVet) + "Unlocked/VetBtn"));  // usable again
}

TEST_F(DialogsSceneTest, TheUpgradingPopupClosesWithItsCloseButton) {
    // Opened directly with a null first argument, because only the closing is tested and no
    // upgrade has to be running.
    DialogPanelHandler::instance->ShowUpgradingPopup(nullptr, 2, brindlewick::UpgradeOf::vet);
    const std::string popup = std::string(kDialogs) + "UpgradingPopup";
    ASSERT_TRUE(Shown(popup));
    ASSERT_TRUE(Tap(popup + "/Card/CloseBtn"));
    EXPECT_FALSE(Shown(popup));
    // The flag has to fall together with the popup, or the handler would still count it as open.
    EXPECT_FALSE(DialogPanelHandler::instance->isUpgradingPopupEnabled);
}

}  // namespace
