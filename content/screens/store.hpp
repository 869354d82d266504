#pragma once
// The store of the game scene: the StoreManager (on the systems object, so its timers run while
// the screen is closed), its screen (a Coins and a Chests tab, the prices, the free rewards'
// video markers and timers), the Store button with its badge on the bottom bar, the four chest
// displays opened over everything, and the purchase message on the dialogs' layer. Build it
// once the dialogs and the chest parent exist; the screen is put under the dialogs so the
// shortage popups and the video confirmation open over it.
#include "content/game_data.hpp"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

namespace content::screens {

void BuildStore(engine::GameObject& canvas, engine::GameObject& systems, const GameContent& game);

// The display of an opened chest of tier 1 (silver) to 4 (diamond).
engine::Template ChestTemplate(int tier, const GameContent& game);

}  // namespace content::screens
