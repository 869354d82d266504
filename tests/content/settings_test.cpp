// The settings panel in the real game scene: the sound switches across a restart, the music
// following the map, quitting from the panel, and the reset of all data, whole or not at all
// even when it is cut short.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/state/game_state_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::CurrencyManager;
using brindlewick::CurrencyUnit;
using brindlewick::GameStateController;
using brindlewick::Notations;
using brindlewick::SaveData;
using brindlewick::SoundManager;

constexpr const char* kPanel = "Canvas/SettingsPanel";
constexpr const char* kCard = "Canvas/SettingsPanel/Card/";
constexpr const char* kSettingsButton = "Canvas/TopBar/SettingsButton";

// One session serves a whole test, and its prefs and save folder outlast a Launch. Quit followed
// by Launch therefore acts as a restart on the same stored data.
class SettingsTest : public ::testing::Test {
protected:
    void Launch() {
        session_.Launch();
        session_.runner().RunFrames(2);
    }
    void OpenPanel() {
        ASSERT_TRUE(session_.Tap(kSettingsButton));
        ASSERT_TRUE(session_.Shown(kPanel));
    }
    bool Tap(const std::string& inCard) { return session_.Tap(kCard + inCard); }
    bool Shown(const std::string& inCard) { return session_.Shown(kCard + inCard); }
    // The source is looked up anew on each call, because a restart or a reset builds a new scene:
    // take it again after either. The name has to be a child of Systems/Sound with an AudioSource.
    engine::AudioSource& Channel(const char* name) {
        return *session_.Find(std::string("Systems/Sound/") + name)->GetComponent<engine::AudioSource>();
    }
    // Notation counts the thousands, so a value of 2 with notation 1 gives 2 x 1000 = 2000.
    static double StartingCoins() {
        const auto& a = bwtest::RealContent().startingWallet.CurrentAmount;
        return a.value * std::pow(1000.0, a.notation);
    }
    // Uses the same scale as StartingCoins, so the two can be compared even when the wallet holds
    // its amount in another notation.
    static double Coins() {
        const CurrencyUnit& c = *CurrencyManager::Instance->currencyModel.CurrentAmount;
        return c.Value * std::pow(1000.0, static_cast<int>(c.Notation));
    }
    // An old game worth telling apart from a new one: coins, a second room, stored choices.
    void PlayAnOldGame() {
        Launch();
        const auto& dog = bwtest::RealContent().rooms[1].RoomPrice;
        *CurrencyManager::Instance->currencyModel.CurrentAmount = CurrencyUnit(dog.value, static_cast<Notations>(dog.notation));
        ASSERT_TRUE(session_.Tap("Canvas/BottomBar/Buttons/MapButton"));
        ASSERT_TRUE(session_.Tap("Canvas/MapScreen/Panel/View/Map/Area_Pet Corner/Room_Dog"));
        ASSERT_TRUE(session_.Tap("Canvas/UnlockAnimalDialog/Card/Unlock"));
        session_.runner().RunSeconds(2.0);
        ASSERT_EQ(GameStateController::instance->gameStateModel.UnlockedRooms, 2);
        CurrencyManager::Instance->AddCurrency(CurrencyUnit(40.0F, Notations::K));
        // A switch, not a setter: the sound is on in a new game, so one call leaves it off. A
        // second call would undo the difference that the reset tests look for.
        SoundManager::Instance->SoundBtn();
        session_.prefs.SetInt("rateus", 1);
        session_.prefs.SetInt("INTRO SHOWN", 1);
    }
    // Looks for the traces PlayAnOldGame leaves: the second room, the extra coins, the two stored
    // keys and the sound turned off. A scene has to be running, since the controllers are read
    // through their instances.
    void ExpectANewGame() {
        EXPECT_EQ(GameStateController::instance->gameStateModel.UnlockedRooms, 1);
        EXPECT_EQ(GameStateController::instance->gameStateModel.currentRoomNo, 0);
        EXPECT_DOUBLE_EQ(Coins(), StartingCoins());
        EXPECT_FALSE(session_.prefs.HasKey("rateus"));
        EXPECT_FALSE(session_.prefs.HasKey("INTRO SHOWN"));
        // The default of -1 tells a missing key from a stored 0, so this also proves that the new
        // game has written its own value.
        EXPECT_EQ(session_.prefs.GetInt("SOUND VOLUME", -1), 1);
        EXPECT_TRUE(SoundManager::Instance->sound);
        EXPECT_FALSE(SaveData::isReseting);
    }

    bwtest::GameSession session_;
};

TEST_F(SettingsTest, TheSwitchesShowTheirStateAndSurviveARestart) {
    Launch();
    OpenPanel();
    EXPECT_TRUE(Shown("MusicOn"));
    EXPECT_FALSE(Shown("MusicOff"));
    EXPECT_EQ(session_.prefs.GetInt("SOUND VOLUME", -1), 1);
    // The name tapped is that of the state now shown: MusicOn is tapped to turn the music off, and
    // MusicOff then stands in its place.
    ASSERT_TRUE(Tap("MusicOn"));
    ASSERT_TRUE(Tap("EffectsOn"));
    EXPECT_TRUE(Shown("MusicOff"));
    EXPECT_TRUE(Shown("EffectsOff"));
    EXPECT_EQ(Channel("GameplayMusic").volume(), 0.0F);
    EXPECT_EQ(Channel("Effect2").volume(), 0.0F);

    session_.runner().Quit();
    Launch();
    OpenPanel();
    EXPECT_TRUE(Shown("MusicOff"));
    EXPECT_TRUE(Shown("EffectsOff"));
    // The map's channel was not looked at before the restart; it is silent as well because the
    // stored choice covers both music channels.
    EXPECT_EQ(Channel("MapMusic").volume(), 0.0F);
    ASSERT_TRUE(Tap("MusicOff"));
    EXPECT_TRUE(Shown("MusicOn"));
    EXPECT_GT(Channel("GameplayMusic").volume(), 0.0F);
    EXPECT_EQ(session_.prefs.GetInt("SOUND VOLUME", -1), 1);
    EXPECT_EQ(session_.prefs.GetInt("SFX VOLUME", -1), 0);
}

TEST_F(SettingsTest, TheGameplayMusicPlaysAndTheMapHasItsOwn) {
    Launch();
    EXPECT_TRUE(Channel("GameplayMusic").isPlaying());
    EXPECT_FALSE(Channel("MapMusic").isPlaying());
    ASSERT_TRUE(session_.Tap("Canvas/BottomBar/Buttons/MapButton"));
    // Read straight after the tap, with no frame in between: the change of music happens in the
    // tap itself.
    EXPECT_FALSE(Channel("GameplayMusic").isPlaying());
    EXPECT_TRUE(Channel("MapMusic").isPlaying());
    EXPECT_EQ(Channel("MapMusic").clip, "map_music");
    session_.runner().RunFrames(1);
    ASSERT_TRUE(session_.Tap("Canvas/MapScreen/Panel/Close"));
    EXPECT_TRUE(Channel("GameplayMusic").isPlaying());
    EXPECT_FALSE(Channel("MapMusic").isPlaying());
    session_.runner().RunFrames(1);
    const std::vector<std::string>& started = session_.audio.Started();
    EXPECT_EQ(std::count(started.begin(), started.end(), "gameplay_music"), 2) << "from the start, and again after the map";
    EXPECT_EQ(std::count(started.begin(), started.end(), "map_music"), 1);
    // The panel's own popup sound went through the effect pool.
    OpenPanel();
    session_.runner().RunFrames(1);
    EXPECT_EQ(session_.audio.Started().back(), "popup");
}

TEST_F(SettingsTest, WithoutAStorePageTheQuitButtonTakesTheRateUsPlace) {
    Launch();
    OpenPanel();
    EXPECT_FALSE(Shown("RateUs"));
    EXPECT_EQ(session_.Find(std::string(kCard) + "Quit")->localPosition().y,
              session_.Find(std::string(kCard) + "RateUs")->localPosition().y);
    // Ten trips to the map and back must not bring up the rate dialog either.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(session_.Tap("Canvas/BottomBar/Buttons/MapButton"));
        ASSERT_TRUE(session_.Tap("Canvas/MapScreen/Panel/Close"));
    }
    EXPECT_FALSE(session_.Shown("Canvas/RateusDialog"));
}

TEST_F(SettingsTest, QuitFromThePanelKeepsEverythingForTheNextStart) {
    Launch();
    CurrencyManager::Instance->AddCurrency(CurrencyUnit(12.0F, Notations::K));
    SoundManager::Instance->SfxBtn();
    OpenPanel();
    ASSERT_TRUE(Tap("Quit"));
    // The button merely asks for the end; the loop is still alive here, so the event can be
    // counted before Quit closes the session.
    ASSERT_TRUE(session_.runner().QuitRequested());
    EXPECT_EQ(session_.analytics.Count("QuitGame"), 1);
    session_.runner().Quit();  // what a back end does once asked
    Launch();
    EXPECT_DOUBLE_EQ(Coins(), StartingCoins() + 12000.0);
    EXPECT_FALSE(SoundManager::Instance->sfx);
}

TEST_F(SettingsTest, ResetNeedsTheToggleAndStartsANewGameWithNothingOldLeft) {
    PlayAnOldGame();
    OpenPanel();
    EXPECT_FALSE(Tap("Reset/Yes")) << "not usable before the toggle";
    session_.Find(std::string(kCard) + "Reset/Toggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    ASSERT_TRUE(Tap("Reset/Yes"));
    // The reset carries on in the same session without a Launch, and gets three frames to put the
    // new scene in place.
    session_.runner().RunFrames(3);
    EXPECT_EQ(session_.analytics.Count("ResetGame"), 1);
    ExpectANewGame();
    EXPECT_FALSE(session_.Shown(kPanel));
    EXPECT_FALSE(std::filesystem::exists(session_.root() / "reset-pending"));

    // The old scene's removal wrote nothing back: a restart is still the new game.
    session_.runner().RunSeconds(5.0);
    session_.runner().Quit();
    Launch();
    ExpectANewGame();
    // Saving is on again: what the new game does is kept.
    CurrencyManager::Instance->AddCurrency(CurrencyUnit(3.0F, Notations::s));
    session_.runner().Quit();
    Launch();
    EXPECT_DOUBLE_EQ(Coins(), StartingCoins() + 3.0);
}

// A kill during the clear, after each of its steps in turn: the next start finds the old game
// untouched or a new one, never some of each.
TEST_F(SettingsTest, AResetCutShortLeavesTheOldGameOrANewOne) {
    PlayAnOldGame();
    session_.runner().Quit();
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(session_.data().Saves())) files += e.is_regular_file();
    ASSERT_GT(files, 3u);
    const std::filesystem::path kept = session_.root() / "kept";
    // The copy has to lie outside the save folder, which each round deletes and refills from it.
    std::filesystem::copy(session_.data().Saves(), kept);
    // Held by value, since DeleteAll empties the store before these are written back.
    const auto storedPrefs = session_.prefs.Values();

    // Starts at 0, a kill before the first step, and goes three past the number of files: with 5
    // files it runs from 0 to 8, nine rounds.
    for (std::size_t steps = 0; steps <= files + 3; ++steps) {
        SCOPED_TRACE(steps);
        // Emptied first, because copy reports an error for a file that already exists.
        std::filesystem::remove_all(session_.data().Saves());
        std::filesystem::copy(kept, session_.data().Saves());
        session_.prefs.DeleteAll();
        for (const auto& [k, v] : storedPrefs) session_.prefs.SetInt(k, v);
        session_.Launch();
        // The reset begins and is killed: the scene's removal saves write nothing (as in a
        // reset), and the next process starts with saving on.
        SaveData::isReseting = true;
        // Clears as far as the given number of steps and stops there, like a process killed at
        // that point.
        SaveData::ClearAllDataInterrupted(steps);
        session_.End();
        // The flag is static and outlives End within this one test process, so it is put back by
        // hand.
        SaveData::isReseting = false;
        // Has to run before Launch, so that the scene loads its records from a finished clear and
        // not from a half-emptied folder.
        session_.WithServices([] { SaveData::FinishInterruptedReset(); });  // as the start-up does
        Launch();
        // With no step done nothing had changed, so the old game must be whole: two rooms, the
        // stored key and the sound still off. From one step on the reset counts as begun and has
        // to be finished.
        if (steps == 0) {
            EXPECT_EQ(GameStateController::instance->gameStateModel.UnlockedRooms, 2);
            EXPECT_EQ(session_.prefs.GetInt("rateus", 0), 1);
            EXPECT_FALSE(SoundManager::Instance->sound);
        } else {
            ExpectANewGame();
        }
        EXPECT_FALSE(std::filesystem::exists(session_.root() / "reset-pending"));
    }
}

}  // namespace
