#pragma once
// Which rooms exist, which are unlocked and shown, and which tutorial steps are done. At scene
// start it loads (or creates and saves) the game state, prepares the map, loads the offline
// earnings dictionary and spawns the room to show. The map switches rooms or buys the next
// locked one; a one-second loading screen covers each switch. The first instance wins.
//
// A loaded state is checked before use: the room shown and the unlocked count are brought into
// range, a short room list is completed from the scene's list, the tutorial flags are padded to
// seven, and a room price that is not a finite amount of a known notation makes the whole
// record unusable (the scene's state is used instead, as for an unreadable file). A saved room
// that is locked gives way to the highest unlocked one (logged).
// Every save stamps CloseDateTime with the local time: offline earnings count from it. A saved
// close time later than this start is a clock that went backwards: no time away (logged).
//
// The map's tiles show their room's stored price while it is locked, and none once bought.
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/core/currency_unit.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/save/records.hpp"

namespace brindlewick {

class GameStateController : public IdHolder {
public:
    static inline engine::SharedInstance<GameStateController> instance;
    // The offline-earnings dictionary's own save key.
    static constexpr std::string_view kOfflineEarningKey = "OfflineEarning";
    static constexpr int kTutorialSteps = 7;
    static constexpr engine::Vector2 kRoomContainerSize{1120.0F, 4100.0F};

    // The scene's state: the room list with prices and unlocked flags, room 0 unlocked.
    GameStateModel gameStateModel;
    bool ResetData = false;

    // Room templates by room index, and the tutorial room.
    std::vector<engine::Template> rooms;
    engine::Template tutorialRoom;
    engine::Ref<engine::GameObject> RoomContainer;
    // Map buttons by room index; each one's first child is its unlocked marker.
    std::vector<engine::Ref<engine::Button>> RoomButtons;
    // The price label on each map button, by room index (its object is hidden once bought).
    std::vector<engine::Ref<engine::Text>> RoomPriceTexts;
    engine::Ref<engine::GameObject> MapScreen;
    // Its first child holds the loading image.
    engine::Ref<engine::GameObject> Loadingscreen;
    std::vector<std::string> loadingImgs;  // picture names; the first follows the intro
    engine::Ref<engine::GameObject> UnlockAnimalDialog;
    engine::Ref<engine::Text> UnlockAnimalPriceText;
    // Guide popups the fields and the vet show.
    engine::Ref<engine::GameObject> fieldUnlockGuidePopup;
    engine::Ref<engine::Text> fieldUnlockGuideText;
    engine::Ref<engine::GameObject> vetUnlockGuidePopup;

    DateTime GameStartDateTime;
    engine::Ref<engine::GameObject> ActiveRoom;
    bool isStarted = false;
    int selectedIndex = -1;  // the locked room whose unlock dialog is open

    // Each unit's earning per second, by its animal name.
    OfflineEarningModel PerSecEarning;

    // Shows room index (-1: the tutorial room), or opens its unlock dialog when it is locked.
    void SpawnRoom(int index);
    // Buys the room whose unlock dialog is open.
    void UnlockAnimal();
    void UpdateMapUI();
    // The price of the last unlocked room (1 K when there is none).
    CurrencyUnit GetNextUnitCurrency() const;
    // How long the game was closed, from the close time loaded at this start: zero for a new
    // game and for a close time in the future. Offline earnings count from here.
    engine::TimeSpan TimeAway() const { return timeAway_; }

    std::optional<GameStateModel> LoadDataParams();
    void SaveDataParams();

    void LoadEarningDictionary();
    void UpdateEarningDictionary(const std::string& AnimalName, const CurrencyUnit& currency);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::TimeSpan timeAway_;

    engine::Routine LoadingRoutine();
    // Mends a loaded state value by value, one log line each, keeping the rest.
    void MendLoadedState(GameStateModel& m) const;
    void MendShownRoom(GameStateModel& m) const;
    engine::TimeSpan MeasureTimeAway(const DateTime& closed) const;
    bool IsRoomIndex(int index) const;
};

}  // namespace brindlewick
