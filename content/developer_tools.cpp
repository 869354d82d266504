/*
 * Builds the testing widgets with the ui kit and wires their clicks to the wallet and the shell;
 * without BW_DEV_TOOLS the same four functions have empty bodies, so callers compile unchanged.
 * DeveloperPanel carries widget pointers from one step to the next: the button is built first,
 * then the panel, which hooks that button, then ConnectDeveloperPanel hands the inputs to
 * CurrencyManager. The override stands apart and talks to UIHandler. Click handlers capture an
 * engine::Ref and test it before use instead of holding a bare pointer.
 */
#include "content/developer_tools.hpp"

#include <string>
#include <string_view>

#include "content/ui_kit.hpp"
#include "engine/closable.hpp"
#include "engine/ref.hpp"
#include "game/core/currency_manager.hpp"
#include "game/shell/ui_handler.hpp"

namespace content {

#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS

namespace palette = ui::palette;
using engine::GameObject;
using engine::TextAlignment;

void BuildDeveloperButton(GameObject& bottomButtons, DeveloperPanel& panel) {
    // Above the bar's left corner, clear of the store button.
    panel.open = &ui::ButtonNode(bottomButtons, "DeveloperButton", "button", {-445.0F, 150.0F}, {150.0F, 80.0F},
                                 palette::kGrey, "Dev", 40.0F);
}

// Coins and cash for testing, typed in: the coin value, its notation (0 = s ... 34 = fQ), cash.
void BuildDeveloperPanel(GameObject& canvas, DeveloperPanel& panel) {
    // Dialog returns the card the widgets go on and fills root, which is the object the buttons
    // show and hide.
    GameObject* root = nullptr;
    GameObject& card = ui::Dialog(canvas, "DeveloperPanel", {860.0F, 980.0F}, &root);
    ui::Label(card, "Title", "Developer", {0.0F, 390.0F}, {700.0F, 100.0F}, 60.0F);
    ui::Label(card, "Hint", "Adds to the wallet what is typed here", {0.0F, 310.0F}, {780.0F, 60.0F}, 36.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    const auto row = [&card](std::string name, std::string_view caption, float y) {
        ui::Label(card, name + "Label", caption, {-190.0F, y}, {380.0F, 90.0F}, 42.0F, TextAlignment::MiddleLeft);
        return &ui::InputBox(card, std::move(name), {200.0F, y}, {340.0F, 96.0F});
    };
    panel.value = row("Value", "Coins", 170.0F);
    panel.notation = row("Notation", "Notation (0-34)", 40.0F);
    panel.cash = row("Cash", "Cash", -90.0F);
    panel.add = &ui::ButtonNode(card, "Add", "button", {180.0F, -340.0F}, {340.0F, 116.0F}, palette::kGreen, "Add",
                                50.0F);
    engine::Button& close = ui::ButtonNode(card, "Close", "button", {-180.0F, -340.0F}, {340.0F, 116.0F},
                                           palette::kGrey, "Close", 50.0F);
    close.onClick.AddListener([d = engine::Ref<GameObject>(root)] {
        if (d) d->SetActive(false);
    });
    root->AddComponent<engine::Closable>().closeButton = &close;
    // If no Dev button was built before, open is null and the panel is made with nothing here to
    // show it.
    if (panel.open) {
        panel.open->onClick.AddListener([d = engine::Ref<GameObject>(root)] {
            if (d) d->SetActive(true);
        });
    }
}

// The inputs are handed over before the test on add, so a panel that was never built sets these
// three wallet members to null and attaches no listener.
void ConnectDeveloperPanel(const DeveloperPanel& panel, brindlewick::CurrencyManager& wallet) {
    wallet.value = panel.value;
    wallet.notation = panel.notation;
    wallet.cash = panel.cash;
    if (!panel.add) return;
    panel.add->onClick.AddListener([w = engine::Ref<brindlewick::CurrencyManager>(&wallet)] {
        if (w) w->AddTest();
    });
}

void BuildDeveloperOverride(GameObject& settingsCard, brindlewick::UIHandler& shell) {
    engine::Button& override = ui::ButtonNode(settingsCard, "Override", "button", {0.0F, -505.0F}, {620.0F, 110.0F},
                                              palette::kGrey, "Developer override", 44.0F);
    // The state line starts blank and is handed to the shell before a click can reach
    // overRideTest.
    shell.ResetTest = &ui::Label(settingsCard, "OverrideState", "", {0.0F, -600.0F}, {620.0F, 60.0F}, 36.0F,
                                 TextAlignment::MiddleCenter, palette::kInkSoft);
    override.onClick.AddListener([s = engine::Ref<brindlewick::UIHandler>(&shell)] {
        if (s) s->overRideTest();
    });
}

#else

void BuildDeveloperButton(engine::GameObject&, DeveloperPanel&) {}
void BuildDeveloperPanel(engine::GameObject&, DeveloperPanel&) {}
void ConnectDeveloperPanel(const DeveloperPanel&, brindlewick::CurrencyManager&) {}
void BuildDeveloperOverride(engine::GameObject&, brindlewick::UIHandler&) {}

#endif

}  // namespace content
