#include "game/state/map_size_setter.hpp"

#include "game/ads/ads_manager.hpp"
#include "game/state/game_state_controller.hpp"

namespace brindlewick {

void MapSizeSetter::OnEnable() {
    if (screenSizeToSet && referenceSizeScreen) screenSizeToSet->SetSizeDelta(referenceSizeScreen->sizeDelta());
}

void MapSizeSetter::SetCurrentUnitAreaPos() {
    const GameStateController* state = GameStateController::instance.get();
    if (!state || !map) return;
    const int room = state->gameStateModel.currentRoomNo;
    const engine::Vector3* areas[] = {&petAreaPos, &waterAreaPos, &farmAreaPos, &birdAreaPos, &wildAreaPos};
    if (room < 0 || room >= 25) return;
    map->SetLocalPosition(*areas[room / 5]);
}

void MapSizeSetter::MapOpen() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->AddEvent(AnalyticsEvents::MapOpen);
}

}  // namespace brindlewick
