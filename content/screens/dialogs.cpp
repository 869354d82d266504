#include "content/screens/dialogs.hpp"

#include <string>
#include <string_view>

#include "content/scenes.hpp"
#include "content/ui_kit.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/shell/popup.hpp"

namespace content {

namespace {

using brindlewick::DialogPanelHandler;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

constexpr Vector2 kButtonSize{340.0F, 116.0F};

// A picture, a title, a line of text and an OK button that closes it.
GameObject& MessagePopup(GameObject& layer, std::string name, std::string_view sprite, std::string_view title,
                         std::string_view message) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(layer, std::move(name), {860.0F, 700.0F}, root);
    ui::Picture(card, "Icon", sprite, {0.0F, 170.0F}, {200.0F, 170.0F});
    ui::Label(card, "Title", title, {0.0F, 300.0F}, {780.0F, 90.0F}, 58.0F);
    ui::Label(card, "Text", message, {0.0F, -10.0F}, {760.0F, 160.0F}, 42.0F, TextAlignment::MiddleCenter,
              palette::inkSoft);
    CloseOnClick(ui::ButtonNode(card, "OkBtn", "button", {0.0F, -240.0F}, kButtonSize, palette::green, "OK", 50.0F),
                 *root);
    return *root;
}

void BuildUpgradingPopup(GameObject& layer, DialogPanelHandler& dialogs) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(layer, "UpgradingPopup", {880.0F, 960.0F}, root);
    ui::Label(card, "Title", "Upgrading", {0.0F, 380.0F}, {640.0F, 100.0F}, 62.0F);
    engine::Button& close = ui::ButtonNode(card, "CloseBtn", "button_round", {380.0F, 380.0F}, {96.0F, 96.0F},
                                           palette::amber);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {54.0F, 54.0F});
    ui::Picture(card, "Clock", "icon_clock", {0.0F, 220.0F}, {150.0F, 150.0F});

    GameObject& back = ui::Picture(card, "BarBack", "bar_back", {0.0F, 80.0F}, {720.0F, 64.0F});
    GameObject& fill = ui::Picture(back, "BarFill", "bar_fill", {0.0F, 0.0F}, {720.0F, 64.0F});
    engine::Text& remaining = ui::Label(card, "RemainingTime", "Remaining Time: 0:0:0", {0.0F, -10.0F},
                                        {760.0F, 70.0F}, 46.0F);
    ui::Label(card, "Hint", "Finish now with cash, or watch a video to take 30 minutes off.", {0.0F, -120.0F},
              {760.0F, 110.0F}, 36.0F, TextAlignment::MiddleCenter, palette::inkSoft);

    const Vector2 shortcut{360.0F, 170.0F};
    engine::Button& cash = ui::ButtonNode(card, "FinishNowBtn", "button", {-195.0F, -320.0F}, shortcut, palette::teal);
    ui::Label(cash.gameObject(), "Caption", "Finish now", {0.0F, 35.0F}, {340.0F, 60.0F}, 44.0F,
              TextAlignment::MiddleCenter, palette::white);
    ui::Picture(cash.gameObject(), "Icon", "icon_cash", {-40.0F, -30.0F}, {60.0F, 60.0F});
    engine::Text& price = ui::Label(cash.gameObject(), "Price", "1", {35.0F, -30.0F}, {90.0F, 60.0F}, 48.0F,
                                    TextAlignment::MiddleLeft, palette::white);
    engine::Button& video = ui::ButtonNode(card, "VideoBtn", "button", {195.0F, -320.0F}, shortcut, palette::green);
    ui::Label(video.gameObject(), "Caption", "Watch video", {0.0F, 35.0F}, {340.0F, 60.0F}, 44.0F,
              TextAlignment::MiddleCenter, palette::white);
    ui::Label(video.gameObject(), "Bonus", "-30 min", {0.0F, -30.0F}, {340.0F, 60.0F}, 40.0F,
              TextAlignment::MiddleCenter, palette::white);

    dialogs.UpgradingPopup = root;
    dialogs.UpgradingSlider = fill.GetComponent<engine::Image>();
    dialogs.UpgradingCash = &price;
    dialogs.RemainingTime = &remaining;
    const engine::Ref<DialogPanelHandler> self = &dialogs;
    close.onClick.AddListener([self] {
        if (self) self->HideUpgradingPopup();
    });
    cash.onClick.AddListener([self] {
        if (self) self->OnUpgradingCashClick();
    });
    video.onClick.AddListener([self] {
        if (self) self->OnUpgradingAdClick();
    });
}

}  // namespace

GameObject& PopupCard(GameObject& layer, std::string name, Vector2 cardSize, GameObject*& root) {
    root = &ui::Node(layer, std::move(name), {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    root->AddComponent<brindlewick::Popup>();
    ui::Picture(*root, "Dim", "dim", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, palette::dim);
    root->AddComponent<engine::Button>();
    GameObject& card = ui::Picture(*root, "Card", "panel", {0.0F, 0.0F}, cardSize, palette::cream);
    root->SetActive(false);
    return card;
}

void CloseOnClick(engine::Button& button, GameObject& popup) {
    button.onClick.AddListener([p = engine::Ref<GameObject>(&popup)] {
        if (p) p->SetActive(false);
    });
}

void BuildDialogs(GameObject& canvas) {
    GameObject& layer = ui::Node(canvas, "Dialogs", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    auto& dialogs = layer.AddComponent<DialogPanelHandler>();
    // The upgrading popup first: the others may open over it.
    BuildUpgradingPopup(layer, dialogs);
    struct Message {
        engine::Ref<GameObject> DialogPanelHandler::*slot;
        const char* name;
        const char* sprite;
        const char* title;
        const char* text;
    };
    const Message messages[] = {
        {&DialogPanelHandler::foodUpgradedPopup, "FoodUpgradedPopup", "food_machine", "Food machine upgraded!",
         "It makes more feed and keeps more in store."},
        {&DialogPanelHandler::DeliveryUpgradedPopup, "DeliveryUpgradedPopup", "truck", "Truck upgraded!",
         "It carries more animals and sells them for more."},
        {&DialogPanelHandler::ManagerUpgradedPopup, "ManagerUpgradedPopup", "manager", "Manager upgraded!",
         "More fields and more stock space are open to you."},
        {&DialogPanelHandler::VetUpgradedPopup, "VetUpgradedPopup", "vet", "Vet upgraded!",
         "Fewer animals fall ill and die."},
        {&DialogPanelHandler::BuyMoreCoinPopup, "NoCoinsPopup", "icon_coin", "Not enough coins",
         "Sell more animals to earn the coins for this."},
        {&DialogPanelHandler::BuyMoreCashPopup, "BuyMoreCashPopup", "icon_cash", "Not enough cash",
         "You need more cash to finish this now."},
    };
    for (const Message& m : messages) dialogs.*m.slot = &MessagePopup(layer, m.name, m.sprite, m.title, m.text);
}

}  // namespace content
