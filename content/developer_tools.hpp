#pragma once
// What the developer tools add to the game's screens: the "Dev" button above the bottom bar
// and the developer panel it opens (coins and cash typed into the wallet), and the settings
// panel's override toggle. The only file of the content layer that reads BW_DEV_TOOLS is
// developer_tools.cpp; in a release build each of these builds nothing.
#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace brindlewick {
class CurrencyManager;
class UIHandler;
}  // namespace brindlewick

namespace content {

struct DeveloperPanel {
    engine::Button* open = nullptr;
    engine::InputField* value = nullptr;
    engine::InputField* notation = nullptr;
    engine::InputField* cash = nullptr;
    engine::Button* add = nullptr;
};

void BuildDeveloperButton(engine::GameObject& bottomButtons, DeveloperPanel& panel);
// Under the canvas, hidden; the button built before opens it.
void BuildDeveloperPanel(engine::GameObject& canvas, DeveloperPanel& panel);
void ConnectDeveloperPanel(const DeveloperPanel& panel, brindlewick::CurrencyManager& wallet);
void BuildDeveloperOverride(engine::GameObject& settingsCard, brindlewick::UIHandler& shell);

}  // namespace content
