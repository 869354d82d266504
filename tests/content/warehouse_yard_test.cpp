// The warehouse screen's yard in the real game scene: opening the screen sends the truck in,
// the pulley lowers its box onto it and the horn sounds; a purchase through a row's buy button
// sends it again once the last run is over, and adds nothing to a run under way; a purchase
// that is refused, or made while the screen is closed, leaves the truck alone.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/world.hpp"
#include "game/core/currency_manager.hpp"
#include "game/warehouse/pully_box.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "game/warehouse/warehouse_truck.hpp"
#include "tests/support/game_session.hpp"
#include "tests/support/stand_ins.hpp"

namespace {

using brindlewick::WarehouseTruckAnim;

constexpr const char* kScene = "Canvas/WarehouseScreen/Panel/Yard/Scene";
constexpr const char* kBuy = "Canvas/WarehouseScreen/Panel/Page_All/Rows/Row_Cat/BuyHolder/Buy";
constexpr float kOutside = -650.0F;  // where each run starts, left of the yard
constexpr float kDock = -60.0F;

class WarehouseYardTest : public ::testing::Test {
protected:
    WarehouseYardTest() {
        session_.Launch();
        // The horns asked for, told by a stand-in: the real effect pool drops a clip while its
        // three sources are busy with the room's sounds.
        session_.world().Destroy(brindlewick::SoundManager::Instance.get());
        session_.runner().RunFrames(1);
        session_.world().CreateObject("Sound").AddComponent<brindlewick::stand_in::RecordingSound>();
        session_.runner().RunSeconds(1.5);  // the rows and the room's loading screen
        sound_ = dynamic_cast<brindlewick::stand_in::RecordingSound*>(brindlewick::SoundManager::Instance.get());
        Coins() = brindlewick::CurrencyUnit(1.0F, brindlewick::Notations::K);
    }
    static brindlewick::CurrencyUnit& Coins() {
        return *brindlewick::CurrencyManager::Instance->currencyModel.CurrentAmount;
    }
    engine::GameObject& Truck() { return *session_.Find(std::string(kScene) + "/Truck"); }
    engine::GameObject& Box() { return *session_.Find(std::string(kScene) + "/PulleyBox"); }
    WarehouseTruckAnim& Drive() { return *Truck().GetComponent<WarehouseTruckAnim>(); }
    float X() { return Truck().localPosition().x; }
    void Open() { ASSERT_TRUE(session_.Tap("Canvas/BottomBar/Buttons/WarehouseButton")); }
    int Horns() const { return sound_ ? brindlewick::stand_in::Played(*sound_, "LifterHorn") : -1; }
    void Seconds(double s) { session_.runner().RunSeconds(s); }

    bwtest::GameSession session_;
    brindlewick::stand_in::RecordingSound* sound_ = nullptr;
};

TEST_F(WarehouseYardTest, OpeningTheScreenPlaysOneRun) {
    ASSERT_NE(sound_, nullptr);
    const float boxTop = Box().localPosition().y;
    EXPECT_FALSE(Drive().IsPlaying()) << "nothing moves behind a closed screen";
    Open();
    EXPECT_EQ(X(), kOutside);
    const struct Step {
        const char* name;
        double at;  // seconds since the screen opened
        float x;    // NAN: between the ends
        float boxDrop;
        int horns;
        bool tyresTurn;
    } steps[] = {
        {"driving in", 1.0, NAN, 0.0F, 0, true},
        {"at the door, the box going down", 2.2, kDock, -30.0F, 0, true},
        {"the box down, the horn", 2.5, kDock, -60.0F, 0, true},
        {"the horn a second after stopping", 2.85, kDock, NAN, 1, true},
        {"the box back up", 3.15, kDock, 0.0F, 1, true},
        {"gone, the tyres still", 4.7, 640.0F, 0.0F, 1, false},
    };
    double at = 0.0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Seconds(s.at - at);
        at = s.at;
        if (std::isnan(s.x)) {
            EXPECT_GT(X(), kOutside + 1.0F);
            EXPECT_LT(X(), kDock - 1.0F);
        } else {
            EXPECT_NEAR(X(), s.x, 1.0F);
        }
        if (!std::isnan(s.boxDrop)) {
            EXPECT_NEAR(Box().localPosition().y - boxTop, s.boxDrop, 1.0F);
        }
        EXPECT_EQ(Horns(), s.horns);
        EXPECT_EQ(Truck().GetComponent<brindlewick::WarehouseTruck>()->moving, s.tyresTurn);
    }
    const float turned = Truck().Find("FrontTyre")->localEulerZ();
    EXPECT_LT(turned, -1000.0F) << "clockwise, as the truck drives right";
    Seconds(2.0);
    EXPECT_EQ(Truck().Find("FrontTyre")->localEulerZ(), turned);
    EXPECT_FALSE(Drive().IsPlaying());
}

TEST_F(WarehouseYardTest, APurchaseAfterARunSendsTheTruckAgainOneDuringARunDoesNot) {
    Open();
    Seconds(1.0);
    const int cats = brindlewick::WarehouseManager::Instance->GetAnimalCount("Cat");
    ASSERT_TRUE(session_.Tap(kBuy));
    ASSERT_EQ(brindlewick::WarehouseManager::Instance->GetAnimalCount("Cat"), cats + 1);
    const float during = X();
    EXPECT_GT(during, kOutside + 1.0F) << "the run under way goes on";
    Seconds(4.0);
    EXPECT_NEAR(X(), 640.0F, 1.0F);
    EXPECT_EQ(Horns(), 1);

    ASSERT_TRUE(session_.Tap(kBuy));
    EXPECT_EQ(X(), kOutside);
    EXPECT_TRUE(Drive().IsPlaying());
    EXPECT_TRUE(Truck().GetComponent<brindlewick::WarehouseTruck>()->moving);
    Seconds(2.0);
    EXPECT_NEAR(X(), kDock, 1.0F);
    ASSERT_TRUE(session_.Tap(kBuy));  // at the door: still one run
    EXPECT_NEAR(X(), kDock, 1.0F);
    Seconds(3.0);
    EXPECT_EQ(Horns(), 2);
    EXPECT_FALSE(Drive().IsPlaying());
}

TEST_F(WarehouseYardTest, ARefusedPurchaseOrOneWithTheScreenClosedLeavesTheTruck) {
    Open();
    Seconds(5.0);
    ASSERT_FALSE(Drive().IsPlaying());
    Coins() = brindlewick::CurrencyUnit(0.0F, brindlewick::Notations::s);
    const int cats = brindlewick::WarehouseManager::Instance->GetAnimalCount("Cat");
    session_.Tap(kBuy);
    ASSERT_EQ(brindlewick::WarehouseManager::Instance->GetAnimalCount("Cat"), cats);
    EXPECT_FALSE(Drive().IsPlaying());

    Coins() = brindlewick::CurrencyUnit(1.0F, brindlewick::Notations::K);
    ASSERT_TRUE(session_.Tap("Canvas/WarehouseScreen/Panel/Close"));
    brindlewick::WarehouseManager::Instance->AddAnimal("Cat", 1);
    ASSERT_EQ(brindlewick::WarehouseManager::Instance->GetAnimalCount("Cat"), cats + 1);
    EXPECT_FALSE(Drive().IsPlaying());
}

TEST_F(WarehouseYardTest, ClosingMidRunStopsTheBoxAndReopeningStartsAFreshRun) {
    const float boxTop = Box().localPosition().y;
    Open();
    Seconds(2.2);
    ASSERT_LT(Box().localPosition().y, boxTop - 1.0F);
    ASSERT_TRUE(session_.Tap("Canvas/WarehouseScreen/Panel/Close"));
    Open();
    EXPECT_EQ(X(), kOutside);
    EXPECT_EQ(Box().localPosition().y, boxTop);
    // The fresh run keeps the first one's times: nothing left over from before pulls the box.
    Seconds(2.5);
    EXPECT_NEAR(Box().localPosition().y, boxTop - 60.0F, 1.0F);
    EXPECT_NEAR(X(), kDock, 1.0F);
}

}  // namespace
