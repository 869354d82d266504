// libFuzzer target: any bytes loaded as every save record the game stores, the way a save file
// is loaded. The codec must answer with a record or an error and never throw; a record it
// reads must write out and read back to the same bytes; and where a component checks what it
// loads (the wallet, the game state, the offline earnings), the same bytes as that component's
// save file must leave it with a record that keeps the component's promises, or its defaults.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/frame_loop.hpp"
#include "engine/platform/data_folder.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/codec.hpp"
#include "game/core/save/records.hpp"
#include "game/state/game_state_controller.hpp"

namespace {

using namespace brindlewick;

void Check(bool holds) {
    if (!holds) std::abort();
}

// Notations past the last named one are kept: the game can reach them and must load them back.
bool Usable(const Obj<CurrencyUnit>& c) {
    return c && std::isfinite(c->Value) && static_cast<std::int32_t>(c->Notation) >= 0;
}

// One world with a wallet and a game state controller, loading from a data folder of its own.
class Components {
public:
    Components() : folder_(std::filesystem::temp_directory_path() / ("bw-save-load-fuzz-" + std::to_string(::getpid()))) {
        (void)folder_.EnsureExists();
        engine::Services s = engine::services();
        s.data = &folder_;
        scope_.emplace(s);
        wallet_ = &loop_.world().CreateObject("wallet").AddComponent<CurrencyManager>();
        wallet_->id = "Wallet";
        state_ = &loop_.world().CreateObject("state").AddComponent<GameStateController>();
        state_->id = "GameState";
        // The scene's room list, which a shorter stored list is completed from.
        for (int i = 0; i < 3; ++i) {
            auto room = Obj<RoomState>::Make();
            room->isRoomUnlocked = i == 0;
            room->RoomPrice = Obj<CurrencyUnit>::Make(CurrencyUnit(10.0F * static_cast<float>(i + 1), Notations::K));
            state_->gameStateModel.RoomStates->Add(room);
        }
    }
    ~Components() {
        std::error_code ec;
        std::filesystem::remove_all(folder_.Root(), ec);
    }

    // The bytes as the save file under key (and nothing set aside from an earlier input).
    void Store(std::string_view key, std::string_view bytes) {
        loop_.memoryLog()->Clear();
        std::error_code ec;
        std::filesystem::remove(folder_.Saves() / (std::string(key) + ".txt.bad"), ec);
        std::ofstream(folder_.Saves() / (std::string(key) + ".txt"), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    CurrencyManager& wallet() { return *wallet_; }
    GameStateController& state() { return *state_; }

private:
    engine::FrameLoop loop_;
    engine::DataFolder folder_;
    std::optional<engine::ScopedServices> scope_;
    CurrencyManager* wallet_ = nullptr;
    GameStateController* state_ = nullptr;
};

Components& World() {
    static Components components;
    return components;
}

// What each component promises about a record it accepts.
template <class T>
void CheckComponent(std::string_view, const T&) {}

template <>
void CheckComponent(std::string_view bytes, const CurrencyModel&) {
    World().Store(World().wallet().id, bytes);
    if (const std::optional<CurrencyModel> loaded = World().wallet().LoadDataParams()) Check(Usable(loaded->CurrentAmount));
}

template <>
void CheckComponent(std::string_view bytes, const GameStateModel&) {
    GameStateController& state = World().state();
    World().Store(state.id, bytes);
    const std::optional<GameStateModel> loaded = state.LoadDataParams();
    if (!loaded) return;
    Check(static_cast<bool>(loaded->RoomStates));
    const int count = static_cast<int>(loaded->RoomStates->size());
    Check(count >= static_cast<int>(state.gameStateModel.RoomStates->size()));
    for (const Obj<RoomState>& room : *loaded->RoomStates) Check(room && Usable(room->RoomPrice));
    Check(count == 0 ? loaded->currentRoomNo == 0 : loaded->currentRoomNo >= 0 && loaded->currentRoomNo < count);
    Check(loaded->UnlockedRooms >= 1 && loaded->UnlockedRooms <= std::max(count, 1));
    Check(loaded->TutorialsDone && loaded->TutorialsDone->size() >= GameStateController::kTutorialSteps);
}

template <>
void CheckComponent(std::string_view bytes, const OfflineEarningModel&) {
    GameStateController& state = World().state();
    state.PerSecEarning = OfflineEarningModel();
    World().Store(GameStateController::kOfflineEarningKey, bytes);
    state.LoadEarningDictionary();
    for (const auto* entry : state.PerSecEarning.Entries()) Check(Usable(entry->value) && entry->value->Value >= 0.0F);
}

template <class T>
void Load(std::string_view bytes) {
    engine::Result<T> decoded = DecodeSave<T>(bytes);
    if (!decoded) {
        Check(!decoded.error().empty());
        return;
    }
    // What the game read it must be able to save, and saving what it reads back changes nothing.
    engine::Result<std::string> written = EncodeSave(*decoded);
    Check(static_cast<bool>(written));
    engine::Result<T> again = DecodeSave<T>(*written);
    Check(static_cast<bool>(again));
    engine::Result<std::string> rewritten = EncodeSave(*again);
    Check(rewritten && *rewritten == *written);
    CheckComponent(bytes, *decoded);
}

template <class... T>
void LoadAs(std::string_view bytes, SaveRecordList<T...>) {
    (Load<T>(bytes), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadAs(bytes, SaveRecords{});
    return 0;
}
