#pragma once
// The legend screen that explains the coin suffixes: one row per named notation above `s`,
// "1K = 1000s" through "1fQ = 1000fT", built once when the screen starts.
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/world.hpp"

namespace brindlewick {

class CurrencyScreenCreater : public engine::Component {
public:
    // One row; its first child carries the text.
    engine::Template currencyRow;
    engine::Ref<engine::GameObject> container;

    void PopulateScreen();

protected:
    void Start() override { PopulateScreen(); }
};

}  // namespace brindlewick
