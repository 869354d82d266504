// The warehouse and the manager in the real game scene, from the real data: one stock of the
// 25 kinds, its screen with a page per tab, purchases through the screen's own buttons, and the
// room's manager wired to its unit.
#include <string>

#include <gtest/gtest.h>

#include "engine/animator.hpp"
#include "engine/ui.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/manager_anim_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/stock_item.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::ManagerController;
using brindlewick::UnitController;
using brindlewick::WarehouseManager;

// No trailing slash here, unlike a folder prefix: callers append parts that begin with one.
constexpr const char* kPanel = "Canvas/WarehouseScreen/Panel";

class WarehouseSceneTest : public ::testing::Test {
protected:
    // Launching in the constructor means that every test body starts with the rows already built
    // and the loading screen gone.
    WarehouseSceneTest() {
        session_.Launch();
        session_.runner().RunSeconds(1.5);  // the rows (0.5 s) and the room's loading screen
    }
    engine::GameObject* Find(const std::string& path) { return session_.Find(path); }
    // Returns false when the object is missing, when it has no Button, or when the click is
    // refused, so one ASSERT_TRUE covers all three.
    bool Tap(const std::string& path) {
        engine::GameObject* o = Find(path);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        return button && button->Click();
    }
    // Valid once the launch has created the manager; the instance is not checked here.
    static WarehouseManager& Warehouse() { return *WarehouseManager::Instance; }

    bwtest::GameSession session_;
};

TEST_F(WarehouseSceneTest, ANewGameStocksEveryKindAndSavesTheStock) {
    ASSERT_TRUE(WarehouseManager::Instance);
    EXPECT_EQ(Warehouse().gameObject().name, "Warehouse");
    // Nothing has been bought yet, so the save comes from creating the stock and not from a
    // purchase.
    EXPECT_TRUE(session_.SaveExists("Warehouse"));
    const auto& kinds = bwtest::RealContent().animals;
    // The expected count comes from the content data, so a new kind there needs no change in this
    // test.
    ASSERT_EQ(Warehouse().stock.animalStock->size(), kinds.size());
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.animalName);
        EXPECT_EQ(Warehouse().GetAnimalGrowTime(kind.animalName), kind.growTime);
        EXPECT_EQ(Warehouse().GetAnimalImgByName(kind.animalName), "animal:" + kind.animalName);
    }
    // The list must hold Cat and nothing else; the row test below relies on this when it expects
    // the Dog to be locked.
    EXPECT_EQ(Warehouse().GetUnlockAnimals(), std::vector<std::string>{"Cat"});
}

TEST_F(WarehouseSceneTest, TheScreenHasAPagePerTabAndARowPerKindOnIt) {
    ASSERT_TRUE(Warehouse().isStockLoaded);
    // Each kind has two rows, one here and one on its tab's page: five tabs of five make the 25.
    EXPECT_EQ(Find(std::string(kPanel) + "/Page_All/Rows")->childCount(), 25u);
    for (const char* tab : {"Pet", "Wild", "Farm", "Bird", "Water"}) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(Find(std::string(kPanel) + "/Page_" + tab + "/Rows")->childCount(), 5u);
    }
    // The counts alone would pass with kinds on the wrong pages, so two are looked up by name.
    EXPECT_NE(Find(std::string(kPanel) + "/Page_Wild/Rows/Row_Tiger"), nullptr);
    EXPECT_NE(Find(std::string(kPanel) + "/Page_Water/Rows/Row_Dolphin"), nullptr);

    // The rows were found above while the screen was still closed: they are built at launch, not
    // on opening.
    EXPECT_FALSE(Find("Canvas/WarehouseScreen")->activeSelf());
    ASSERT_TRUE(Tap("Canvas/BottomBar/Buttons/WarehouseButton"));
    EXPECT_TRUE(Find("Canvas/WarehouseScreen")->activeSelf());
    EXPECT_TRUE(Find(std::string(kPanel) + "/Page_All")->activeSelf());
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Tabs/Tab_Bird"));
    EXPECT_TRUE(Find(std::string(kPanel) + "/Page_Bird")->activeSelf());
    // Choosing a tab must also hide the page shown before, or two pages would lie over each other.
    EXPECT_FALSE(Find(std::string(kPanel) + "/Page_All")->activeSelf());
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Close"));
    EXPECT_FALSE(Find("Canvas/WarehouseScreen")->activeSelf());
}

TEST_F(WarehouseSceneTest, TheRowsButtonsBuyAtTheChosenStep) {
    const std::string row = std::string(kPanel) + "/Page_All/Rows/Row_Cat";
    // A reference into the model, so the check after the purchase reads the live balance.
    auto& coins = *brindlewick::CurrencyManager::Instance->currencyModel.CurrentAmount;
    coins = brindlewick::CurrencyUnit(1.0F, brindlewick::Notations::K);
    // Asked for in lower case although the kind is stored as "Cat"; the count must still follow
    // the purchase.
    const int before = Warehouse().GetAnimalCount("cat");
    ASSERT_FALSE(Tap(row + "/Steps/X10")) << "a hidden screen takes no taps";
    ASSERT_TRUE(Tap("Canvas/BottomBar/Buttons/WarehouseButton"));
    ASSERT_TRUE(Tap(row + "/Steps/X10"));
    // The text gives the price of the whole step, not of one animal: 300 for ten, or 30 each.
    EXPECT_EQ(Find(row + "/Price/PriceText")->GetComponent<engine::Text>()->text, "x300");
    ASSERT_TRUE(Tap(row + "/BuyHolder/Buy"));
    EXPECT_EQ(Warehouse().GetAnimalCount("cat"), before + 10);
    // 1K is 1000, less 300 leaves 700, which is below a thousand and so is expressed in the unit
    // s.
    EXPECT_EQ(coins, brindlewick::CurrencyUnit(700.0F, brindlewick::Notations::s));
    // The same kind's row on the Pet page shows the new count as well.
    const std::string shown = std::to_string(before + 10) + "/20";
    EXPECT_EQ(Find(std::string(kPanel) + "/Page_Pet/Rows/Row_Cat/Count")->GetComponent<engine::Text>()->text, shown);
    // The limit is 20. With ten bought, ten more would make the starting count plus 20, which is
    // too many for any starting count above zero.
    EXPECT_TRUE(Find(row + "/BuyHolder/BuyBlocked")->activeSelf()) << "no room for ten more";
    EXPECT_TRUE(Find(std::string(kPanel) + "/Page_All/Rows/Row_Dog/Locked")->activeSelf());
}

// The pointer comparisons below check identity: the manager must work on the same vet, food and
// delivery objects as its unit, not on separate ones.
TEST_F(WarehouseSceneTest, TheRoomsManagerIsWiredToItsUnit) {
    UnitController* unit = UnitController::instance.get();
    ASSERT_TRUE(unit && unit->managerController);
    ManagerController& manager = *unit->managerController;
    EXPECT_EQ(manager.id, "cat_manager");
    EXPECT_TRUE(session_.SaveExists("cat_manager"));
    // Taken from the content limits, so the data can change without touching the test.
    EXPECT_EQ(manager.maxLevels, bwtest::RealContent().limits.managerMaxLevels);
    EXPECT_EQ(ManagerController::instance.get(), &manager);
    EXPECT_EQ(manager.vet.get(), unit->vetController.get());
    EXPECT_EQ(manager.foodManager.get(), unit->foodManager.get());
    EXPECT_EQ(manager.deliveryManager.get(), unit->deliveryManager.get());
    EXPECT_EQ(manager.upgradeCostText->text, "x1.5K");
    // Two steps: the manager's anim is a controller whose own anim must be set as well, and the
    // next line reads through both.
    ASSERT_TRUE(manager.anim && manager.anim->anim);
    EXPECT_EQ(manager.anim->anim->gameObject().name, "Figure");

    // Every field of the room, in field order, each with its unlock button.
    auto found = session_.Find("Canvas/RoomView/RoomContainer/Room_Cat/Fields")
                     ->GetComponentsInChildren<brindlewick::FieldController>(true);
    // The search passes true to include inactive objects, so fields that are hidden still count.
    ASSERT_EQ(manager.fields.size(), found.size());
    // Equal sizes let a field and its button share an index.
    ASSERT_EQ(manager.fieldBtns.size(), manager.fields.size());
    for (std::size_t i = 1; i < manager.fields.size(); ++i) {
        // Strictly rising numbers check the order and also rule out two fields with the same
        // number.
        EXPECT_LT(manager.fields[i - 1]->fieldNo, manager.fields[i]->fieldNo);
    }
    EXPECT_NE(Find("Canvas/RoomView/RoomContainer/Room_Cat/Offices/Manager/Unlocked/UpgradingBG"), nullptr);
}

}  // namespace
