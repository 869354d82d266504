/*
 * Builds the legend rows by pairing each notation above the lowest with the one directly below it.
 */
#include "game/core/currency_screen_creater.hpp"

#include <string>

#include "engine/ui.hpp"
#include "game/core/notations.hpp"

namespace brindlewick {

void CurrencyScreenCreater::PopulateScreen() {
    if (!currencyRow.build || !container) return;
    // Starts at 1 because a row also names notation n - 1.
    for (std::int32_t n = 1; n < kNotationCount; ++n) {
        engine::GameObject* row = Instantiate(currencyRow, container.get());
        engine::GameObject* label = row ? row->GetChild(0) : nullptr;
        engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
        // The row stays in the container without a label, and the later rows are still built.
        if (!text) continue;
        const std::string upper(NotationName(static_cast<Notations>(n)));
        const std::string lower(NotationName(static_cast<Notations>(n - 1)));
        text->text = "1" + upper + " = 1000" + lower;
    }
}

}  // namespace brindlewick
