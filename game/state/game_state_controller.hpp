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
// Offline earnings (game/state/offline_earnings.cpp): 0.5 s after the start, a time away of more
// than 5 minutes (at most a day counts) pays half of what each unit of the dictionary earned in
// it, limited by the animals of its kind in stock (those animals are drawn from the warehouse
// then, collected or not; a kind without a grow time earns and draws nothing), plus a random
// bonus of 25 to 99 at the last unlocked room's price notation. The popup shows "x" + the amount
// with a coin picture by its size; a video doubles it; collecting credits it 0.5 s later. It is
// collected once: later presses, and a doubling after the collect, do nothing. A credit still
// pending when the game quits is paid before it quits.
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

    // Offline earnings: the amount offered, whether its video was watched, the amount credited;
    // the popup, and its coin pictures from small to large.
    CurrencyUnit OfflineEarning;
    bool isOfflineEarningDoubled = false;
    CurrencyUnit earnedOffline;
    engine::Ref<engine::GameObject> OfflineEarningDialog;
    engine::Ref<engine::Text> OfflineEarningText;
    engine::Ref<engine::Image> OfflineEarningCurrencyImage;
    engine::Ref<engine::GameObject> OfflineEarningDoubleButton;
    std::vector<std::string> CurrencyImages;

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
    // The player's total earning per second: the dictionary's sum, or while it is empty the
    // shown unit's live rate.
    CurrencyUnit GetEarningPerSecond() const;
    // What the time away earned (drawing the animals it used from the warehouse).
    CurrencyUnit CalculateOfflineEarning();
    void ShowOfflineEarningPop();
    // The popup's double button: a video for OfflineEarning.
    void OnDoubleEarningClick();
    // Called by the ad gateway once the doubling video was watched.
    void OnEarningDoubled();
    // The popup's collect button.
    void GetOfflineEarning();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::TimeSpan timeAway_;
    bool offlineEarningOffered_ = false;  // shown and not yet collected

    void CreditOfflineEarning();
    void CreditPendingOfflineEarning();

    engine::Routine LoadingRoutine();
    // Mends a loaded state value by value, one log line each, keeping the rest.
    void MendLoadedState(GameStateModel& m) const;
    void MendShownRoom(GameStateModel& m) const;
    engine::TimeSpan MeasureTimeAway(const DateTime& closed) const;
    bool IsRoomIndex(int index) const;
};

}  // namespace brindlewick
