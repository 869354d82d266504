/*
 * Runs a delivery truck in a simulated room and checks its sales, trips, saved record, pickers and
 * unlock. A test fills in the rig's setup, or stores a record, before Launch(), because the truck
 * takes its level, times and capacity from there when it starts. LoadTruck() then drives the main
 * path: a load is paid for, and the one that fills the truck sends it off on a countdown that
 * moves once a second until it is back. WatchTrip() follows that countdown frame by frame. What
 * should outlast a session is checked through the saved record, not only through the truck's own
 * fields.
 */
#include "game/production/delivery_manager.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/production/truck_rig.hpp"

namespace brindlewick::chain_test {
namespace {

// Runs frame by frame while the truck is away, noting each new countdown text, until it is
// back or `maxSeconds` have passed; returns the frames it took to come back (0: never).
struct Trip {
    // The two lists run in step: the text at index i first appeared at frame at[i].
    std::vector<std::string> shown;
    std::vector<std::uint64_t> at;  // frame of each text
    std::uint64_t arrivedAt = 0;
};
// The text on show at the call is taken as already known, so only later changes are noted. Frames
// are counted from 1 at 60 a second, which keeps 0 free to mean that the truck did not come back.
// The text is looked at before the arrival, so a change in the arrival frame would be noted too.
Trip WatchTrip(TruckRig& rig, double maxSeconds) {
    Trip trip;
    std::string last = rig.returnText->text;
    const auto frames = static_cast<std::uint64_t>(maxSeconds * 60.0);
    for (std::uint64_t f = 1; f <= frames; ++f) {
        rig.Frames(1);
        if (rig.returnText->text != last) {
            last = rig.returnText->text;
            trip.shown.push_back(last);
            trip.at.push_back(f);
        }
        if (rig.truck->deliveryModel.isArrived) {
            trip.arrivedAt = f;
            break;
        }
    }
    return trip;
}

// Builds the texts from `from` seconds down to zero, both included: 2 gives 00:00:02, 00:00:01 and
// 00:00:00. The minutes are fixed at 00, so `from` must stay below 60.
std::vector<std::string> Countdown(int from) {
    std::vector<std::string> out;
    for (int s = from; s >= 0; --s) out.push_back("00:00:" + std::string(s < 10 ? "0" : "") + std::to_string(s));
    return out;
}

TEST(TruckSale, PaysPriceTimesCountRaisedByTheThreeLevels) {
    // The raise is 13.332 times the sum of three shares: manager level over its maximum, food
    // level over its maximum, and truck level over 50. In the second case that is 3/12 + 5/50 +
    // 2/50 = 0.39, so 2 pieces at 150 bring 300 * (1 + 13.332 * 0.39), about 1859.8 coins. The
    // doubler then doubles the whole amount.
    struct Case {
        int count, truckLevel, managerLevel, managerMax, foodLevel, foodMax;
        bool doubler;
        CurrencyUnit price;
    } cases[] = {
        {1, 1, 1, 12, 1, 50, false, {150.0F, Notations::s}},
        {2, 2, 3, 12, 5, 50, false, {150.0F, Notations::s}},
        {7, 10, 12, 12, 50, 50, false, {2.5F, Notations::K}},
        {3, 4, 6, 12, 8, 50, true, {150.0F, Notations::s}},
        {2, 1, 5, 0, 1, 50, false, {150.0F, Notations::s}},  // a manager without levels adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "count " << c.count << " truck " << c.truckLevel << " manager "
                                          << c.managerLevel << "/" << c.managerMax << " food " << c.foodLevel
                                          << " doubler " << c.doubler);
        TruckRig rig;
        // Far more room than the cases load, so the truck stays in place and the sale can be
        // looked at alone.
        rig.setup.capacity = 100;
        rig.setup.pickerTemplate = false;
        rig.setup.truckLevel = c.truckLevel;
        rig.setup.managerLevel = c.managerLevel;
        rig.setup.managerMax = c.managerMax;
        rig.setup.foodLevel = c.foodLevel;
        rig.setup.foodMax = c.foodMax;
        rig.setup.doubler = c.doubler;
        rig.setup.sellAmount = c.price;
        rig.Launch();

        rig.truck->LoadTruck(c.count);
        const double r = (c.managerMax > 0 ? static_cast<double>(c.managerLevel) / c.managerMax : 0.0) +
                         static_cast<double>(c.foodLevel) / c.foodMax + static_cast<double>(c.truckLevel) / 50.0;
        const double expected = Amount(c.price) * c.count * (1.0 + 13.332 * r) * (c.doubler ? 2.0 : 1.0);
        // The tolerance grows with the amount, since prices are held as floats.
        EXPECT_NEAR(rig.Coins(), expected, expected * 1e-4);
        ASSERT_EQ(rig.achievements->reports.size(), 1U);
        EXPECT_EQ(rig.achievements->reports[0], std::make_pair(std::string("Seller"), c.count));
        EXPECT_EQ(rig.truck->CurrentTruckfilled, c.count);
        EXPECT_EQ(rig.capacityText->text, std::to_string(c.count) + "/" + std::to_string(100 + 4 * (c.truckLevel - 1)));
        EXPECT_TRUE(rig.truck->deliveryModel.isArrived);

        rig.truck->LoadTruck(1);
        // A second sale meets the same manager without levels, yet the log still holds a single
        // line about it.
        EXPECT_EQ(rig.LogLines("maxLevels is 0"), c.managerMax > 0 ? 0U : 1U);
    }
}

TEST(TruckSale, NothingToSellSellsNothing) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    rig.Launch();
    // A negative count must not take coins or load back out, so it is treated like zero: no
    // payment and no report.
    for (int value : {0, -3}) {
        rig.truck->LoadTruck(value);
        EXPECT_EQ(rig.truck->CurrentTruckfilled, 0);
        EXPECT_EQ(rig.Coins(), 0.0);
        EXPECT_TRUE(rig.achievements->reports.empty());
    }
}

TEST(TruckCapacity, GrowsByFourPerLevel) {
    // The first level adds nothing: the capacity is initial + 4 * (level - 1), so 5 at level 3
    // gives 5 + 8 = 13.
    struct Case {
        int initial, level, capacity;
    } cases[] = {{2, 1, 2}, {2, 3, 10}, {5, 1, 5}, {5, 3, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "initial " << c.initial << " level " << c.level);
        TruckRig rig;
        rig.setup.pickerTemplate = false;
        rig.setup.capacity = c.initial;
        rig.setup.truckLevel = c.level;
        rig.Launch();
        EXPECT_EQ(rig.truck->currentCapacity, c.capacity);
        EXPECT_EQ(rig.truck->GetSpaceLeft(), c.capacity);
        EXPECT_EQ(rig.capacityText->text, "0/" + std::to_string(c.capacity));
        EXPECT_EQ(rig.truck->currLevelText->text, "Lvl " + std::to_string(c.level));
    }
}

TEST(TruckTrip, TheLoadThatFillsItIsPaidAndSendsItAway) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    rig.setup.capacity = 6;
    rig.Launch();
    rig.truck->LoadTruck(4);
    EXPECT_TRUE(rig.truck->deliveryModel.isArrived);
    EXPECT_EQ(rig.truck->GetSpaceLeft(), 2);
    const double afterFour = rig.Coins();
    EXPECT_GT(afterFour, 0.0);

    rig.truck->LoadTruck(2);
    // Two pieces at unchanged levels bring half of what four did, so the load that triggers the
    // departure is paid in full.
    EXPECT_NEAR(rig.Coins() - afterFour, afterFour / 2, afterFour * 1e-4);
    EXPECT_FALSE(rig.truck->deliveryModel.isArrived);
    // The departure is already in the record here, so a restart would find the truck on its way.
    EXPECT_FALSE(rig.Saved().isArrived);
    EXPECT_TRUE(rig.truckAnim->IsTriggerSet("Move"));
    EXPECT_TRUE(rig.returnGo->activeSelf());
    EXPECT_FALSE(rig.fillGo->activeSelf());
    EXPECT_EQ(rig.tutorial->requested, std::vector<int>{2});
    EXPECT_EQ(rig.sound->effects, std::vector<std::string>{"TruckMoving"});
    EXPECT_EQ(rig.truck->CurrentReturnTime, 0);
    const std::vector<std::pair<std::string, int>> sold{{"Seller", 4}, {"Seller", 2}};
    EXPECT_EQ(rig.achievements->reports, sold);

    const Trip trip = WatchTrip(rig, 1.1);
    ASSERT_EQ(trip.shown.size(), 1U);
    EXPECT_EQ(trip.shown[0], "00:00:59");
    EXPECT_EQ(rig.truck->deliveryModel.ReturnRemainingTime, 59);
    // The load is cleared for the trip, so the capacity text starts again from zero.
    EXPECT_EQ(rig.capacityText->text, "0/6");
}

TEST(TruckTrip, CountsDownFromOneBelowTheReturnTimeAndComesBackTheStepAfterZero) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    rig.Launch();
    rig.truck->LoadTruck(2);
    // A return time of 60 gives sixty texts, 00:00:59 down to 00:00:00, and the arrival takes one
    // more step. The 70 seconds leave room for that and still end the test if the truck never
    // returns.
    const Trip trip = WatchTrip(rig, 70.0);
    EXPECT_EQ(trip.shown, Countdown(59));
    EXPECT_EQ(std::count(trip.shown.begin(), trip.shown.end(), "00:01:00"), 0);
    ASSERT_NE(trip.arrivedAt, 0U);
    // One step a second: the step after the one showing 00:00:00.
    EXPECT_NEAR(static_cast<double>(trip.arrivedAt - trip.at.back()), 60.0, 1.0);

    EXPECT_TRUE(rig.fillGo->activeSelf());
    EXPECT_FALSE(rig.returnGo->activeSelf());
    EXPECT_TRUE(rig.truckAnim->IsTriggerSet("Return"));
    EXPECT_EQ(rig.truck->GetSpaceLeft(), 2);
    const DeliveryModel saved = rig.Saved();
    EXPECT_TRUE(saved.isArrived);
    // The remaining time is set back to the full return time on arrival, ready for the next trip.
    EXPECT_EQ(saved.ReturnRemainingTime, 60);
}

TEST(TruckTrip, TheCountdownShowsMinutesAndSecondsUnderAnHourFieldOfZeros) {
    // The first text is one second below the return time: 125 gives 124 s, shown as 00:02:04. The
    // hour field stays at 00 even from an hour up: 3605 gives 3604 s, which is one hour and 4
    // seconds and shows as 00:00:04.
    struct Case {
        int returnTime;
        const char* first;
    } cases[] = {{60, "00:00:59"}, {125, "00:02:04"}, {600, "00:09:59"}, {3605, "00:00:04"}, {1, "00:00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returnTime);
        TruckRig rig;
        rig.setup.pickerTemplate = false;
        rig.setup.returnTime = c.returnTime;
        rig.Launch();
        rig.truck->LoadTruck(2);
        const Trip trip = WatchTrip(rig, 1.1);
        ASSERT_FALSE(trip.shown.empty());
        EXPECT_EQ(trip.shown[0], c.first);
    }
}

TEST(TruckTrip, AWatchedVideoBringsItBackAtTheNextStep) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    rig.Launch();
    rig.truck->LoadTruck(2);
    rig.Seconds(3.5);
    ASSERT_FALSE(rig.truck->deliveryModel.isArrived);
    // Shown by hand so that the hiding by VideoForTruckCompleted() can be seen.
    rig.videoButton->SetActive(true);
    rig.truck->VideoForTruckCompleted();
    EXPECT_FALSE(rig.videoButton->activeSelf());
    EXPECT_FALSE(rig.truck->deliveryModel.isArrived);
    EXPECT_EQ(rig.ads->events, std::vector<AnalyticsEvents>{AnalyticsEvents::TruckReturnAd});
    // The completed video does not bring the truck back by itself; the countdown's next step does.
    // That step shows no further text, so the list stays empty.
    const Trip trip = WatchTrip(rig, 1.1);
    EXPECT_TRUE(trip.shown.empty());
    EXPECT_NE(trip.arrivedAt, 0U);
}

TEST(TruckTrip, AReadyVideoOffersItsButtonFourSecondsLaterWhileTheTruckIsAway) {
    // The offer is made early in the trip, but the button waits another four seconds and then
    // needs both a ready video and a truck still away. With a return time of 2 the truck is back
    // before the wait ends, so the button stays hidden although a video is ready.
    struct Case {
        int returnTime;
        bool showad, shown;
    } cases[] = {{60, true, true}, {60, false, false}, {2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "return " << c.returnTime << " showad " << c.showad);
        TruckRig rig;
        rig.setup.pickerTemplate = false;
        rig.setup.adsShower = true;
        rig.setup.returnTime = c.returnTime;
        // The flag is static and outlives the rig, so each case sets it before its launch.
        AdsManager::showad = c.showad;
        rig.Launch();
        rig.truck->LoadTruck(2);
        rig.Seconds(1.5);
        EXPECT_TRUE(rig.truck->isRewardAdButton);
        EXPECT_FALSE(rig.videoButton->activeSelf());
        rig.Seconds(4.5);
        EXPECT_EQ(rig.videoButton->activeSelf(), c.shown);
    }
}

TEST(TruckTrip, CallingForTheVideoRecordsItsPurposeAndAsksToWatch) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    rig.Launch();
    auto& dialogs = rig.runner->world().CreateObject("dialogs").AddComponent<stand_in::RecordingDialogs>();
    DialogPanelHandler::instance.Register(dialogs, engine::SharedPolicy::OnlyIfNone);
    engine::GameObject& popup = rig.runner->world().CreateObject("watch");
    // Hidden first, so that finding it active later proves the call opened it.
    popup.SetActive(false);
    dialogs.WatchAdsPopup = popup;
    rig.Frames(1);
    rig.truck->CallAdForTruck();
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::Truck);
    EXPECT_TRUE(popup.activeSelf());
}

TEST(TruckRestart, ATruckAwayWithTwentySecondsLeftIsBackTwentyOneStepsAfterTheStart) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    // Level 1, return time 60, away, 20 seconds left. The first step shows 19 at once, nineteen
    // more steps show 18 down to 0, and the step after that is the arrival: 21 steps with 20 waits
    // between them.
    rig.Store(1, 60, false, 20);
    rig.Launch();
    // The first step ran with the start.
    EXPECT_EQ(rig.returnText->text, "00:00:19");
    EXPECT_EQ(rig.truckAnim->CurrentState(), "IdleGone");
    EXPECT_TRUE(rig.returnGo->activeSelf());
    EXPECT_FALSE(rig.fillGo->activeSelf());
    const Trip trip = WatchTrip(rig, 30.0);
    EXPECT_EQ(trip.shown, Countdown(18));
    ASSERT_NE(trip.arrivedAt, 0U);
    // 20 waits of one second after the first step.
    EXPECT_NEAR(static_cast<double>(trip.arrivedAt), 20.0 * 60.0, 2.0);
}

TEST(TruckRestart, AQuitMidTripKeepsTheRemainingTime) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    rig.Launch();
    rig.truck->LoadTruck(2);
    rig.Seconds(10.5);
    const int left = rig.truck->deliveryModel.ReturnRemainingTime;
    EXPECT_NEAR(left, 50, 1);
    // Nothing in the test saves before this, so the record must come from the truck's own handling
    // of the quit.
    rig.runner->Quit();
    const DeliveryModel saved = rig.Saved();
    EXPECT_FALSE(saved.isArrived);
    EXPECT_EQ(saved.ReturnRemainingTime, left);
}

TEST(TruckLoad, ImpossibleStoredValuesAreClampedOneLineEach) {
    // The level is held to 1 to 50 and the remaining time to 0 to 60, the return time in these
    // cases; a return time of -3 becomes 60. Each value that had to change logs one line: level 0
    // with -5 seconds left gives two, while 50 with 60 left sits on the limits and gives none. The
    // stored upgrade hint comes through untouched.
    struct Case {
        int level, returnTime, remaining;
        int wantLevel, wantReturn, wantRemaining;
        std::size_t lines;
    } cases[] = {
        {0, 60, -5, 1, 60, 0, 2},   {99, 60, 99, 50, 60, 60, 2}, {-4, 60, 30, 1, 60, 30, 1},
        {3, -3, 10, 3, 60, 10, 1},  {50, 60, 60, 50, 60, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " return " << c.returnTime << " left "
                                          << c.remaining);
        TruckRig rig;
        rig.setup.pickerTemplate = false;
        rig.Store(c.level, c.returnTime, true, c.remaining, true);
        rig.Launch();
        const DeliveryModel& m = rig.truck->deliveryModel;
        EXPECT_EQ(m.currentLevel, c.wantLevel);
        EXPECT_EQ(m.TruckReturnTime, c.wantReturn);
        EXPECT_EQ(m.ReturnRemainingTime, c.wantRemaining);
        EXPECT_TRUE(m.indicationEnabled);
        EXPECT_TRUE(rig.indicator->activeSelf());
        EXPECT_EQ(rig.LogLines("Load mended: test_truck"), c.lines);
    }
}

TEST(TruckLoad, WithoutARecordTheUnitsInitialOneIsUsedAndSavedAtOnce) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    rig.setup.truckLevel = 4;
    rig.setup.returnTime = 12;
    rig.Launch();
    EXPECT_EQ(rig.truck->deliveryModel.currentLevel, 4);
    // The record is read without a save call in between, so the launch itself must have written
    // it.
    const DeliveryModel saved = rig.Saved();
    EXPECT_EQ(saved.currentLevel, 4);
    EXPECT_EQ(saved.TruckReturnTime, 12);
    EXPECT_TRUE(saved.isArrived);
    EXPECT_FALSE(rig.indicator->activeSelf());
}

// Paced writes (here an hour, so a trip's change after the first write waits): the record
// catches up at a pause, the quit and the end of the truck.
TEST(TruckPause, ADepartureRightAfterAWriteWaitsForThePauseTheQuitOrTheEnd) {
    for (const char* flush : {"pause", "quit", "destroy"}) {
        SCOPED_TRACE(flush);
        TruckRig rig;
        rig.setup.pickerTemplate = false;
        rig.setup.capacity = 2;
        rig.Launch();
        // Set after the launch, whose first write has already gone out with the truck in place.
        // The departure below then falls inside the hour and stays in memory.
        rig.truck->saveInterval = 3600.0;
        rig.truck->LoadTruck(2);
        ASSERT_FALSE(rig.truck->deliveryModel.isArrived);
        rig.runner->RunFrames(2);
        EXPECT_TRUE(rig.Saved().isArrived) << "waiting";
        if (std::string_view(flush) == "pause") rig.runner->Pause();
        if (std::string_view(flush) == "quit") rig.runner->Quit();
        if (std::string_view(flush) == "destroy") {
            rig.runner->world().Destroy(&rig.truck->gameObject());
            // The destroyed truck gets a frame for its end to run before the record is read.
            rig.runner->RunFrames(1);
        }
        EXPECT_FALSE(rig.Saved().isArrived);
    }
}

TEST(TruckPause, PauseSavesAndResumeReadsTheRecordAgain) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    rig.Launch();
    rig.truck->IndicationForUpgrade(true);
    rig.runner->Pause();
    EXPECT_TRUE(rig.Saved().indicationEnabled);
    // The record is changed behind the truck's back between pause and resume. Level 7 afterwards
    // shows that the resume replaces what is in memory with what is stored, which is why the pause
    // has to save first.
    DeliveryModel changed = rig.Saved();
    changed.currentLevel = 7;
    ASSERT_TRUE(SaveData::Save(changed, rig.setup.truckId));
    rig.runner->Resume();
    EXPECT_EQ(rig.truck->deliveryModel.currentLevel, 7);
}

TEST(TruckPickers, OnePerFiveLevels) {
    // The count is 1 + level / 5 in whole numbers: level 4 gives 1, level 5 gives 2 and level 14
    // gives 1 + 2 = 3.
    struct Case {
        int level;
        std::size_t pickers;
    } cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TruckRig rig;
        rig.setup.truckLevel = c.level;
        rig.Launch();
        EXPECT_EQ(rig.truck->pickers.size(), c.pickers);
    }
}

TEST(TruckPickers, OneSetUpAddsAtMostFiveAndTheNextLevelTheRest) {
    TruckRig rig;
    rig.setup.basket = 3;
    // Level 30 calls for 1 + 30 / 5 = 7 pickers, but one set-up stops after five.
    rig.Store(30, 60, true, 60);
    rig.Launch();
    ASSERT_EQ(rig.truck->pickers.size(), 5U);
    EXPECT_EQ(rig.truck->totalPickersCount, 5);

    rig.truck->deliveryModel.currentLevel = 31;
    // Level 31 calls for seven as well, so this set-up adds the two still owed. It also brings the
    // five older pickers to the new level, with a basket of 3 + 4 * 30 = 123, and each picker's
    // own record follows.
    rig.truck->InitializingUpgradesData();
    ASSERT_EQ(rig.truck->pickers.size(), 7U);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        PickerGirlController* p = rig.Picker(i);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->currentLevel, 31);
        EXPECT_EQ(p->basketSize, 3 + 4 * 30);
        EXPECT_EQ(p->id, "test_picker" + std::to_string(i + 1));
        EXPECT_EQ(p->gameObject().parent(), &rig.truck->gameObject());
        const auto record = SaveData::Load<PickerModel>(p->id);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->currentLevel, 31);
    }
    EXPECT_EQ(rig.truck->currentCapacity, 2 + 4 * 30);
}

TEST(TruckPickers, NoTemplateHiresNobody) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    // Level 12 would call for three pickers, so the empty list comes from the missing template and
    // not from the level.
    rig.setup.truckLevel = 12;
    rig.Launch();
    EXPECT_TRUE(rig.truck->pickers.empty());
    EXPECT_EQ(rig.truck->totalPickersCount, 0);
}

TEST(TruckPickers, NewPickersWalkTheUnlockedFieldsInOrderAndCarryTheUnitsAnimal) {
    TruckRig rig;
    rig.setup.fields = 3;
    rig.Launch();
    PickerGirlController* p = rig.Picker(0);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->wayPoints.size(), 3U);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(p->wayPoints[k].get(), rig.Point(k));
    EXPECT_EQ(p->truckUnitPoint.get(), rig.unloadPoint.get());
    EXPECT_EQ(p->manager.get(), rig.manager.get());
    engine::GameObject* basket = p->gameObject().GetChild(0)->GetChild(1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(basket->GetChild(i)->GetChild(0)->GetComponent<engine::Image>()->sprite, "animal:Cat");
    }
}

TEST(TruckPickers, WhileTheTutorialShowsANewPickerGetsOnlyTheFirstFieldsPoint) {
    TruckRig rig;
    rig.setup.fields = 3;
    rig.setup.showingTutorial = true;
    rig.Launch();
    EXPECT_TRUE(rig.truck->pickers.empty());  // no level set-up while the tutorial shows
    // Even a locked first field hands over its point here, and the two other fields are left out.
    rig.fields[0]->isLocked = true;
    rig.truck->AddPicker(1);
    ASSERT_EQ(rig.truck->pickers.size(), 1U);
    PickerGirlController* p = rig.Picker(0);
    ASSERT_EQ(p->wayPoints.size(), 1U);
    EXPECT_EQ(p->wayPoints[0].get(), rig.Point(0));
    // The field's own unlock hands out the same point: she keeps one.
    rig.truck->AddWaypointToPickers(*rig.Point(0));
    EXPECT_EQ(p->wayPoints.size(), 1U);
}

TEST(TruckPickers, AnUnlockedFieldsPointIsAddedToEveryPickerOnce) {
    TruckRig rig;
    rig.setup.fields = 1;
    rig.setup.truckLevel = 5;
    rig.Launch();
    ASSERT_EQ(rig.truck->pickers.size(), 2U);
    // Both targets are kept because a new point moves each of them up by one. The second call with
    // the same point changes neither the route nor the target, so the total shift is 1 and not 2.
    std::vector<int> before;
    for (const auto& p : rig.truck->pickers) before.push_back(p->pointToMove);
    rig.truck->AddWaypointToPickers(*rig.Point(1));
    rig.truck->AddWaypointToPickers(*rig.Point(1));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        PickerGirlController* p = rig.Picker(i);
        ASSERT_EQ(p->wayPoints.size(), 2U);
        EXPECT_EQ(p->wayPoints[1].get(), rig.Point(1));
        EXPECT_EQ(p->pointToMove, before[i] + 1);
    }
}

TEST(TruckPictures, TheFirstPictureWhoseNameHoldsTheAnimal) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    rig.Launch();
    // The list order matters: \"cat\" is found in both Cat and Catfish, and Cat wins because it
    // comes first. Upper and lower case make no difference, and a name found nowhere gives an
    // empty picture name.
    rig.truck->animalImgs = {"animal:Crab", "animal:Cat", "animal:Catfish"};
    const std::pair<const char*, const char*> cases[] = {
        {"cat", "animal:Cat"}, {"CRAB", "animal:Crab"}, {"fish", "animal:Catfish"}, {"Tiger", ""}};
    for (const auto& [name, picture] : cases) EXPECT_EQ(rig.truck->GetAnimalSprite(name), picture) << name;
}

TEST(TruckHint, TheUpgradeHintIsStoredWithTheNextSave) {
    TruckRig rig;
    rig.setup.pickerTemplate = false;
    rig.Launch();
    rig.truck->IndicationForUpgrade(true);
    EXPECT_TRUE(rig.indicator->activeSelf());
    // The hint changes the screen and the truck's memory at once, but the record waits for the
    // next save.
    EXPECT_FALSE(rig.Saved().indicationEnabled);
    rig.truck->SaveDataParams();
    EXPECT_TRUE(rig.Saved().indicationEnabled);
    rig.truck->IndicationForUpgrade(false);
    EXPECT_FALSE(rig.indicator->activeSelf());
}

TEST(TruckUnlock, TheTutorialUnlockShowsTheTruckAndChargesOnlyWhatTheWalletHolds) {
    // The price is 1500 coins. 6K leaves 4500 and 1.5K leaves exactly 0, while a wallet of 900
    // cannot cover it and keeps its 900. The truck is unlocked in all three cases, so the tutorial
    // cannot get stuck for lack of coins.
    struct Case {
        CurrencyUnit coins;
        double after;
    } cases[] = {{{6.0F, Notations::K}, 4500.0}, {{1.5F, Notations::K}, 0.0}, {{900.0F, Notations::s}, 900.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Amount(c.coins));
        TruckRig rig;
        rig.setup.showingTutorial = true;
        rig.setup.startingCoins = c.coins;
        rig.setup.fields = 1;
        rig.Launch();
        ASSERT_TRUE(rig.truck->pickers.empty());
        rig.truck->UnlockDeliveryBtn();
        EXPECT_FALSE(rig.locked->activeSelf());
        EXPECT_TRUE(rig.unlocked->activeSelf());
        EXPECT_TRUE(rig.vfx->activeSelf());
        // The level set-up is skipped during the tutorial, so this first picker is hired by the
        // unlock itself.
        EXPECT_EQ(rig.truck->pickers.size(), 1U);
        EXPECT_EQ(rig.mainTutorial->told, std::vector<std::string>{"DeliveryUnlocked"});
        EXPECT_NEAR(rig.Coins(), c.after, 0.5);
        EXPECT_EQ(rig.sound->effects.back(), "BtnPress");
        rig.Seconds(1.6);
        EXPECT_FALSE(rig.vfx->activeSelf());
    }
}

}  // namespace
}  // namespace brindlewick::chain_test
