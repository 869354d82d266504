#pragma once
// One tab of the stock screen (scene data): its category, All for the main screen, and the
// panel its rows are created in.
#include "engine/ref.hpp"
#include "game/core/save/records.hpp"

namespace engine {
class GameObject;
}  // namespace engine

namespace brindlewick {

struct StockScreen {
    AnimalCategory category = AnimalCategory::All;
    engine::Ref<engine::GameObject> stockPanel;
};

}  // namespace brindlewick
