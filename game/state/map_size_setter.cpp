#include "game/state/map_size_setter.hpp"

#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/state/game_state_controller.hpp"

namespace brindlewick {
namespace {

// A scroll view places its content itself, by its position along the content (the top of the
// content at 1, its bottom at 0): bring it to where the area position puts the content.
void ScrollViewTo(const engine::GameObject& content) {
    const engine::GameObject* viewport = content.parent();
    auto* view = viewport ? viewport->GetComponent<engine::ScrollRect>() : nullptr;
    if (!view) return;
    const float h = viewport->sizeDelta().y;
    const float big = content.sizeDelta().y;
    if (big <= h) return;
    const float offset = content.localPosition().y - (h / 2 - big / 2);
    view->SetVerticalNormalizedPosition(1.0F - offset / (big - h));
}

}  // namespace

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
    ScrollViewTo(*map);
}

void MapSizeSetter::MapOpen() {
    LogEvent(AnalyticsEvents::MapOpen);
}

}  // namespace brindlewick
