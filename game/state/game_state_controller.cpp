/*
 * Keeps the room progress of the running game, turning a saved record into a usable state and
 * writing it back. Awake claims the shared instance and notes the start time; Start then loads and
 * mends the record, measures the absence, prepares the map, reads the earnings and spawns a room.
 * Map presses go through SpawnRoom, which shows an open room or remembers a locked one in
 * selectedIndex for UnlockAnimal to sell. They share gameStateModel: until the first load it holds
 * the scene's rooms, which fill in for whatever the record lacks.
 */
#include "game/state/game_state_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform/clock.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/constants_god.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace brindlewick {
namespace {

// Without a clock service this yields a default DateTime, so callers always get a value to store
// or subtract.
DateTime NowLocal() {
    const engine::WallClock* clock = engine::services().clock;
    return clock ? clock->NowLocal() : DateTime();
}

// Null, NaN, an infinity and an unnamed notation all fail here. A negative value passes, so
// callers that forbid one test the sign themselves.
bool IsUsableAmount(const CurrencyUnit* c) {
    return c && std::isfinite(c->Value) && IsNamedNotation(c->Notation);
}

// A copy of the scene's room; past the scene's rooms, a locked room priced at nothing, so every
// room the game reads has a price.
Obj<RoomState> CopyOf(const Obj<RoomState>& r) {
    auto copy = Obj<RoomState>::Make();
    if (r) copy->isRoomUnlocked = r->isRoomUnlocked;
    copy->RoomPrice = Obj<CurrencyUnit>::Make(r && r->RoomPrice ? *r->RoomPrice : CurrencyUnit::Zero());
    return copy;
}

// Null stands for a negative index, one past the end, a missing list or an empty entry, so one
// null test covers them all. The room comes back writable even from a const model, and callers use
// that to unlock it.
RoomState* RoomAt(const GameStateModel& m, int index) {
    if (!m.RoomStates || index < 0 || static_cast<std::size_t>(index) >= m.RoomStates->size()) return nullptr;
    return (*m.RoomStates)[static_cast<std::size_t>(index)].get();
}

}  // namespace

void GameStateController::Awake() {
    // A second controller in the scene stops here and Start turns it away too, so it neither loads
    // nor saves over the first one's record.
    if (!instance.Register(*this, engine::SharedPolicy::FirstWins)) return;
    // Taken before Start can load anything, because MeasureTimeAway subtracts the saved close time
    // from it.
    GameStartDateTime = NowLocal();
    if (!gameStateModel.RoomStates) gameStateModel.RoomStates = Obj<NetList<Obj<RoomState>>>::Make();
}

// A room needs both a state and a template: with 25 states and 20 templates, index 22 is refused,
// since there would be nothing to instantiate.
bool GameStateController::IsRoomIndex(int index) const {
    return RoomAt(gameStateModel, index) != nullptr && static_cast<std::size_t>(index) < rooms.size();
}

// Works on the loaded copy and reads its fallbacks from gameStateModel, so it must run before the
// copy is moved over that member. At Start the fallbacks are the scene's rooms; on a resume they
// are the rooms in memory.
void GameStateController::MendLoadedState(GameStateModel& m) const {
    const auto& editor = gameStateModel.RoomStates;
    auto editorRoom = [&editor](std::size_t i) {
        return editor && i < editor->size() ? (*editor)[i] : Obj<RoomState>();
    };
    if (!m.RoomStates) {
        LogMendedValue(id, "RoomStates is missing; the scene's rooms are used");
        m.RoomStates = Obj<NetList<Obj<RoomState>>>::Make();
    }
    auto& states = *m.RoomStates;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string where = "RoomStates[" + std::to_string(i) + "]";
        if (!states[i]) {
            LogMendedValue(id, where + " is missing; the scene's room is used");
            // The room is copied, not shared, so a later unlock in the loaded state cannot change
            // the list it came from.
            states[i] = CopyOf(editorRoom(i));
            continue;
        }
        // The price a room has in the scene stands in for one that cannot be used.
        const Obj<RoomState> scene = editorRoom(i);
        const CurrencyUnit scenePrice = scene && scene->RoomPrice ? *scene->RoomPrice : CurrencyUnit::Zero();
        MendLoadedAmount(states[i]->RoomPrice, scenePrice, id, where + ".RoomPrice");
    }
    // Rooms added to the game after the file was written start as the scene has them.
    for (std::size_t i = states.size(); editor && i < editor->size(); ++i) states.Add(CopyOf((*editor)[i]));

    // Counted after the missing rooms were appended. With 20 saved rooms and 25 in the scene,
    // indexes 20 to 24 were just added and a saved currentRoomNo of 22 is valid.
    const int count = static_cast<int>(states.size());
    if (m.currentRoomNo < 0 || m.currentRoomNo >= count) {
        LogMendedValue(id, "currentRoomNo " + std::to_string(m.currentRoomNo) + " is no room; room 0 is shown");
        m.currentRoomNo = 0;
    }
    // At least one room counts as unlocked and at most as many as exist: with 25 rooms, a saved 0
    // becomes 1 and 30 becomes 25. The inner max keeps the upper bound from falling below the
    // lower one when the list is empty, which std::clamp requires.
    const int unlocked = std::clamp(m.UnlockedRooms, 1, std::max(count, 1));
    if (unlocked != m.UnlockedRooms) {
        LogMendedValue(id, "UnlockedRooms " + std::to_string(m.UnlockedRooms) + " is taken as " +
                               std::to_string(unlocked));
        m.UnlockedRooms = unlocked;
    }
    if (!m.TutorialsDone || m.TutorialsDone->size() < kTutorialSteps) {
        LogMendedValue(id, "TutorialsDone has fewer than " + std::to_string(kTutorialSteps) +
                               " flags; the missing ones are false");
        if (!m.TutorialsDone) m.TutorialsDone = Obj<std::vector<bool>>::Make();
        // Flags already saved keep their place and value; three saved flags get four false ones
        // behind them. A longer list is left as it is.
        m.TutorialsDone->resize(kTutorialSteps, false);
    }
}

// Expects a list already completed by MendLoadedState. The search runs from the last room down to
// room 1, so with rooms 0 to 2 open and a locked room 4 saved, room 2 is chosen. Room 0 is the
// answer when no other is open.
void GameStateController::MendShownRoom(GameStateModel& m) const {
    const RoomState* shown = RoomAt(m, m.currentRoomNo);
    if (shown && shown->isRoomUnlocked) return;
    int room = 0;
    for (int i = m.RoomStates ? static_cast<int>(m.RoomStates->size()) - 1 : 0; i > 0; --i) {
        if (const RoomState* r = RoomAt(m, i); r && r->isRoomUnlocked) {
            room = i;
            break;
        }
    }
    engine::log().Warning(id + ": the saved room " + std::to_string(m.currentRoomNo) + " is locked; room " +
                          std::to_string(room) + " is shown instead");
    m.currentRoomNo = room;
    // Every game has its first room open; a file that says otherwise would show nothing at all.
    if (RoomState* first = RoomAt(m, 0); first && room == 0) first->isRoomUnlocked = true;
}

// An empty result means there is no record to use, and the caller decides what to do then. Nothing
// is assigned to gameStateModel here.
std::optional<GameStateModel> GameStateController::LoadDataParams() {
    std::optional<GameStateModel> loaded = LoadRecord<GameStateModel>(id, IsLoadSkipped(ResetData));
    if (loaded) {
        MendLoadedState(*loaded);
        MendShownRoom(*loaded);
    }
    return loaded;
}

// The result is never negative, so the offline earnings can compare and multiply it without a sign
// test.
engine::TimeSpan GameStateController::MeasureTimeAway(const DateTime& closed) const {
    const engine::TimeSpan away = GameStartDateTime - closed;
    if (away >= engine::TimeSpan()) return away;
    // The clock went backwards, or a fake clock wrote the file: nothing was earned meanwhile.
    engine::log().Warning(id + ": the saved close time " + closed.ToString() + " is later than now (" +
                          GameStartDateTime.ToString() + "); no time away is counted");
    return engine::TimeSpan();
}

void GameStateController::SaveDataParams() {
    if (id.empty()) return;
    // Each save moves the close time forward. Start therefore keeps the absence in timeAway_,
    // where later saves cannot shorten it.
    gameStateModel.CloseDateTime = NowLocal();
    SaveRecord(gameStateModel, id);
}

void GameStateController::Start() {
    if (instance.get() != this) return;
    if (std::optional<GameStateModel> loaded = LoadDataParams()) {
        gameStateModel = std::move(*loaded);
        timeAway_ = MeasureTimeAway(gameStateModel.CloseDateTime);
    } else {
        // A new game keeps the scene's room list and resets only the progress fields. It is saved
        // at once, so the next start finds a record; timeAway_ stays zero.
        gameStateModel.currentRoomNo = 0;
        gameStateModel.isTutorialCompleted = false;
        gameStateModel.TutorialsDone = Obj<std::vector<bool>>::Make(kTutorialSteps, false);
        SaveDataParams();
    }
    if (TutorialController* popups = TutorialController::Instance.get()) {
        // Decided after the load, because isTutorialCompleted comes from the record. The shared
        // instance is cleared along with the object so that other code does not reach a destroyed
        // one.
        if (gameStateModel.isTutorialCompleted || UIHandler::DeveloperOverride) {
            Destroy(&popups->gameObject());
            TutorialController::Instance.Clear();
        }
    }
    UpdateMapUI();
    // Has to come before the popup's delayed call, which computes the offer from PerSecEarning.
    LoadEarningDictionary();
    Invoke("ShowOfflineEarningPop", 0.5, [this] { ShowOfflineEarningPop(); });
    const MainTutorialManager* tutorial = MainTutorialManager::Instance.get();
    SpawnRoom(tutorial && tutorial->showingTutorial ? -1 : gameStateModel.currentRoomNo);
}

// Depending on the index and the room's lock this builds the tutorial room, opens the unlock
// dialog or replaces the active room. An unknown index is logged and changes nothing.
void GameStateController::SpawnRoom(int index) {
    if (index < 0) {
        if (!tutorialRoom.build) {
            engine::log().Warning("SpawnRoom: there is no tutorial room");
            return;
        }
        ActiveRoom = Instantiate(tutorialRoom, RoomContainer.get());
        // Room 0 is recorded, but isStarted stays false, so a later SpawnRoom(0) still replaces
        // the tutorial room with the real one.
        gameStateModel.currentRoomNo = 0;
        return;
    }
    if (!IsRoomIndex(index)) {
        engine::log().Warning("SpawnRoom: there is no room " + std::to_string(index));
        return;
    }
    RoomState& room = *RoomAt(gameStateModel, index);
    if (!room.isRoomUnlocked) {
        // UnlockAnimal buys whatever index is stored here, so it is set before the dialog can be
        // used.
        selectedIndex = index;
        if (UnlockAnimalPriceText) {
            CurrencyUnit price = room.RoomPrice ? *room.RoomPrice : CurrencyUnit::Zero();
            UnlockAnimalPriceText->text = price.ToDisplayString();
        }
        if (UnlockAnimalDialog) UnlockAnimalDialog->SetActive(true);
        return;
    }
    // Closed before the test for the same room, so choosing the room already shown simply leads
    // back to it.
    if (MapScreen) MapScreen->SetActive(false);
    // At the first spawn currentRoomNo already equals the index, because it came from the record.
    // Without isStarted that call would return and no room would be built.
    if (isStarted && index == gameStateModel.currentRoomNo) return;
    isStarted = true;
    if (ActiveRoom) {
        Destroy(ActiveRoom.get());
        // Extra field rows have grown it; the next room starts from the scene's size.
        if (RoomContainer) RoomContainer->SetSizeDelta(kRoomContainerSize);
    }
    ActiveRoom = Instantiate(rooms[static_cast<std::size_t>(index)], RoomContainer.get());
    gameStateModel.currentRoomNo = index;
    StartCoroutine(LoadingRoutine());
    if (WarehouseManager* warehouse = WarehouseManager::Instance.get()) {
        const auto& animals = warehouse->animalsInGame;
        // The warehouse's animal list is matched to rooms by index and may be shorter than the
        // room list.
        if (static_cast<std::size_t>(index) < animals.size()) {
            warehouse->CheckCountIndicator(animals[static_cast<std::size_t>(index)].animalName.str());
        }
    }
}

engine::Routine GameStateController::LoadingRoutine() {
    engine::GameObject* holder = Loadingscreen ? Loadingscreen->GetChild(0) : nullptr;
    engine::Image* image = holder ? holder->GetComponent<engine::Image>() : nullptr;
    engine::Preferences* prefs = engine::services().prefs;
    std::optional<std::size_t> pick;
    if (prefs && prefs->GetInt(ConstantsGod::COMING_FROM_INTRO, 0) == 1) {
        // The flag is cleared on reading, so the first picture follows the intro once and later
        // switches draw at random.
        prefs->SetInt(ConstantsGod::COMING_FROM_INTRO, 0);
        if (!loadingImgs.empty()) pick = 0;
    } else if (!loadingImgs.empty()) {
        engine::Random* random = engine::services().random;
        const int n = static_cast<int>(loadingImgs.size());
        // The clamp keeps the index inside the list whatever the random service returns; without
        // the service the first picture is used.
        pick = static_cast<std::size_t>(random ? std::clamp(random->Range(0, n), 0, n - 1) : 0);
    }
    if (image) {
        // With no pictures to pick from, the image is switched off instead of keeping an old
        // sprite.
        image->SetEnabled(pick.has_value());
        if (pick) image->sprite = loadingImgs[*pick];
    }
    if (Loadingscreen) Loadingscreen->SetActive(true);
    co_await engine::WaitForSeconds(1.0);  // game time: half as long in real time while the bell rings
    if (Loadingscreen) Loadingscreen->SetActive(false);
}

// Sells the room in selectedIndex. An index of -1 or a room already open ends the call, so a
// second press on the dialog cannot charge twice.
void GameStateController::UnlockAnimal() {
    RoomState* room = RoomAt(gameStateModel, selectedIndex);
    if (!room || room->isRoomUnlocked) return;
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) {
        engine::log().Warning("UnlockAnimal: no wallet to pay with");
        return;
    }
    const CurrencyUnit price = room->RoomPrice ? *room->RoomPrice : CurrencyUnit::Zero();
    if (wallet->CompareCurrency(CurrencyUnit(price)) == CurrencyCompare::less) {
        if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->ShowNoCoinsPopup();
        return;
    }
    // Payment comes before any change of state: if the wallet refuses, the room stays locked and
    // the dialog stays open.
    if (!wallet->SubtractCurrency(price)) return;
    if (UnlockAnimalDialog) UnlockAnimalDialog->SetActive(false);
    // Must be set before SpawnRoom runs, which would otherwise find the room locked and open the
    // dialog again. The save in between records the purchase before the room is built.
    room->isRoomUnlocked = true;
    gameStateModel.UnlockedRooms += 1;
    SaveDataParams();
    SpawnRoom(selectedIndex);
    UpdateMapUI();
    if (AchievementsManager* achievements = AchievementsManager::Instance.get()) {
        // The count includes the first room, so Builder advances at 6, 11, 16 and 21 unlocked
        // rooms, that is after every fifth purchase. Tycoon advances at 21, the twentieth
        // purchase.
        if ((gameStateModel.UnlockedRooms - 1) % 5 == 0) achievements->UpdateAchievementsProgress("Builder", 1);
        if (gameStateModel.UnlockedRooms == 21) achievements->UpdateAchievementsProgress("Tycoon", 1);
    }
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayUnlockSound();
    LogEvent(AnalyticsEvents::UnitUnlock);
}

// Buttons follow the UnlockedRooms count while price labels follow each room's own flag. With
// three rooms unlocked, buttons 0 to 2 get their markers and button 3 becomes pressable without
// one. Buttons are only ever switched on here.
void GameStateController::UpdateMapUI() {
    const std::size_t unlocked = static_cast<std::size_t>(std::max(gameStateModel.UnlockedRooms, 0));
    for (std::size_t i = 0; i < unlocked && i < RoomButtons.size(); ++i) {
        engine::Button* button = RoomButtons[i].get();
        if (!button) continue;
        button->interactable = true;
        if (engine::GameObject* marker = button->gameObject().GetChild(0)) marker->SetActive(true);
    }
    // The next locked room's button opens its unlock dialog.
    if (unlocked < RoomButtons.size() && RoomButtons[unlocked]) RoomButtons[unlocked]->interactable = true;
    // The stored price is the one the dialog charges; a bought room has none to show.
    for (std::size_t i = 0; i < RoomPriceTexts.size(); ++i) {
        engine::Text* label = RoomPriceTexts[i].get();
        if (!label) continue;
        const RoomState* room = RoomAt(gameStateModel, static_cast<int>(i));
        const bool locked = room && !room->isRoomUnlocked;
        label->gameObject().SetActive(locked);
        if (locked) {
            CurrencyUnit price = room->RoomPrice ? *room->RoomPrice : CurrencyUnit::Zero();
            label->text = "x" + price.ToDisplayString();
        }
    }
}

CurrencyUnit GameStateController::GetNextUnitCurrency() const {
    // UnlockedRooms is a count, so the last unlocked room sits one below it: a count of 3 reads
    // room 2.
    const RoomState* room = RoomAt(gameStateModel, gameStateModel.UnlockedRooms - 1);
    if (!room || !room->RoomPrice) return CurrencyUnit(1.0f, Notations::K);
    return *room->RoomPrice;
}

void GameStateController::OnApplicationPause(bool paused) {
    if (paused) {
        SaveDataParams();
        return;
    }
    // If nothing can be loaded, the state in memory stays. The absence is not measured again on a
    // resume, so timeAway_ keeps the value from Start.
    if (std::optional<GameStateModel> loaded = LoadDataParams()) gameStateModel = std::move(*loaded);
    LoadEarningDictionary();
}

void GameStateController::OnApplicationQuit() {
    // Paid before the save, while the delayed credit can still be carried out.
    CreditPendingOfflineEarning();
    SaveDataParams();
}

void GameStateController::LoadEarningDictionary() {
    if (IsLoadSkipped(ResetData)) return;
    std::optional<OfflineEarningModel> loaded = SaveData::Load<OfflineEarningModel>(kOfflineEarningKey);
    if (!loaded) return;
    // An unusable earning counts as none until its unit reports again; the others are kept.
    for (const auto* entry : loaded->Entries()) {
        const std::string& key = entry->key.str();
        // The key comes from the dictionary itself, so Find has an entry to return. The amount is
        // mended in place, and a negative rate is not accepted.
        MendLoadedAmount(*loaded->Find(key), CurrencyUnit::Zero(), kOfflineEarningKey, "\"" + key + "\"",
                         AmountSign::NotNegative);
    }
    // Replaced only after each entry was checked; an earlier return leaves the current dictionary
    // untouched.
    PerSecEarning = std::move(*loaded);
}

void GameStateController::UpdateEarningDictionary(const std::string& AnimalName, const CurrencyUnit& currency) {
    // Refused before it is stored, so a bad report leaves the unit's last good rate in place.
    if (!IsUsableAmount(&currency) || currency.Value < 0.0f) {
        engine::log().Warning("UpdateEarningDictionary refused an earning for " + AnimalName);
        return;
    }
    // The managers report at every draw from the stock; an unchanged rate is written already.
    if (const Obj<CurrencyUnit>* known = PerSecEarning.Find(AnimalName); known && known->get() && **known == currency) {
        return;
    }
    PerSecEarning.Set(NetString(AnimalName), Obj<CurrencyUnit>::Make(currency));
    SaveData::Save(PerSecEarning, kOfflineEarningKey);
}

}  // namespace brindlewick
