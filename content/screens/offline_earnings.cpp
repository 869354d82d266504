/*
 * Lays out the welcome-back card and connects it to the GameStateController. No sum is worked out
 * here and nothing here opens the popup: the amount label starts empty, the buttons call back into
 * the state, and the state reaches the popup, text, picture and double button through the pointers
 * stored at the end. The shared dialogs have to be on the canvas first, because the popup takes
 * its place in the drawing order from them.
 */
#include "content/screens/offline_earnings.hpp"

#include "content/screens/dialogs.hpp"
#include "content/ui_kit.hpp"
#include "engine/closable.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/state/game_state_controller.hpp"

namespace content {

namespace {

using brindlewick::GameStateController;
using engine::GameObject;
using engine::TextAlignment;
namespace palette = ui::palette;

}  // namespace

void BuildOfflineEarningPopup(GameObject& canvas, GameStateController& state) {
    // PopupCard fills this in. Content goes on the card, while hiding, Escape and sibling order
    // act on root, so the dimmed backdrop goes along with the card.
    GameObject* root = nullptr;
    GameObject& card = PopupCard(canvas, "OfflineEarningPopup", {880.0F, 1080.0F}, root);
    ui::Label(card, "Title", "Welcome back!", {0.0F, 430.0F}, {760.0F, 100.0F}, 64.0F);
    ui::Label(card, "Text", "While you were away, your farm earned", {0.0F, 330.0F}, {780.0F, 70.0F}, 40.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    GameObject& coins = ui::Picture(card, "Coins", "icon_coin", {0.0F, 150.0F}, {260.0F, 260.0F});
    engine::Text& amount = ui::Label(card, "Amount", "", {0.0F, -40.0F}, {760.0F, 110.0F}, 84.0F);

    engine::Button& twice = ui::ButtonNode(card, "DoubleBtn", "button", {0.0F, -210.0F}, {480.0F, 160.0F},
                                           palette::kGreen);
    ui::Label(twice.gameObject(), "Caption", "Watch video", {0.0F, 30.0F}, {460.0F, 60.0F}, 46.0F,
              TextAlignment::MiddleCenter, palette::kWhite);
    ui::Label(twice.gameObject(), "Reward", "Double it", {0.0F, -32.0F}, {460.0F, 56.0F}, 40.0F,
              TextAlignment::MiddleCenter, palette::kWhite);
    engine::Button& collect = ui::ButtonNode(card, "CollectBtn", "button", {0.0F, -400.0F}, {400.0F, 120.0F},
                                             palette::kAmber, "Collect", 52.0F);

    const engine::Ref<GameStateController> self = &state;
    // Leaves the popup open: in this function only collecting hides it.
    twice.onClick.AddListener([self] {
        if (self) self->OnDoubleEarningClick();
    });
    // The state is called before the popup is hidden, and each Ref is tested at the tap because
    // either object may be gone by then.
    collect.onClick.AddListener([self, popup = engine::Ref<GameObject>(root)] {
        if (self) self->GetOfflineEarning();
        if (popup) popup->SetActive(false);
    });
    // Collecting is the popup's only way out, so Escape collects.
    root->AddComponent<engine::Closable>().closeButton = &collect;

    state.OfflineEarningDialog = root;
    state.OfflineEarningText = &amount;
    state.OfflineEarningCurrencyImage = coins.GetComponent<engine::Image>();
    state.OfflineEarningDoubleButton = &twice.gameObject();
    state.CurrencyImages = {"icon_coin", "coins_stack", "coins_heap"};

    // Under the shared dialogs, so the video confirmation shows over it.
    if (GameObject* dialogs = canvas.Find("Dialogs")) root->SetSiblingIndex(dialogs->GetSiblingIndex());
}

}  // namespace content
