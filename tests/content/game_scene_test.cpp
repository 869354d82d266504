// The real game scene, built from the real data, driven headless: a new game, a purchase on the
// map, a switch of rooms, a restart that continues where the player left.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/map_size_setter.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::CurrencyManager;
using brindlewick::CurrencyUnit;
using brindlewick::GameStateController;
using brindlewick::Notations;
using brindlewick::SaveData;

using bwtest::RealContent;

// Holds one GameSession per test, and Launch may run more than once on it. After runner_->Quit(),
// a second Launch starts the game again over whatever the first run saved, which is how the
// restart tests work. The lookups and static accessors below need a Launch first.
class GameSceneTest : public ::testing::Test {
protected:
    // Two frames run before the test gets control, so the scene has had time to start up and save.
    // runner_ is set again here, so after a restart objects must be looked up afresh.
    engine::FrameLoop& Launch() {
        runner_ = &session_.Launch();
        runner_->RunFrames(2);
        return *runner_;
    }
    engine::GameObject* Find(std::string_view path) { return session_.Find(path); }
    // Null stands for two cases, no object at the path or an object without a Button, so a null
    // check alone does not tell them apart.
    engine::Button* ButtonAt(std::string_view path) {
        engine::GameObject* o = Find(path);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    static GameStateController& State() { return *GameStateController::instance; }
    // A reference into the live wallet, not a copy. Assigning through it sets the balance
    // directly, without going through AddCurrency. Copy the value first when the old amount is
    // needed later.
    static CurrencyUnit& Coins() { return *CurrencyManager::Instance->currencyModel.CurrentAmount; }
    bool SaveExists(std::string_view key) const { return session_.SaveExists(key); }

    // Owns the run. runner_ just borrows the loop that Launch hands out and is null before that.
    bwtest::GameSession session_;
    engine::FrameLoop* runner_ = nullptr;
};

// A prefix that ends in the underscore: adding "Dog" gives the tile Room_Dog, and "Dog/Price" the
// price label under it.
constexpr const char* kMapRoom = "Canvas/MapScreen/Panel/View/Map/Area_Pet Corner/Room_";

TEST_F(GameSceneTest, NewGameShowsTheFirstRoomAndSavesAtOnce) {
    Launch();
    EXPECT_TRUE(SaveExists("GameState"));
    EXPECT_TRUE(SaveExists("Currency"));
    // currentRoomNo is an index from 0, while UnlockedRooms is a count. A new game has 0 and 1;
    // after the second room is bought they are 1 and 2.
    EXPECT_EQ(State().gameStateModel.currentRoomNo, 0);
    ASSERT_TRUE(State().ActiveRoom);
    EXPECT_EQ(State().ActiveRoom->name, "Room_Cat");
    ASSERT_TRUE(brindlewick::UnitController::instance);
    EXPECT_EQ(brindlewick::UnitController::instance->animalManaging, "Cat");

    // The map: the open room with its marker, the next one tappable, the rest not.
    engine::Button* cat = ButtonAt(std::string(kMapRoom) + "Cat");
    engine::Button* dog = ButtonAt(std::string(kMapRoom) + "Dog");
    engine::Button* rabbit = ButtonAt(std::string(kMapRoom) + "Rabbit");
    // An ASSERT, because the checks below dereference the three pointers and must not run on a
    // null.
    ASSERT_TRUE(cat && dog && rabbit);
    EXPECT_TRUE(cat->interactable);
    // Child 0 of a tile is its marker. It tells an open room from one that can merely be tapped to
    // buy: the cat's is on, the dog's is off although both buttons respond.
    EXPECT_TRUE(cat->gameObject().GetChild(0)->activeSelf());
    EXPECT_TRUE(dog->interactable);
    EXPECT_FALSE(dog->gameObject().GetChild(0)->activeSelf());
    EXPECT_FALSE(rabbit->interactable);

    // The top bar shows the starting wallet.
    auto* coinsText = Find("Canvas/TopBar/Coins/CoinsText")->GetComponent<engine::Text>();
    // The expected text is built from the same content data the game starts with, so a change to
    // the starting wallet there needs no change here. The data stores the notation in another
    // type, hence the cast.
    CurrencyUnit start(RealContent().startingWallet.CurrentAmount.value,
                       static_cast<Notations>(RealContent().startingWallet.CurrentAmount.notation));
    EXPECT_EQ(coinsText->text, start.ToDisplayString());
}

TEST_F(GameSceneTest, BuyingTheNextRoomOnTheMapSwitchesToItAndARestartContinues) {
    Launch();
    // Index 1 is the dog's room, the second one, matching currentRoomNo 1 after the purchase.
    const auto& dogPrice = RealContent().rooms[1].RoomPrice;
    CurrencyUnit price(dogPrice.value, static_cast<Notations>(dogPrice.notation));
    // The boundary case: a balance equal to the price must be enough and leave exactly 0, which is
    // checked after the purchase.
    Coins() = price;  // exactly the price

    ButtonAt("Canvas/BottomBar/Buttons/MapButton")->Click();
    EXPECT_TRUE(Find("Canvas/MapScreen")->activeSelf());
    // The view scrolls to the pet area, at the top of the map.
    EXPECT_FLOAT_EQ(Find("Canvas/MapScreen/Panel/View")->GetComponent<engine::ScrollRect>()->verticalNormalizedPosition(), 1.0F);
    // Tapping a room that is not yet bought opens the dialog and charges nothing; the purchase
    // happens at the dialog's Unlock button.
    ASSERT_TRUE(ButtonAt(std::string(kMapRoom) + "Dog")->Click());
    engine::GameObject* dialog = Find("Canvas/UnlockAnimalDialog");
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_TRUE(Find("Canvas/MapScreen")->activeSelf()) << "the map stays open behind the dialog";
    CurrencyUnit shown(price);
    EXPECT_EQ(Find("Canvas/UnlockAnimalDialog/Card/Price/PriceText")->GetComponent<engine::Text>()->text,
              shown.ToDisplayString());

    ASSERT_TRUE(ButtonAt("Canvas/UnlockAnimalDialog/Card/Unlock")->Click());
    // The frames let the room switch finish before the scene is inspected. Just one child may
    // remain in the container, so the old room has to be gone and not merely hidden.
    runner_->RunFrames(2);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(Find("Canvas/MapScreen")->activeSelf());
    EXPECT_EQ(Coins().Value, 0.0F);
    EXPECT_EQ(State().gameStateModel.UnlockedRooms, 2);
    ASSERT_TRUE(State().ActiveRoom);
    EXPECT_EQ(State().ActiveRoom->name, "Room_Dog");
    EXPECT_EQ(Find("Canvas/RoomView/RoomContainer")->childCount(), 1u) << "the old room is gone";
    // The loading screen covers the switch: still up after two frames, gone after a further 1.2 s.
    EXPECT_TRUE(Find("Canvas/Loadingscreen")->activeSelf());
    runner_->RunSeconds(1.2);
    EXPECT_FALSE(Find("Canvas/Loadingscreen")->activeSelf());

    // The test writes no save itself, so the room, the count and the empty wallet seen in the
    // second run must come from what the game stored.
    runner_->Quit();
    Launch();
    EXPECT_EQ(State().gameStateModel.UnlockedRooms, 2);
    EXPECT_EQ(State().gameStateModel.currentRoomNo, 1);
    ASSERT_TRUE(State().ActiveRoom);
    EXPECT_EQ(State().ActiveRoom->name, "Room_Dog");
    EXPECT_EQ(Coins().Value, 0.0F);
}

TEST_F(GameSceneTest, FloatingLabelsGoAwayAfterTheirSlide) {
    Launch();
    // Five additions with no frame between them. The labels must exist as soon as AddCurrency
    // returns and must not replace one another, since they are counted before time moves on.
    for (int i = 0; i < 5; ++i) CurrencyManager::Instance->AddCurrency(CurrencyUnit(10.0F, Notations::s));
    engine::GameObject* parent = Find("Canvas/TopBar/CoinsFloat");
    EXPECT_EQ(parent->childCount(), 5u);
    // Two seconds cover the whole slide, after which the labels have to be removed from the
    // parent, not just hidden.
    runner_->RunSeconds(2.0);
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(GameSceneTest, TheCoinLegendListsEverySuffixInOrder) {
    Launch();
    engine::GameObject* rows = Find("Canvas/CurrencyLegend/Card/View/Rows");
    // The rows run from index 0 to 33, each giving one unit in terms of the one below it. The
    // ASSERT guards the access to row 33 further down.
    ASSERT_EQ(rows->childCount(), 34u);
    auto text = [&](std::size_t i) { return rows->GetChild(i)->GetChild(0)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text(0), "1K = 1000s");
    EXPECT_EQ(text(33), "1fQ = 1000fT");
    ButtonAt("Canvas/TopBar/LegendButton")->Click();
    // The rows are compared after a frame with the legend open, so the layout has had a chance to
    // place them. An earlier row has the greater y because y grows upwards.
    runner_->RunFrames(1);
    // Stacked, not piled on one another.
    EXPECT_GT(rows->GetChild(0)->localPosition().y, rows->GetChild(1)->localPosition().y);
}

TEST_F(GameSceneTest, AResetWipesProgressAndTheNextSceneSavesAFreshGame) {
    Launch();
    const auto& dogPrice = RealContent().rooms[1].RoomPrice;
    Coins() = CurrencyUnit(dogPrice.value, static_cast<Notations>(dogPrice.notation));
    ButtonAt("Canvas/BottomBar/Buttons/MapButton")->Click();
    ButtonAt(std::string(kMapRoom) + "Dog")->Click();
    ButtonAt("Canvas/UnlockAnimalDialog/Card/Unlock")->Click();
    runner_->RunFrames(2);
    // Reads the save back to prove that two rooms were stored. Without this, finding one room
    // after the reset would not show that anything had been wiped.
    ASSERT_EQ(SaveData::Load<brindlewick::GameStateModel>("GameState")->UnlockedRooms, 2);

    // What the reset does: suppress saves, delete everything, load the game scene again.
    SaveData::isReseting = true;
    // The flag is raised before the data is deleted. In the opposite order a save in between could
    // bring the old game back; the pause on the next line is just such an attempt to save.
    SaveData::ClearAllData();
    runner_->world().SendApplicationPause(true);  // the old scene tries to save on its way out
    ASSERT_TRUE(runner_->world().LoadScene(content::kGameSceneName));
    // Checked before a frame runs in the new scene, so a save found here could not be the fresh
    // game's first one and would have to be the old game's.
    EXPECT_FALSE(SaveExists("GameState")) << "nothing of the old game is written back";
    runner_->RunFrames(3);
    // The new scene has to lower the flag itself within these three frames; the test does not do
    // it. Were it to stay up, the fresh game could not save either.
    EXPECT_FALSE(SaveData::isReseting);
    ASSERT_TRUE(SaveExists("GameState")) << "the new game saves again";
    // Both copies are compared: the stored state here and the one in memory on the next line. Each
    // must be back to one room.
    EXPECT_EQ(SaveData::Load<brindlewick::GameStateModel>("GameState")->UnlockedRooms, 1);
    EXPECT_EQ(State().gameStateModel.UnlockedRooms, 1);
}

TEST_F(GameSceneTest, BoughtRoomsShowNoPriceOnTheMap) {
    Launch();
    // Looks the label up on each call instead of keeping a pointer, so the same lambda still works
    // after the restart further down, when the scene has been built anew.
    auto price = [&](const char* room) { return Find(std::string(kMapRoom) + room + "/Price"); };
    ASSERT_TRUE(price("Dog") && price("Rabbit"));
    EXPECT_TRUE(price("Dog")->activeSelf());

    const auto& dogPrice = RealContent().rooms[1].RoomPrice;
    Coins() = CurrencyUnit(dogPrice.value, static_cast<Notations>(dogPrice.notation));
    ButtonAt("Canvas/BottomBar/Buttons/MapButton")->Click();
    ButtonAt(std::string(kMapRoom) + "Dog")->Click();
    ASSERT_TRUE(ButtonAt("Canvas/UnlockAnimalDialog/Card/Unlock")->Click());
    runner_->RunFrames(2);
    ASSERT_EQ(State().gameStateModel.UnlockedRooms, 2);
    EXPECT_FALSE(price("Dog")->activeSelf()) << "a bought room shows its check mark, not its price";
    // The check mark is child 0 of the tile, the same object that serves as the open room's marker
    // in the new game test.
    EXPECT_TRUE(ButtonAt(std::string(kMapRoom) + "Dog")->gameObject().GetChild(0)->activeSelf());
    EXPECT_TRUE(price("Rabbit")->activeSelf());
    // The cat's label must exist and be inactive. Checking for null first keeps a missing label
    // from being taken for a hidden one.
    ASSERT_NE(price("Cat"), nullptr);
    EXPECT_FALSE(price("Cat")->activeSelf()) << "the first room is open from the start";

    // And so it stays after a restart.
    runner_->Quit();
    Launch();
    EXPECT_FALSE(price("Dog")->activeSelf());
    EXPECT_TRUE(price("Rabbit")->activeSelf());
}

TEST_F(GameSceneTest, MapTilesShowTheStoredPriceThatTheDialogCharges) {
    Launch();
    // The game is closed before its save is edited, so no running scene can write its own state
    // over the change.
    runner_->Quit();
    brindlewick::GameStateModel stored = *SaveData::Load<brindlewick::GameStateModel>("GameState");
    *(*stored.RoomStates)[1]->RoomPrice = CurrencyUnit(7.0F, Notations::M);
    // The new price goes into the save alone, not into the content data. Tile and dialog must
    // therefore both take their price from the stored room state.
    ASSERT_TRUE(SaveData::Save(stored, "GameState"));

    Launch();
    engine::GameObject* tile = Find(std::string(kMapRoom) + "Dog/Price");
    ASSERT_NE(tile, nullptr);
    auto* text = tile->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    // The tile puts an "x" before the amount and the dialog does not, so 7M appears as "x7M" here
    // and as "7M" below.
    EXPECT_EQ(text->text, "x7M");
    ButtonAt("Canvas/BottomBar/Buttons/MapButton")->Click();
    ButtonAt(std::string(kMapRoom) + "Dog")->Click();
    EXPECT_EQ(Find("Canvas/UnlockAnimalDialog/Card/Price/PriceText")->GetComponent<engine::Text>()->text, "7M");
}

TEST_F(GameSceneTest, AskingForTheShownRoomsAreaScrollsTheVisibleMap) {
    Launch();
    auto* view = Find("Canvas/MapScreen/Panel/View")->GetComponent<engine::ScrollRect>();
    auto* sizer = Find("Canvas/MapScreen")->GetComponent<brindlewick::MapSizeSetter>();
    ASSERT_TRUE(view && sizer);
    // The areas run top to bottom: pet, water, farm, bird, wild; the view scrolls by fifths.
    const struct {
        // Five areas of five rooms leave four steps between top and bottom, so the position is 1
        // minus a quarter of room / 5 in whole numbers. Room 12 gives 2 and 1 - 0.5 = 0.5; room 24
        // gives 4 and 0. No two neighbouring cases share a position, so the view has to move
        // between them.
        int room;
        float position;
    } cases[] = {{12, 0.5F}, {7, 0.75F}, {24, 0.0F}, {3, 1.0F}, {17, 0.25F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        // Just the number changes; the room on show stays the same. The scroll position must
        // follow currentRoomNo.
        State().gameStateModel.currentRoomNo = c.room;
        sizer->SetCurrentUnitAreaPos();  // as the tutorial hints call it, without the map button
        EXPECT_NEAR(view->verticalNormalizedPosition(), c.position, 1e-4);
    }
}

TEST_F(GameSceneTest, TheMapPanelTakesItsSizeFromAReferencePanel) {
    Launch();
    auto* sizer = Find("Canvas/MapScreen")->GetComponent<brindlewick::MapSizeSetter>();
    ASSERT_NE(sizer, nullptr);
    ASSERT_TRUE(sizer->screenSizeToSet && sizer->referenceSizeScreen);
    // They must be two objects. If they were one, setting the reference below would already resize
    // the panel and the last check would prove nothing.
    EXPECT_NE(sizer->screenSizeToSet.get(), sizer->referenceSizeScreen.get());
    EXPECT_EQ(sizer->screenSizeToSet.get(), Find("Canvas/MapScreen/Panel"));
    // What the reference says is what the panel gets the next time the map is shown.
    sizer->referenceSizeScreen->SetSizeDelta({1000.0F, 1650.0F});
    // Opening the map is what copies the size across, so the reference has to be changed before
    // this click.
    ButtonAt("Canvas/BottomBar/Buttons/MapButton")->Click();
    EXPECT_EQ(sizer->screenSizeToSet->sizeDelta(), (engine::Vector2{1000.0F, 1650.0F}));
}

// The tutorial switches a station's unlock button and its upgrade button one at a time.
TEST_F(GameSceneTest, EachStationHasItsOwnUnlockAndUpgradeButtons) {
    Launch();
    brindlewick::UnitController* unit = brindlewick::UnitController::instance.get();
    ASSERT_NE(unit, nullptr);
    using Btn = engine::Ref<engine::Button> brindlewick::UnitController::*;
    const struct {
        const char* name;
        // Pointers to members, so that one loop can read each station's pair from the live unit.
        Btn unlock, upgrade;
    } cases[] = {
        {"manager", &brindlewick::UnitController::managerBtn, &brindlewick::UnitController::managerUnlockedBtn},
        {"food machine", &brindlewick::UnitController::foodBtn, &brindlewick::UnitController::foodUnlockedBtn},
        {"truck", &brindlewick::UnitController::deliveryBtn, &brindlewick::UnitController::deliveryUnlockedBtn},
        {"first field", &brindlewick::UnitController::field1UnlockBtn, &brindlewick::UnitController::field1Btn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parentheses are required: "." binds tighter than "->*", so without them get() would
        // be applied to the member pointer itself.
        engine::Button* unlock = (unit->*c.unlock).get();
        engine::Button* upgrade = (unit->*c.upgrade).get();
        ASSERT_TRUE(unlock && upgrade);
        EXPECT_NE(unlock, upgrade);
        // A locked station's upgrade button may start greyed; each is switched on its own.
        unlock->interactable = true;
        upgrade->interactable = true;
        // Both buttons must hang below the active room, so they belong to the room on show and not
        // to some other part of the scene.
        EXPECT_TRUE(unlock->gameObject().IsChildOf(*State().ActiveRoom));
        EXPECT_TRUE(upgrade->gameObject().IsChildOf(*State().ActiveRoom));
        // Switching one off and reading the other catches two buttons that share their state. It
        // is done in both directions, and both end up switched on.
        unlock->interactable = false;
        EXPECT_TRUE(upgrade->interactable);
        unlock->interactable = true;
        upgrade->interactable = false;
        EXPECT_TRUE(unlock->interactable);
        upgrade->interactable = true;
    }
}

TEST_F(GameSceneTest, TheGuidePopupsAreInTheSceneAndClose) {
    Launch();
    GameStateController& state = State();
    ASSERT_TRUE(state.fieldUnlockGuidePopup && state.fieldUnlockGuideText && state.vetUnlockGuidePopup);
    EXPECT_TRUE(state.fieldUnlockGuideText->gameObject().IsChildOf(*state.fieldUnlockGuidePopup));
    // get() turns both references into plain pointers, which gives the braced list a single
    // element type to loop over.
    for (engine::GameObject* popup : {state.fieldUnlockGuidePopup.get(), state.vetUnlockGuidePopup.get()}) {
        SCOPED_TRACE(popup->name);
        EXPECT_TRUE(popup->IsChildOf(*Find("Canvas")));
        EXPECT_FALSE(popup->activeSelf()) << "hidden until a locked field or vet is tapped";
        // Opened directly here, without tapping a locked field or vet, so what is tested is the
        // popup and its Ok button. Closing is expected within the click, with no frame run.
        popup->SetActive(true);
        engine::Button* ok = popup->Find("Card/Ok")->GetComponent<engine::Button>();
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->Click());
        EXPECT_FALSE(popup->activeSelf());
    }
}

TEST_F(GameSceneTest, PressingUShowsTheChestDisplayUntilItIsClaimed) {
    Launch();
    CurrencyManager& wallet = *CurrencyManager::Instance;
    // This wiring is checked in every build. The key press below is compiled only where
    // BW_DEV_TOOLS is defined and not zero.
    ASSERT_TRUE(wallet.chest1.build);
    ASSERT_TRUE(wallet.chestParent);
    EXPECT_TRUE(wallet.chestParent->IsChildOf(*Find("Canvas")));
    EXPECT_EQ(wallet.chestParent->childCount(), 0u);
#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
    runner_->PressKey(engine::Key::U);
    runner_->RunFrames(1);
    ASSERT_EQ(wallet.chestParent->childCount(), 1u);
    engine::GameObject* chest = wallet.chestParent->GetChild(0);
    engine::Button* claim = chest->Find("Card/Claim")->GetComponent<engine::Button>();
    ASSERT_NE(claim, nullptr);
    // Click reports whether the press was accepted, so false means the early tap claimed nothing.
    EXPECT_FALSE(claim->Click()) << "the claim button waits for the last reward line";
    // Four lines: 4 + 0.5 + 4 x 0.7 + 0.5 s.
    runner_->RunSeconds(7.9);
    // The sum above is 4 + 0.5 + 2.8 + 0.5 = 7.8 s, so running 7.9 s passes the end with 0.1 s to
    // spare.
    EXPECT_TRUE(claim->Click());
    runner_->RunFrames(1);
    EXPECT_EQ(wallet.chestParent->childCount(), 0u);
#endif
}

#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
TEST_F(GameSceneTest, TheDeveloperPanelAddsWhatIsTypedIntoIt) {
    Launch();
    CurrencyManager& wallet = *CurrencyManager::Instance;
    ASSERT_TRUE(wallet.value && wallet.notation && wallet.cash);
    engine::GameObject* panel = Find("Canvas/DeveloperPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(ButtonAt("Canvas/BottomBar/Buttons/DeveloperButton")->Click());
    EXPECT_TRUE(panel->activeSelf());
    for (const engine::InputField* f : {wallet.value.get(), wallet.notation.get(), wallet.cash.get()}) {
        EXPECT_TRUE(f->gameObject().IsChildOf(*panel));
    }
    // Taken by value on purpose: a reference would change along with the wallet and the comparison
    // would lose its starting point.
    const CurrencyUnit before = Coins();
    const int cashBefore = wallet.GetCash();
    wallet.value->text = "2";
    // The notation is typed as a number, and 1 selects K, so the two fields together mean 2K.
    wallet.notation->text = "1";
    wallet.cash->text = "";
    ASSERT_TRUE(ButtonAt("Canvas/DeveloperPanel/Card/Add")->Click());
    CurrencyUnit expected = before;
    // The expected sum is made with the currency's own addition, so a starting balance in another
    // unit is combined in the same way.
    expected.AddCurrency(CurrencyUnit(2.0F, Notations::K));
    EXPECT_EQ(Coins(), expected);
    EXPECT_EQ(wallet.GetCash(), cashBefore);
    EXPECT_EQ(wallet.cash->text, "0") << "an empty input reads as 0";
}
#endif

}  // namespace
