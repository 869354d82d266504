#pragma once
// Fits the room map to the screen each time it is shown, and scrolls it to the area of the
// room shown: rooms 0-4 pet, 5-9 water, 10-14 farm, 15-19 bird, 20-24 wild. When the map's
// parent is a scroll view, the view is scrolled to the same place (it places its content).
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace brindlewick {

class MapSizeSetter : public engine::Component {
public:
    engine::Ref<engine::GameObject> screenSizeToSet;
    engine::Ref<engine::GameObject> referenceSizeScreen;
    engine::Ref<engine::GameObject> map;
    engine::Vector3 petAreaPos, wildAreaPos, farmAreaPos, birdAreaPos, waterAreaPos;

    // Any room number outside 0..24 leaves the map where it is.
    void SetCurrentUnitAreaPos();
    // Bound to the map button: logs the analytics event.
    void MapOpen();

protected:
    void OnEnable() override;
};

}  // namespace brindlewick
