// The real game scene, built from the real data, driven headless: a new game, a purchase on the
// map, a switch of rooms, a restart that continues where the player left.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::CurrencyManager;
using brindlewick::CurrencyUnit;
using brindlewick::GameStateController;
using brindlewick::Notations;
using brindlewick::SaveData;

using bwtest::RealContent;

class GameSceneTest : public ::testing::Test {
protected:
    engine::FrameLoop& Launch() {
        runner_ = &session_.Launch();
        runner_->RunFrames(2);
        return *runner_;
    }
    engine::GameObject* Find(std::string_view path) { return session_.Find(path); }
    engine::Button* ButtonAt(std::string_view path) {
        engine::GameObject* o = Find(path);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    static GameStateController& State() { return *GameStateController::instance; }
    static CurrencyUnit& Coins() { return *CurrencyManager::Instance->currencyModel.CurrentAmount; }
    bool SaveExists(std::string_view key) const { return session_.SaveExists(key); }

    bwtest::GameSession session_;
    engine::FrameLoop* runner_ = nullptr;
};

constexpr const char* kMapRoom = "Canvas/MapScreen/Panel/View/Map/Area_Pet Corner/Room_";

TEST_F(GameSceneTest, NewGameShowsTheFirstRoomAndSavesAtOnce) {
    Launch();
    EXPECT_TRUE(SaveExists("GameState"));
    EXPECT_TRUE(SaveExists("Currency"));
    EXPECT_EQ(State().gameStateModel.currentRoomNo, 0);
    ASSERT_TRUE(State().ActiveRoom);
    EXPECT_EQ(State().ActiveRoom->name, "Room_Cat");
    ASSERT_TRUE(brindlewick::UnitController::instance);
    EXPECT_EQ(brindlewick::UnitController::instance->animalManaging, "Cat");

    // The map: the open room with its marker, the next one tappable, the rest not.
    engine::Button* cat = ButtonAt(std::string(kMapRoom) + "Cat");
    engine::Button* dog = ButtonAt(std::string(kMapRoom) + "Dog");
    engine::Button* rabbit = ButtonAt(std::string(kMapRoom) + "Rabbit");
    ASSERT_TRUE(cat && dog && rabbit);
    EXPECT_TRUE(cat->interactable);
    EXPECT_TRUE(cat->gameObject().GetChild(0)->activeSelf());
    EXPECT_TRUE(dog->interactable);
    EXPECT_FALSE(dog->gameObject().GetChild(0)->activeSelf());
    EXPECT_FALSE(rabbit->interactable);

    // The top bar shows the starting wallet.
    auto* coinsText = Find("Canvas/TopBar/Coins/CoinsText")->GetComponent<engine::Text>();
    CurrencyUnit start(RealContent().startingWallet.CurrentAmount.value,
                       static_cast<Notations>(RealContent().startingWallet.CurrentAmount.notation));
    EXPECT_EQ(coinsText->text, start.ToDisplayString());
}

TEST_F(GameSceneTest, BuyingTheNextRoomOnTheMapSwitchesToItAndARestartContinues) {
    Launch();
    const auto& dogPrice = RealContent().rooms[1].RoomPrice;
    CurrencyUnit price(dogPrice.value, static_cast<Notations>(dogPrice.notation));
    Coins() = price;  // exactly the price

    ButtonAt("Canvas/BottomBar/Buttons/MapButton")->Click();
    EXPECT_TRUE(Find("Canvas/MapScreen")->activeSelf());
    // The view scrolls to the pet area, at the top of the map.
    EXPECT_FLOAT_EQ(Find("Canvas/MapScreen/Panel/View")->GetComponent<engine::ScrollRect>()->verticalNormalizedPosition(), 1.0F);
    ASSERT_TRUE(ButtonAt(std::string(kMapRoom) + "Dog")->Click());
    engine::GameObject* dialog = Find("Canvas/UnlockAnimalDialog");
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_TRUE(Find("Canvas/MapScreen")->activeSelf()) << "the map stays open behind the dialog";
    CurrencyUnit shown(price);
    EXPECT_EQ(Find("Canvas/UnlockAnimalDialog/Card/Price/PriceText")->GetComponent<engine::Text>()->text,
              shown.ToDisplayString());

    ASSERT_TRUE(ButtonAt("Canvas/UnlockAnimalDialog/Card/Unlock")->Click());
    runner_->RunFrames(2);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(Find("Canvas/MapScreen")->activeSelf());
    EXPECT_EQ(Coins().Value, 0.0F);
    EXPECT_EQ(State().gameStateModel.UnlockedRooms, 2);
    ASSERT_TRUE(State().ActiveRoom);
    EXPECT_EQ(State().ActiveRoom->name, "Room_Dog");
    EXPECT_EQ(Find("Canvas/RoomView/RoomContainer")->childCount(), 1u) << "the old room is gone";
    EXPECT_TRUE(Find("Canvas/Loadingscreen")->activeSelf());
    runner_->RunSeconds(1.2);
    EXPECT_FALSE(Find("Canvas/Loadingscreen")->activeSelf());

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
    for (int i = 0; i < 5; ++i) CurrencyManager::Instance->AddCurrency(CurrencyUnit(10.0F, Notations::s));
    engine::GameObject* parent = Find("Canvas/TopBar/CoinsFloat");
    EXPECT_EQ(parent->childCount(), 5u);
    runner_->RunSeconds(2.0);
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(GameSceneTest, TheCoinLegendListsEverySuffixInOrder) {
    Launch();
    engine::GameObject* rows = Find("Canvas/CurrencyLegend/Card/View/Rows");
    ASSERT_EQ(rows->childCount(), 34u);
    auto text = [&](std::size_t i) { return rows->GetChild(i)->GetChild(0)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text(0), "1K = 1000s");
    EXPECT_EQ(text(33), "1fQ = 1000fT");
    ButtonAt("Canvas/TopBar/LegendButton")->Click();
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
    ASSERT_EQ(SaveData::Load<brindlewick::GameStateModel>("GameState")->UnlockedRooms, 2);

    // What the reset does: suppress saves, delete everything, load the game scene again.
    SaveData::isReseting = true;
    SaveData::ClearAllData();
    runner_->world().SendApplicationPause(true);  // the old scene tries to save on its way out
    ASSERT_TRUE(runner_->world().LoadScene(content::kGameSceneName));
    EXPECT_FALSE(SaveExists("GameState")) << "nothing of the old game is written back";
    runner_->RunFrames(3);
    EXPECT_FALSE(SaveData::isReseting);
    ASSERT_TRUE(SaveExists("GameState")) << "the new game saves again";
    EXPECT_EQ(SaveData::Load<brindlewick::GameStateModel>("GameState")->UnlockedRooms, 1);
    EXPECT_EQ(State().gameStateModel.UnlockedRooms, 1);
}

}  // namespace
