/*
 * Drives the game state controller through a scene rig and checks what it shows, saves and logs.
 * Each test builds a SceneRig, adjusts its setup, prefs or saved files, and then calls Launch;
 * those choices come first because the start is what reads them. A locked room is bought in two
 * steps: SpawnRoom selects it and opens the dialog, then UnlockAnimal charges for the selected
 * room, saves and shows it. The results are read from the live model, the scene objects, the log,
 * and the stored file, which tells a saved change from one held only in memory.
 */
#include "game/state/game_state_controller.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/core/constants_god.hpp"
#include "tests/game/state/scene_rig.hpp"

namespace brindlewick::scene_test {
namespace {

// Null flags come back as an empty vector, so a whole-vector comparison fails cleanly instead of
// dereferencing null. Callers that index a single flag need the vector to be long enough, since
// operator[] does no bounds check.
std::vector<bool> Flags(const GameStateModel& m) { return m.TutorialsDone ? *m.TutorialsDone : std::vector<bool>{}; }

TEST(GameStateStart, FirstLaunchCreatesAndSavesTheState) {
    SceneRig rig;
    rig.Launch();
    const std::optional<GameStateModel> stored = rig.StoredState();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->currentRoomNo, 0);
    EXPECT_EQ(stored->UnlockedRooms, 1);
    EXPECT_FALSE(stored->isTutorialCompleted);
    // Compared as a whole vector, so both the length of seven and every flag being unset are
    // checked at once.
    EXPECT_EQ(Flags(*stored), std::vector<bool>(7, false));
    // Stamped at the save that the first start makes: a new game has no time away.
    EXPECT_EQ(stored->CloseDateTime, rig.clock.NowLocal());
    EXPECT_TRUE(stored->CloseDateTime.IsLocal());
    ASSERT_TRUE(rig.state->ActiveRoom);
    EXPECT_EQ(rig.state->ActiveRoom->name, "Room 0");
}

TEST(GameStateStart, SecondLaunchLoadsWhatTheFirstLeft) {
    SceneRig rig;
    // Room 1 costs 1.5 K in the scene, so buying it from 5 K must leave the 3.5 K that the second
    // launch finds.
    rig.setup.startingCoins = CurrencyUnit(5.0f, Notations::K);
    rig.Launch();
    // Room 1 is still locked here, so this call only selects it and opens the dialog. The purchase
    // happens in UnlockAnimal, which acts on that selection.
    rig.state->SpawnRoom(1);
    rig.state->UnlockAnimal();
    (*rig.state->gameStateModel.TutorialsDone)[4] = true;
    // The flag above is set straight in the model after the purchase has already saved. It reaches
    // the second launch only if a later save, in these frames or at the quit, writes it.
    rig.Frames(2);
    rig.Quit();

    rig.Launch();
    const GameStateModel& m = rig.state->gameStateModel;
    EXPECT_EQ(m.currentRoomNo, 1);
    EXPECT_EQ(m.UnlockedRooms, 2);
    EXPECT_TRUE((*m.RoomStates)[1]->isRoomUnlocked);
    EXPECT_TRUE(Flags(m)[4]);
    EXPECT_EQ(rig.state->ActiveRoom->name, "Room 1");
    EXPECT_EQ(rig.Coins(), CurrencyUnit(3.5f, Notations::K));
}

// A stored state is used as far as it can be: each value out of range or unusable is mended on
// its own, with one log line, and the rest is kept. Room 2's stored price (7 M) differs from the
// scene's (1.5 K), so a kept price and a replaced one tell apart; prices past fQ are kept.
TEST(GameStateStart, StoredStateIsMendedValueByValue) {
    // One row is one kind of damage: spoil edits a valid stored state, and the remaining fields
    // say what the start must make of it. mends counts the expected log lines, so zero means the
    // value was kept or filled in without a message.
    struct Case {
        const char* name;
        std::function<void(GameStateModel&)> spoil;
        int room, unlocked;
        std::size_t roomStates;
        bool keptFlag;  // TutorialsDone[1] set in the file survives
        CurrencyUnit price2;
        std::size_t mends;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const CurrencyUnit stored2(7.0f, Notations::M), scene2(1.5f, Notations::K);
    // Returns a reference to the holder and not to the price, so a case can change a field of the
    // price, replace it, or set it to null.
    const auto price2 = [](GameStateModel& m) -> Obj<CurrencyUnit>& { return (*m.RoomStates)[2]->RoomPrice; };
    // The undamaged state has room 1 shown, two rooms unlocked and three rooms listed. An unusable
    // room number becomes 0, while the unlocked count is clamped to the list: 0 becomes 1 and 40
    // becomes 3. Three flags grow to seven with the set one kept, but missing flags start over
    // unset. A short room list is completed from the scene without a log line. A negative notation
    // becomes s and keeps its 7.0, whereas a price that isn't finite is replaced whole by the
    // scene's 1.5 K.
    const Case cases[] = {
        {"room beyond the list", [](GameStateModel& m) { m.currentRoomNo = 99; }, 0, 2, 3, true, stored2, 1},
        {"negative room", [](GameStateModel& m) { m.currentRoomNo = -4; }, 0, 2, 3, true, stored2, 1},
        {"no unlocked room", [](GameStateModel& m) { m.UnlockedRooms = 0; }, 1, 1, 3, true, stored2, 1},
        {"more unlocked than rooms", [](GameStateModel& m) { m.UnlockedRooms = 40; }, 1, 3, 3, true, stored2, 1},
        {"short room list", [](GameStateModel& m) { m.RoomStates->RemoveAt(2); }, 1, 2, 3, true, scene2, 0},
        {"short flags", [](GameStateModel& m) { m.TutorialsDone->resize(3); }, 1, 2, 3, true, stored2, 1},
        {"no flags", [](GameStateModel& m) { m.TutorialsDone = nullptr; }, 1, 2, 3, false, stored2, 1},
        {"price not a number", [&](GameStateModel& m) { price2(m)->Value = nan; }, 1, 2, 3, true, scene2, 1},
        {"price infinite", [&](GameStateModel& m) { price2(m)->Value = -inf; }, 1, 2, 3, true, scene2, 1},
        {"room without a price", [&](GameStateModel& m) { price2(m) = nullptr; }, 1, 2, 3, true, scene2, 1},
        {"no room at all", [](GameStateModel& m) { m.RoomStates->Set(2, nullptr); }, 1, 2, 3, true, scene2, 1},
        {"missing rooms past the scene's",
         [](GameStateModel& m) {
             // Two null rooms after the scene's three make a list of five. The scene has no entry
             // to copy for them, yet they are kept and given a price, with one log line each.
             m.RoomStates->Add(nullptr);
             m.RoomStates->Add(nullptr);
         },
         1, 2, 5, true, stored2, 2},
        {"price past fQ", [&](GameStateModel& m) { price2(m) = Obj<CurrencyUnit>::Make(3.0f, static_cast<Notations>(35)); },
         1, 2, 3, true, CurrencyUnit(3.0f, static_cast<Notations>(35)), 0},
        {"negative notation", [&](GameStateModel& m) { price2(m)->Notation = static_cast<Notations>(-1); },
         1, 2, 3, true, CurrencyUnit(7.0f, Notations::s), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRig rig;
        // Every case starts from the same healthy state and is spoiled last, so a difference after
        // the launch comes from that one change.
        GameStateModel stored = rig.EditorModel();
        stored.currentRoomNo = 1;
        stored.UnlockedRooms = 2;
        (*stored.RoomStates)[1]->isRoomUnlocked = true;
        (*stored.RoomStates)[2]->RoomPrice = Obj<CurrencyUnit>::Make(stored2);
        stored.TutorialsDone = Obj<std::vector<bool>>::Make(7, false);
        (*stored.TutorialsDone)[1] = true;
        c.spoil(stored);
        // The save itself has to accept the damaged state. If it failed, the launch would start
        // from the scene and the case would test nothing.
        ASSERT_TRUE(SaveData::Save(stored, rig.setup.stateId));

        rig.Launch();
        const GameStateModel& m = rig.state->gameStateModel;
        EXPECT_EQ(m.currentRoomNo, c.room);
        EXPECT_EQ(m.UnlockedRooms, c.unlocked);
        ASSERT_TRUE(m.RoomStates);
        // The size is asserted before indexing because the checks below read entries 1 and 2.
        ASSERT_EQ(m.RoomStates->size(), c.roomStates);
        // No case touches room 1's own flag, so it must survive all of them, even the one whose
        // unlocked count falls to 1.
        EXPECT_TRUE((*m.RoomStates)[1]->isRoomUnlocked);
        ASSERT_TRUE((*m.RoomStates)[2] && (*m.RoomStates)[2]->RoomPrice);
        // Clamping the count of 40 to 3 must not open room 2: the count and the room's own flag
        // are mended separately.
        EXPECT_FALSE((*m.RoomStates)[2]->isRoomUnlocked);
        EXPECT_EQ(*(*m.RoomStates)[2]->RoomPrice, c.price2);
        // Covers the whole list, including the entries past the scene's rooms that the fixed
        // indexes above don't reach.
        for (const Obj<RoomState>& room : *m.RoomStates) {
            EXPECT_TRUE(room && room->RoomPrice && std::isfinite(room->RoomPrice->Value)) << "every room has a price";
        }
        ASSERT_EQ(Flags(m).size(), 7u);
        EXPECT_EQ(Flags(m)[1], c.keptFlag);
        EXPECT_EQ(rig.state->ActiveRoom->name, "Room " + std::to_string(c.room));
        EXPECT_EQ(rig.LogLines("Load mended: " + rig.setup.stateId + ": "), c.mends);
        // Mending is not a failed load: there is no failure line, and the damaged file is not set
        // aside.
        EXPECT_EQ(rig.LogLines("Load failed"), 0u);
        EXPECT_FALSE(rig.SetAside(rig.setup.stateId));
    }
}

// When the file can't be parsed at all there is nothing to mend value by value, so the scene's
// state is used and written over the bad file.
TEST(GameStateStart, UnreadableFileFallsBackToTheSceneAndIsReplaced) {
    SceneRig rig;
    // Nothing has been saved in this rig yet, so the folder is created by hand before the raw file
    // is written into it.
    std::filesystem::create_directories(rig.data.Saves());
    // The rig installs the data folder only at launch, so the path is spelled out here.
    engine::testing_support::WriteRaw(rig.data.Saves() / (rig.setup.stateId + ".txt"), "not a save file");
    rig.Launch();
    EXPECT_TRUE(rig.log.Contains("Load failed. Error: "));
    EXPECT_EQ(rig.state->gameStateModel.currentRoomNo, 0);
    // Reading a state back here proves the replacement, since the text written above could not be
    // loaded as one.
    const auto stored = rig.StoredState();
    ASSERT_TRUE(stored);
    EXPECT_EQ(Flags(*stored), std::vector<bool>(7, false));
}

// Two separate switches must have the same effect. The stored state has room 1 shown and two rooms
// unlocked, the scene has room 0 and one, so the numbers tell which of them was used.
TEST(GameStateStart, ResetFlagAndDeveloperOverrideSkipTheStoredState) {
    for (const bool byOverride : {false, true}) {
        SCOPED_TRACE(byOverride ? "developer override" : "reset flag");
        SceneRig rig;
        GameStateModel stored = rig.EditorModel();
        stored.currentRoomNo = 1;
        stored.UnlockedRooms = 2;
        (*stored.RoomStates)[1]->isRoomUnlocked = true;
        ASSERT_TRUE(SaveData::Save(stored, rig.setup.stateId));
        if (byOverride) {
            rig.prefs.SetInt("Override", 1);
        } else {
            rig.setup.resetData = true;
        }
        rig.Launch();
        EXPECT_EQ(rig.state->gameStateModel.currentRoomNo, 0);
        EXPECT_EQ(rig.state->gameStateModel.UnlockedRooms, 1);
        // The scene's state is what the file holds now.
        EXPECT_EQ(rig.StoredState()->UnlockedRooms, 1);
    }
}

// The tutorial room stands in for the numbered room without changing the saved room number. In
// this mode the controller does not count as started and the loading screen stays closed.
TEST(GameStateStart, MainTutorialShowsTheTutorialRoom) {
    SceneRig rig;
    rig.setup.showingTutorial = true;
    rig.Launch();
    ASSERT_TRUE(rig.state->ActiveRoom);
    EXPECT_EQ(rig.state->ActiveRoom->name, "Tutorial room");
    EXPECT_EQ(rig.state->gameStateModel.currentRoomNo, 0);
    EXPECT_FALSE(rig.state->isStarted);
    EXPECT_FALSE(rig.loadingScreen->activeSelf());
}

// Either condition alone is enough to remove the popups. Completion comes from the stored state
// and the override from the prefs, so the two are set up in different ways.
TEST(GameStateStart, TutorialPopupsGoWhenTheTutorialIsCompletedOrOverridden) {
    struct Case {
        bool completed, override, removed;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "completed " << c.completed << " override " << c.override);
        SceneRig rig;
        rig.setup.tutorialController = true;
        // Only the completed case needs a stored file. The others start as a first launch, where
        // the tutorial isn't completed.
        if (c.completed) {
            GameStateModel stored = rig.EditorModel();
            stored.isTutorialCompleted = true;
            ASSERT_TRUE(SaveData::Save(stored, rig.setup.stateId));
        }
        if (c.override) rig.prefs.SetInt("Override", 1);
        rig.Launch();
        // The static instance and the rig's reference are both checked, so removing the object
        // must also clear the shared pointer.
        EXPECT_EQ(static_cast<bool>(TutorialController::Instance), !c.removed);
        EXPECT_EQ(static_cast<bool>(rig.tutorialController), !c.removed);
    }
}

// Counts entries, not occurrences: find yields true or false per line, which adds one or zero
// however often the fragment appears in it.
std::size_t LinesWith(const engine::MemoryLog& log, std::string_view fragment) {
    std::size_t n = 0;
    for (const auto& e : log.Entries()) n += e.line.find(fragment) != std::string::npos;
    return n;
}

// A saved room that is locked would start with no room shown and the unlock dialog open: the
// game shows the highest unlocked room instead and says so once.
TEST(GameStateStart, ASavedRoomThatIsLockedGivesWayToTheHighestUnlockedOne) {
    const struct {
        const char* name;
        // The shown room is the highest unlocked index, one less than the count. With three
        // unlocked, rooms 0 to 2 are open, so a saved room 4 gives way to room 2.
        int saved, unlocked, shown;
    } cases[] = {
        {"the next locked room", 2, 2, 1},
        {"a room far ahead", 4, 3, 2},
        {"only the first room open", 3, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRig rig;
        // Five rooms keep even the saved number 4 inside the list, so what is tested is the lock
        // and not the mending of a number out of range.
        rig.setup.rooms = 5;
        GameStateModel stored = rig.EditorModel();
        stored.UnlockedRooms = c.unlocked;
        // The count and each room's own flag are set together, so the stored state is consistent
        // and only the shown room is wrong.
        for (int i = 0; i < c.unlocked; ++i) (*stored.RoomStates)[static_cast<std::size_t>(i)]->isRoomUnlocked = true;
        stored.currentRoomNo = c.saved;
        stored.TutorialsDone = Obj<std::vector<bool>>::Make(7, false);
        ASSERT_TRUE(SaveData::Save(stored, rig.setup.stateId));

        rig.Launch();
        EXPECT_EQ(rig.state->gameStateModel.currentRoomNo, c.shown);
        ASSERT_TRUE(rig.state->ActiveRoom);
        EXPECT_EQ(rig.state->ActiveRoom->name, "Room " + std::to_string(c.shown));
        EXPECT_FALSE(rig.unlockDialog->activeSelf());
        // With -1 no room is selected, so the start must not have passed through the locked-room
        // path that SpawnRoom takes.
        EXPECT_EQ(rig.state->selectedIndex, -1);
        EXPECT_EQ(LinesWith(rig.log, "is locked"), 1u);
        EXPECT_EQ(rig.state->gameStateModel.UnlockedRooms, c.unlocked) << "nothing else changes";
    }
}

// Offline earnings count from the saved close time. A close time later than this start means
// the clock went backwards (or a fake clock wrote it): nothing is counted, and that is said once.
TEST(GameStateStart, TimeAwayCountsFromTheSavedCloseTimeAndNeverFromTheFuture) {
    const struct {
        const char* name;
        double closedSecondsAgo;
        double away;
        std::size_t warnings;
    } cases[] = {
        {"two hours ago", 7200.0, 7200.0, 0},
        {"at this very moment", 0.0, 0.0, 0},
        {"ten minutes ahead", -600.0, 0.0, 1},
        {"a year ahead", -365.0 * 86400.0, 0.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRig rig;
        GameStateModel stored = rig.EditorModel();
        stored.TutorialsDone = Obj<std::vector<bool>>::Make(7, false);
        // The sign is flipped here: 7200 seconds ago subtracts two hours, while the case value
        // -600 adds ten minutes and puts the close time in the future.
        stored.CloseDateTime = rig.clock.NowLocal().AddSeconds(-c.closedSecondsAgo);
        ASSERT_TRUE(SaveData::Save(stored, rig.setup.stateId));

        rig.Launch();
        EXPECT_DOUBLE_EQ(rig.state->TimeAway().TotalSeconds(), c.away);
        EXPECT_EQ(LinesWith(rig.log, "later than now"), c.warnings);
        // Resuming reads the record again but measures nothing new.
        rig.runner->Pause(60.0);
        rig.runner->Resume();
        // The pause moves the clock on by a minute, yet the first case must still give 7200, not
        // 60 or 7260. The warning count must not grow either, although the record is read again.
        EXPECT_DOUBLE_EQ(rig.state->TimeAway().TotalSeconds(), c.away);
        EXPECT_EQ(LinesWith(rig.log, "later than now"), c.warnings);
    }
    SceneRig fresh;
    fresh.Launch();
    EXPECT_EQ(fresh.state->TimeAway().TotalSeconds(), 0.0) << "a new game has no time away";
}

TEST(GameStateMap, ShownRoomsAndTheNextLockedOneAreUsable) {
    SceneRig rig;
    rig.setup.rooms = 5;
    rig.setup.unlockedRooms = 2;
    rig.Launch();
    // With two of five rooms unlocked, rooms 0 and 1 are usable and marked. Room 2 is usable too,
    // since it is the next one that can be bought, but it has no mark. Rooms 3 and 4 have neither.
    const bool usable[] = {true, true, true, false, false};
    const bool marked[] = {true, true, false, false, false};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rig.roomButtons[i]->interactable, usable[i]);
        EXPECT_EQ(rig.roomButtons[i]->gameObject().GetChild(0)->activeSelf(), marked[i]);
    }
}

// A tile shows its room's stored price (what the dialog charges) while the room is locked, and
// no price once it is bought.
TEST(GameStateMap, TilesShowTheStoredPriceOnlyWhileTheRoomIsLocked) {
    SceneRig rig;
    rig.setup.rooms = 4;
    // 8 M pays for room 1 at its stored 7 M and leaves 1 M. Charging the scene's 1.5 K instead
    // would leave almost everything, so the balance shows which price was used.
    rig.setup.startingCoins = CurrencyUnit(8.0f, Notations::M);
    GameStateModel stored = rig.EditorModel();
    stored.TutorialsDone = Obj<std::vector<bool>>::Make(7, false);
    *(*stored.RoomStates)[1]->RoomPrice = CurrencyUnit(7.0f, Notations::M);
    ASSERT_TRUE(SaveData::Save(stored, rig.setup.stateId));
    rig.Launch();
    auto shown = [&](std::size_t i) { return rig.priceTexts[i]->gameObject().activeSelf(); };
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(rig.priceTexts[1]->text, "x7M");
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(rig.priceTexts[2]->text, "x1.5K");

    rig.state->SpawnRoom(1);
    // The dialog and the tile show the same amount, but only the tile puts an x in front of it.
    EXPECT_EQ(rig.priceText->text, "7M");
    rig.state->UnlockAnimal();
    EXPECT_EQ(rig.Coins(), CurrencyUnit(1.0f, Notations::M));
    // Buying room 1 hides its price at once, without a relaunch, while the rooms still locked keep
    // theirs.
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_TRUE(shown(3));
}

// Choosing a locked room must leave the current room and the open map as they are; only the dialog
// and the selection change.
TEST(GameStateMap, LockedRoomOpensItsUnlockDialogAndKeepsTheMap) {
    SceneRig rig;
    rig.Launch();
    rig.mapScreen->SetActive(true);
    rig.state->SpawnRoom(1);
    EXPECT_TRUE(rig.unlockDialog->activeSelf());
    EXPECT_EQ(rig.priceText->text, "1.5K");
    EXPECT_EQ(rig.state->selectedIndex, 1);
    EXPECT_TRUE(rig.mapScreen->activeSelf());
    EXPECT_EQ(rig.state->ActiveRoom->name, "Room 0");
}

TEST(GameStateMap, ChoosingTheShownRoomOnlyClosesTheMap) {
    SceneRig rig;
    rig.Launch();
    // The loading screen from the start is still up for the first 59 frames. It has to be gone
    // before the choice, or the check below could not tell whether choosing the room opened it
    // again.
    rig.Frames(61);
    ASSERT_FALSE(rig.loadingScreen->activeSelf());
    // The raw pointer is kept only to compare identity: a room rebuilt under the same name would
    // be a different object.
    engine::GameObject* before = rig.state->ActiveRoom.get();
    rig.mapScreen->SetActive(true);
    rig.state->SpawnRoom(0);
    EXPECT_FALSE(rig.mapScreen->activeSelf());
    EXPECT_FALSE(rig.loadingScreen->activeSelf());
    EXPECT_EQ(rig.state->ActiveRoom.get(), before);
}

TEST(GameStateMap, RoomsOutsideTheListAreIgnored) {
    SceneRig rig;
    rig.Launch();
    // Index 3 is the first one past the default three rooms, so it covers the boundary, and the
    // larger ones lie well beyond it.
    for (const int index : {3, 25, 1000}) {
        rig.state->SpawnRoom(index);
        EXPECT_EQ(rig.state->ActiveRoom->name, "Room 0");
        EXPECT_FALSE(rig.unlockDialog->activeSelf());
    }
    EXPECT_TRUE(rig.log.Contains("SpawnRoom: there is no room 1000"));
    // The selection is written directly, past SpawnRoom's own check, to show that UnlockAnimal
    // also rejects an index outside the list.
    rig.state->selectedIndex = 7;
    rig.state->UnlockAnimal();
    EXPECT_EQ(rig.state->gameStateModel.UnlockedRooms, 1);
}

TEST(GameStateUnlock, ExactPriceLeavesNoCoinsSavesAndShowsTheRoom) {
    SceneRig rig;
    // Exactly the price of room 1, so the comparison must accept equal amounts and not only larger
    // ones.
    rig.setup.startingCoins = CurrencyUnit(1.5f, Notations::K);
    rig.Launch();
    rig.state->SpawnRoom(1);
    rig.state->UnlockAnimal();
    EXPECT_EQ(rig.Coins(), CurrencyUnit::Zero());
    EXPECT_FALSE(rig.unlockDialog->activeSelf());
    EXPECT_EQ(rig.state->ActiveRoom->name, "Room 1");
    EXPECT_EQ(rig.state->gameStateModel.currentRoomNo, 1);
    EXPECT_TRUE(rig.roomButtons[1]->gameObject().GetChild(0)->activeSelf());
    EXPECT_TRUE(rig.roomButtons[2]->interactable);
    // There has been no pause or quit since the purchase, so the file can hold it only if the
    // unlock saved on its own.
    const auto stored = rig.StoredState();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UnlockedRooms, 2);
    EXPECT_TRUE((*stored->RoomStates)[1]->isRoomUnlocked);
    EXPECT_EQ(rig.sound->unlocks, 1);
    EXPECT_EQ(rig.ads->events, std::vector<AnalyticsEvents>{AnalyticsEvents::UnitUnlock});
    EXPECT_EQ(rig.warehouse->checked.back(), "Dog");
    // Two unlocked rooms are fewer than the first achievement step, which comes at six.
    EXPECT_TRUE(rig.achievements->reports.empty());
}

// Buys all 24 locked rooms in order and records the unlocked count at which each achievement is
// reported.
TEST(GameStateUnlock, BuilderAndTycoonFollowTheUnlockedCount) {
    SceneRig rig;
    rig.setup.rooms = 25;
    rig.setup.startingCoins = CurrencyUnit(1.0f, Notations::M);
    rig.Launch();
    std::vector<int> builderAt, tycoonAt;
    for (int room = 1; room < 25; ++room) {
        // Cleared on every round, so the reports read below belong to this purchase alone.
        rig.achievements->reports.clear();
        rig.state->SpawnRoom(room);
        rig.state->UnlockAnimal();
        rig.Frames(1);
        ASSERT_EQ(rig.state->gameStateModel.UnlockedRooms, room + 1);
        for (const auto& [key, count] : rig.achievements->reports) {
            EXPECT_EQ(count, 1);
            if (key == "Builder") builderAt.push_back(room + 1);
            if (key == "Tycoon") tycoonAt.push_back(room + 1);
        }
    }
    // The first room is free and doesn't count towards a step: five purchases give a count of 6,
    // and then every fifth purchase reports Builder again. Tycoon comes at 21, after twenty
    // purchases, in the same round as a Builder report.
    EXPECT_EQ(builderAt, (std::vector<int>{6, 11, 16, 21}));
    EXPECT_EQ(tycoonAt, std::vector<int>{21});
}

TEST(GameStateUnlock, ShortOfCoinsOpensThePopupAndChangesNothing) {
    SceneRig rig;
    // 1.4 K is just short of the 1.5 K price, so the refusal is tested close to the limit.
    rig.setup.startingCoins = CurrencyUnit(1.4f, Notations::K);
    rig.Launch();
    const auto storedBefore = rig.StoredState();
    rig.state->SpawnRoom(1);
    rig.state->UnlockAnimal();
    EXPECT_EQ(rig.dialogs->noCoinsShown, 1);
    EXPECT_EQ(rig.Coins(), CurrencyUnit(1.4f, Notations::K));
    EXPECT_FALSE((*rig.state->gameStateModel.RoomStates)[1]->isRoomUnlocked);
    EXPECT_EQ(rig.state->gameStateModel.UnlockedRooms, 1);
    // The dialog stays open behind the popup, since the refused purchase leaves the selection
    // pending.
    EXPECT_TRUE(rig.unlockDialog->activeSelf());
    EXPECT_EQ(rig.state->ActiveRoom->name, "Room 0");
    EXPECT_EQ(rig.StoredState()->UnlockedRooms, 1);
    EXPECT_TRUE(rig.ads->events.empty());
}

TEST(GameStateRooms, SwitchingDestroysTheOldRoomAndResetsTheContainer) {
    SceneRig rig;
    rig.setup.unlockedRooms = 3;
    rig.setup.containerSize = {1120.0F, 4544.0F};
    rig.Launch();
    // The first room after start keeps whatever size the container has.
    EXPECT_EQ(rig.roomContainer->sizeDelta(), (engine::Vector2{1120.0F, 4544.0F}));
    // This reference turns false once its object is destroyed, which is how the check after the
    // switch sees that the old room is gone.
    engine::Ref<engine::GameObject> old = rig.state->ActiveRoom;
    rig.roomContainer->SetSizeDelta({1120.0F, 4766.0F});
    // The file must not exist yet, so that finding it later shows it was written by the switch or
    // the frame after it.
    ASSERT_FALSE(SaveData::Load<FieldModel>("probe_0"));

    rig.state->SpawnRoom(2);
    EXPECT_FALSE(old);
    // Only the height is reset, from 4766 to 4100; the width of 1120 stays.
    EXPECT_EQ(rig.roomContainer->sizeDelta(), (engine::Vector2{1120.0F, 4100.0F}));
    EXPECT_EQ(rig.state->ActiveRoom->name, "Room 2");
    EXPECT_EQ(rig.state->ActiveRoom->parent(), rig.roomContainer.get());
    ASSERT_TRUE(rig.Unit());
    EXPECT_EQ(rig.Unit()->animalManaging, "Rabbit");
    rig.Frames(1);
    const auto saved = SaveData::Load<FieldModel>("probe_0");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevel, 7);
    // One child after the frame means that the old room did not stay in the container beside the
    // new one.
    EXPECT_EQ(rig.roomContainer->childCount(), 1u);
}

TEST(GameStateRooms, LoadingScreenShowsTheIntroImageOnceThenSeededPicks) {
    SceneRig rig;
    rig.setup.unlockedRooms = 3;
    rig.prefs.SetInt(ConstantsGod::COMING_FROM_INTRO, 1);
    rig.Launch();
    EXPECT_TRUE(rig.loadingScreen->activeSelf());
    EXPECT_EQ(rig.loadingImage->sprite, "after-intro");
    // The intro flag is used up by the first start. The default of -1 would show if the key had
    // been deleted instead of set to 0.
    EXPECT_EQ(rig.prefs.GetInt(ConstantsGod::COMING_FROM_INTRO, -1), 0);
    // These counts pin the duration from both sides: still shown after 59 frames, gone after 61.
    rig.Frames(59);
    EXPECT_TRUE(rig.loadingScreen->activeSelf());
    rig.Frames(2);
    EXPECT_FALSE(rig.loadingScreen->activeSelf());

    // This generator repeats the rig's sequence, so both must draw in step: one Range call per
    // room switch, and none for the intro image. An extra draw anywhere in the controller would
    // shift the picks that follow.
    engine::SeededRandom expected(7);
    // No room follows itself, and the first is not room 0, because choosing the room already shown
    // opens no loading screen and would make no pick.
    for (const int room : {1, 2, 0, 1, 2, 0}) {
        rig.state->SpawnRoom(room);
        const int pick = expected.Range(0, 4);
        EXPECT_EQ(rig.loadingImage->sprite, rig.setup.loadingImgs[static_cast<std::size_t>(pick)]);
        EXPECT_TRUE(rig.loadingImage->enabled());
        rig.Frames(61);
    }
}

TEST(GameStateRooms, NoLoadingImagesShowsNone) {
    SceneRig rig;
    rig.setup.loadingImgs.clear();
    rig.Launch();
    EXPECT_TRUE(rig.loadingScreen->activeSelf());
    // The screen still covers the start when there is no image to pick from; just the image
    // component is switched off.
    EXPECT_FALSE(rig.loadingImage->enabled());
}

TEST(GameStateRooms, NextUnitCurrencyIsTheLastUnlockedPrice) {
    SceneRig rig;
    rig.setup.rooms = 3;
    rig.setup.unlockedRooms = 2;
    rig.Launch();
    EXPECT_EQ(rig.state->GetNextUnitCurrency(), CurrencyUnit(1.5f, Notations::K));
    // Counts of 0 and 9 point outside the three rooms, before the first and past the last. Both
    // must give the fallback of 1 K instead of indexing the list.
    rig.state->gameStateModel.UnlockedRooms = 0;
    EXPECT_EQ(rig.state->GetNextUnitCurrency(), CurrencyUnit(1.0f, Notations::K));
    rig.state->gameStateModel.UnlockedRooms = 9;
    EXPECT_EQ(rig.state->GetNextUnitCurrency(), CurrencyUnit(1.0f, Notations::K));
}

TEST(GameStatePersistence, PauseSavesWithTheCloseTimeAndResumeReloads) {
    SceneRig rig;
    rig.Launch();
    rig.Frames(30);
    rig.runner->Pause(3600.0);
    // The pause advances the clock by an hour after the save, so the expected close time is an
    // hour before the present one.
    const engine::DateTime pausedAt = rig.clock.NowLocal().AddSeconds(-3600.0);
    const auto stored = rig.StoredState();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CloseDateTime, pausedAt);

    // The file is changed while the game is paused and the live model is left alone, so the flag
    // can appear after the resume only through a reload.
    GameStateModel changed = *stored;
    (*changed.TutorialsDone)[5] = true;
    ASSERT_TRUE(SaveData::Save(changed, rig.setup.stateId));
    rig.runner->Resume();
    EXPECT_TRUE(Flags(rig.state->gameStateModel)[5]);
}

TEST(GameStateEarnings, DictionaryIsSavedUnderItsOwnKeyAndLoadedAtStart) {
    SceneRig rig;
    rig.Launch();
    rig.state->UpdateEarningDictionary("Cat", CurrencyUnit(12.5f, Notations::K));
    rig.state->UpdateEarningDictionary("Dog", CurrencyUnit(3.0f, Notations::s));
    // A second value for the same unit replaces the first: 13 K is expected at the end, not the
    // sum of 25.5 K.
    rig.state->UpdateEarningDictionary("Cat", CurrencyUnit(13.0f, Notations::K));
    // An infinite earning is refused on entry, which is why the stored dictionary has two units
    // and not three.
    rig.state->UpdateEarningDictionary("Fox", CurrencyUnit(std::numeric_limits<float>::infinity(), Notations::s));
    rig.Quit();

    const auto stored = SaveData::Load<OfflineEarningModel>("OfflineEarning");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 2u);
    EXPECT_FALSE(stored->ContainsKey("Fox"));

    rig.Launch();
    // Find gives a pointer to the holder of the value, hence the double dereference below once the
    // pointer has been checked.
    const Obj<CurrencyUnit>* cat = rig.state->PerSecEarning.Find("Cat");
    ASSERT_TRUE(cat);
    EXPECT_EQ(**cat, CurrencyUnit(13.0f, Notations::K));
    EXPECT_TRUE(rig.state->PerSecEarning.ContainsKey("Dog"));
}

// An unusable earning is mended on its own (none, negative or no finite number: zero), with one
// log line, and the other units keep theirs; earnings past fQ are kept. The developer override
// skips the file.
TEST(GameStateEarnings, StoredDictionaryIsMendedEntryByEntryOrSkipped) {
    // Each row replaces just the Dog entry. entries counts Cat as well, so two means nothing was
    // dropped and zero means the file was skipped.
    struct Case {
        const char* name;
        Obj<CurrencyUnit> dog;
        bool developerOverride;
        std::size_t entries;
        CurrencyUnit dogAfter;
        std::size_t mends;
    };
    const Case cases[] = {
        {"negative earning", Obj<CurrencyUnit>::Make(-1.0f, Notations::s), false, 2, CurrencyUnit::Zero(), 1},
        {"not a number", Obj<CurrencyUnit>::Make(std::numeric_limits<float>::quiet_NaN(), Notations::s), false, 2,
         CurrencyUnit::Zero(), 1},
        {"no earning", nullptr, false, 2, CurrencyUnit::Zero(), 1},
        {"notation past fQ", Obj<CurrencyUnit>::Make(1.0f, static_cast<Notations>(50)), false, 2,
         CurrencyUnit(1.0f, static_cast<Notations>(50)), 0},
        {"developer override", Obj<CurrencyUnit>::Make(1.0f, Notations::K), true, 0, CurrencyUnit::Zero(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRig rig;
        OfflineEarningModel d;
        // Cat is sound in every case and acts as the control: mending Dog must leave its 2 K
        // unchanged.
        d.Set("Cat", Obj<CurrencyUnit>::Make(CurrencyUnit(2.0f, Notations::K)));
        d.Set("Dog", c.dog);
        ASSERT_TRUE(SaveData::Save(d, "OfflineEarning"));
        if (c.developerOverride) rig.prefs.SetInt("Override", 1);
        rig.Launch();
        EXPECT_EQ(rig.state->PerSecEarning.size(), c.entries);
        EXPECT_EQ(rig.LogLines("Load mended: OfflineEarning: "), c.mends);
        // With the override there are no entries to look up, so the checks on the two units don't
        // apply.
        if (c.entries == 0) continue;
        const Obj<CurrencyUnit>* cat = rig.state->PerSecEarning.Find("Cat");
        const Obj<CurrencyUnit>* dog = rig.state->PerSecEarning.Find("Dog");
        ASSERT_TRUE(cat && *cat && dog && *dog);
        EXPECT_EQ(**cat, CurrencyUnit(2.0f, Notations::K));
        EXPECT_EQ(**dog, c.dogAfter);
    }
}

}  // namespace
}  // namespace brindlewick::scene_test
