#pragma once
// Saves made by hand for a game session before it launches: what an earlier run would have left.
#include <string_view>
#include <vector>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/services.hpp"
#include "game/core/save/records.hpp"
#include "game/core/save/save_data.hpp"
#include "game/state/game_state_controller.hpp"
#include "tests/support/game_session.hpp"

namespace bwtest {

// Writes `record` under `key` in the session's data folder.
template <class T>
bool Store(GameSession& session, const T& record, std::string_view key) {
    engine::DataFolder folder(session.root());
    engine::ScopedServices scope(engine::Services{.log = &session.log, .clock = &session.clock, .data = &folder});
    return brindlewick::SaveData::Save(record, key);
}

// A game closed `awaySeconds` before the session's clock, in room 0, whose cat unit earned
// `catsPerSecond` with `cats` in stock.
inline bool StoreClosedGame(GameSession& session, double awaySeconds, float catsPerSecond, int cats) {
    using namespace brindlewick;
    GameStateModel state;
    state.RoomStates = Obj<NetList<Obj<RoomState>>>::Make();
    state.TutorialsDone = Obj<std::vector<bool>>::Make(7, false);
    state.CloseDateTime = session.clock.NowLocal().AddSeconds(-awaySeconds);
    OfflineEarningModel earnings;
    earnings.Set(NetString("Cat"), Obj<CurrencyUnit>::Make(catsPerSecond, Notations::s));
    WarehouseAnimalsModel cat;
    cat.animalName = "Cat";
    cat.category = AnimalCategory::Pet;
    cat.initCapacity = 20;
    cat.count = cats;
    WarehouseModel stock;
    stock.animalStock = Obj<NetList<Obj<WarehouseAnimalsModel>>>::Make();
    stock.animalStock->Add(Obj<WarehouseAnimalsModel>::Make(cat));
    return Store(session, state, "GameState") &&
           Store(session, earnings, GameStateController::kOfflineEarningKey) && Store(session, stock, "Warehouse");
}

}  // namespace bwtest
