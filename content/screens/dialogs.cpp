/*
 * Builds the game's dialog popups under one full-canvas layer and gives `DialogPanelHandler`, a
 * component of that layer, the parts it works with. `PopupCard` supplies the hidden shell, small
 * helpers add buttons and listeners, and one function per popup fills the card and stores its root
 * in the handler's field. Clicks either hide the popup directly or call the handler, which holds
 * the game's side of the matter. Popups lie over one another in the order they are built, so the
 * sequence in `BuildDialogs` matters.
 */
#include "content/screens/dialogs.hpp"

#include <string>
#include <string_view>

#include "content/scenes.hpp"
#include "content/ui_kit.hpp"
#include "engine/closable.hpp"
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

// Two of these side by side, at -190 and 190 in the watch popup, leave 40 between them.
constexpr Vector2 kButtonSize{340.0F, 116.0F};

}  // namespace

// Makes the shell of a popup: a full-canvas root carrying the dim backdrop, and the card centred
// on it. The card is returned to be filled, while `root` is set to the object that has to be shown
// and hidden. The root is already inactive on return, so callers add their contents to a hidden
// popup.
GameObject& PopupCard(GameObject& layer, std::string name, Vector2 cardSize, GameObject*& root) {
    root = &ui::Node(layer, std::move(name), {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    root->AddComponent<brindlewick::Popup>();
    ui::Picture(*root, "Dim", "dim", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, palette::kDim);
    // This button has no listener: it takes the taps that fall beside the card, so they neither
    // reach what lies behind nor close the popup.
    root->AddComponent<engine::Button>();
    GameObject& card = ui::Picture(*root, "Card", "panel", {0.0F, 0.0F}, cardSize, palette::kCream);
    root->SetActive(false);
    return card;
}

namespace {

// Adds a listener without replacing others, so a button can close its popup and do something else
// as well. The `Ref` is tested because the click comes long after this call.
void CloseOnClick(engine::Button& button, GameObject& popup) {
    button.onClick.AddListener([p = engine::Ref<GameObject>(&popup)] {
        if (p) p->SetActive(false);
    });
}

// The button Escape clicks while the popup is the topmost one shown.
engine::Button& EscapeTo(engine::Button& button, GameObject& popup) {
    // Call it once per popup, since each call adds another `Closable`. The button is returned so
    // that the call can be nested in the one that adds its listener.
    popup.AddComponent<engine::Closable>().closeButton = &button;
    return button;
}

// A picture, a title, a line of text and an OK button that closes it.
GameObject& MessagePopup(GameObject& layer, std::string name, std::string_view sprite, std::string_view title,
                         std::string_view message) {
    // `PopupCard` sets this before anything reads it. The root is what the caller stores in the
    // handler.
    GameObject* root = nullptr;
    GameObject& card = PopupCard(layer, std::move(name), {860.0F, 700.0F}, root);
    ui::Picture(card, "Icon", sprite, {0.0F, 170.0F}, {200.0F, 170.0F});
    ui::Label(card, "Title", title, {0.0F, 300.0F}, {780.0F, 90.0F}, 58.0F);
    ui::Label(card, "Text", message, {0.0F, -10.0F}, {760.0F, 160.0F}, 42.0F, TextAlignment::MiddleCenter,
              palette::kInkSoft);
    engine::Button& ok = ui::ButtonNode(card, "OkBtn", "button", {0.0F, -240.0F}, kButtonSize, palette::kGreen, "OK", 50.0F);
    // OK is the one button here, so it serves for Escape too; both end in hiding the root.
    CloseOnClick(EscapeTo(ok, *root), *root);
    return *root;
}

// The popup for an upgrade that is still running. It stores the bar fill, the price and the time
// label in the handler, because these change while the upgrade runs, and sends its three buttons
// to the handler instead of hiding the root by itself.
void BuildUpgradingPopup(GameObject& layer, DialogPanelHandler& dialogs) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(layer, "UpgradingPopup", {880.0F, 960.0F}, root);
    ui::Label(card, "Title", "Upgrading", {0.0F, 380.0F}, {640.0F, 100.0F}, 62.0F);
    engine::Button& close = ui::ButtonNode(card, "CloseBtn", "button_round", {380.0F, 380.0F}, {96.0F, 96.0F},
                                           palette::kAmber);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {54.0F, 54.0F});
    ui::Picture(card, "Clock", "icon_clock", {0.0F, 220.0F}, {150.0F, 150.0F});

    // The fill is a child of the back with the same size and centre, so a full bar covers the back
    // exactly.
    GameObject& back = ui::Picture(card, "BarBack", "bar_back", {0.0F, 80.0F}, {720.0F, 64.0F});
    GameObject& fill = ui::Picture(back, "BarFill", "bar_fill", {0.0F, 0.0F}, {720.0F, 64.0F});
    engine::Text& remaining = ui::Label(card, "RemainingTime", "Remaining Time: 0:0:0", {0.0F, -10.0F},
                                        {760.0F, 70.0F}, 46.0F);
    // The 30 minutes here and in the "-30 min" label are fixed text. They have to be kept equal to
    // what the handler takes off for a video.
    ui::Label(card, "Hint", "Finish now with cash, or watch a video to take 30 minutes off.", {0.0F, -120.0F},
              {760.0F, 110.0F}, 36.0F, TextAlignment::MiddleCenter, palette::kInkSoft);

    // Two buttons of this width at -195 and 195 leave 30 between them and end at 375, inside the
    // card's half width of 440.
    const Vector2 shortcut{360.0F, 170.0F};
    engine::Button& cash = ui::ButtonNode(card, "FinishNowBtn", "button", {-195.0F, -320.0F}, shortcut, palette::kTeal);
    ui::Label(cash.gameObject(), "Caption", "Finish now", {0.0F, 35.0F}, {340.0F, 60.0F}, 44.0F,
              TextAlignment::MiddleCenter, palette::kWhite);
    ui::Picture(cash.gameObject(), "Icon", "icon_cash", {-40.0F, -30.0F}, {60.0F, 60.0F});
    // The "1" is a starting text; the label's address goes to the handler as `UpgradingCash`.
    engine::Text& price = ui::Label(cash.gameObject(), "Price", "1", {35.0F, -30.0F}, {90.0F, 60.0F}, 48.0F,
                                    TextAlignment::MiddleLeft, palette::kWhite);
    engine::Button& video = ui::ButtonNode(card, "VideoBtn", "button", {195.0F, -320.0F}, shortcut, palette::kGreen);
    ui::Label(video.gameObject(), "Caption", "Watch video", {0.0F, 35.0F}, {340.0F, 60.0F}, 44.0F,
              TextAlignment::MiddleCenter, palette::kWhite);
    ui::Label(video.gameObject(), "Bonus", "-30 min", {0.0F, -30.0F}, {340.0F, 60.0F}, 40.0F,
              TextAlignment::MiddleCenter, palette::kWhite);

    dialogs.UpgradingPopup = root;
    // The handler needs the image of the fill, not its object, to set how much of the bar is
    // shown.
    dialogs.UpgradingSlider = fill.GetComponent<engine::Image>();
    dialogs.UpgradingCash = &price;
    dialogs.RemainingTime = &remaining;
    // One `Ref` copied into the three listeners, so none of them depends on the local reference
    // `dialogs`.
    const engine::Ref<DialogPanelHandler> self = &dialogs;
    close.onClick.AddListener([self] {
        if (self) self->HideUpgradingPopup();
    });
    // Escape clicks the cross, so it takes the same way through `HideUpgradingPopup` as a tap
    // does.
    EscapeTo(close, *root);
    cash.onClick.AddListener([self] {
        if (self) self->OnUpgradingCashClick();
    });
    video.onClick.AddListener([self] {
        if (self) self->OnUpgradingAdClick();
    });
}

// Gives the cross its look and place but no behaviour: the caller still has to wrap it in
// `EscapeTo` and add what a click does.
engine::Button& CloseCorner(GameObject& card, Vector2 pos) {
    engine::Button& close = ui::ButtonNode(card, "CloseBtn", "button_round", pos, {96.0F, 96.0F}, palette::kAmber);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {54.0F, 54.0F});
    return close;
}

// A video button: its caption over a line saying what it brings.
engine::Button& VideoButton(GameObject& card, Vector2 pos, Vector2 size, std::string_view caption,
                            std::string_view reward) {
    // Adds no listener; the callers do that with `OnClick`. Both lines of text are 20 narrower
    // than the button, so a 360 wide button gets 340 wide labels.
    engine::Button& video = ui::ButtonNode(card, "VideoBtn", "button", pos, size, palette::kGreen);
    ui::Label(video.gameObject(), "Caption", caption, {0.0F, 30.0F}, {size.x - 20.0F, 60.0F}, 44.0F,
              TextAlignment::MiddleCenter, palette::kWhite);
    ui::Label(video.gameObject(), "Reward", reward, {0.0F, -32.0F}, {size.x - 20.0F, 56.0F}, 38.0F,
              TextAlignment::MiddleCenter, palette::kWhite);
    return video;
}

// Connects a click to the handler. `fn` is copied into the listener and called with the handler
// only if the `Ref` still holds it, so callers can pass a lambda without captures and leave the
// test to this function.
template <class Fn>
void OnClick(engine::Button& button, DialogPanelHandler& dialogs, Fn fn) {
    button.onClick.AddListener([self = engine::Ref<DialogPanelHandler>(&dialogs), fn] {
        if (self) fn(*self);
    });
}

// The bell or the doubler (the handler writes which): its picture, what it does, the time left,
// and the two ways to buy more time.
void BuildPowerupPopup(GameObject& layer, DialogPanelHandler& dialogs) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(layer, "PowerupPopup", {880.0F, 1000.0F}, root);
    engine::Text& title = ui::Label(card, "Title", "", {0.0F, 400.0F}, {640.0F, 100.0F}, 62.0F);
    // Read from the inside out: the cross is made, registered for Escape, then given its listener.
    // Closing goes through the handler here, not through `CloseOnClick`.
    OnClick(EscapeTo(CloseCorner(card, {380.0F, 400.0F}), *root), dialogs,
            [](DialogPanelHandler& d) { d.HidePowerupsPopup(); });
    GameObject& icon = ui::Picture(card, "Icon", "", {0.0F, 220.0F}, {220.0F, 220.0F});
    engine::Text& info = ui::Label(card, "Info", "", {0.0F, 60.0F}, {780.0F, 90.0F}, 42.0F,
                                   TextAlignment::MiddleCenter, palette::kInkSoft);
    ui::Picture(card, "Clock", "icon_clock", {-250.0F, -45.0F}, {70.0F, 70.0F});
    engine::Text& timer = ui::Label(card, "Timer", "00:00:00", {20.0F, -45.0F}, {420.0F, 80.0F}, 56.0F);
    GameObject& back = ui::Picture(card, "BarBack", "bar_back", {0.0F, -130.0F}, {720.0F, 50.0F});
    GameObject& fill = ui::Picture(back, "BarFill", "bar_fill", {0.0F, 0.0F}, {720.0F, 50.0F}, palette::kAmber);
    // The bar starts empty, as no time has been bought when the scene is built.
    fill.GetComponent<engine::Image>()->SetFillAmount(0.0F);

    const Vector2 buy{360.0F, 170.0F};
    engine::Button& cash = ui::ButtonNode(card, "CashBtn", "button", {-195.0F, -320.0F}, buy, palette::kTeal);
    ui::Label(cash.gameObject(), "Caption", "+30 min", {0.0F, 30.0F}, {340.0F, 60.0F}, 44.0F,
              TextAlignment::MiddleCenter, palette::kWhite);
    ui::Picture(cash.gameObject(), "Icon", "icon_cash", {-40.0F, -32.0F}, {60.0F, 60.0F});
    // Unlike the price in the upgrading popup, this label is not given to the handler. The 2, the
    // "+30 min" and the "+15 min" are fixed text and must match what the handler charges and
    // grants.
    ui::Label(cash.gameObject(), "Price", "2", {35.0F, -32.0F}, {90.0F, 60.0F}, 48.0F, TextAlignment::MiddleLeft,
              palette::kWhite);
    engine::Button& video = VideoButton(card, {195.0F, -320.0F}, buy, "Watch video", "+15 min");
    OnClick(cash, dialogs, [](DialogPanelHandler& d) { d.OnPowerupCashClick(); });
    OnClick(video, dialogs, [](DialogPanelHandler& d) { d.OnPowerupAdClick(); });

    // One popup serves both boosts, so the handler gets title, picture, info and timer to rewrite,
    // and also the two buttons themselves.
    dialogs.PowerupPopup = root;
    dialogs.PowerupSlider = fill.GetComponent<engine::Image>();
    dialogs.PowerupTitle = &title;
    dialogs.PowerupIcon = icon.GetComponent<engine::Image>();
    dialogs.PowerupInfo = &info;
    dialogs.PowerupTimer = &timer;
    dialogs.PowerupCashBtn = &cash;
    dialogs.PowerupAdBtn = &video;
    // Title, sprite name and explanation for each boost, the three things that differ between the
    // two uses of this popup.
    dialogs.bellLook = {"Bell", "bell", "Everything in the game runs twice as fast."};
    dialogs.doublerLook = {"Doubler", "doubler", "Every coin you earn counts twice."};
}

// Short of coins: a video for a stretch of the current earnings (the handler writes how much,
// and hides the offer when there is nothing to give).
void BuildNoCoinsPopup(GameObject& layer, DialogPanelHandler& dialogs) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(layer, "NoCoinsPopup", {860.0F, 900.0F}, root);
    ui::Label(card, "Title", "Not enough coins", {0.0F, 350.0F}, {640.0F, 100.0F}, 58.0F);
    // Closing needs nothing from the handler, so the cross hides the root directly.
    CloseOnClick(EscapeTo(CloseCorner(card, {370.0F, 350.0F}), *root), *root);
    ui::Picture(card, "Icon", "icon_coin", {0.0F, 190.0F}, {180.0F, 180.0F});
    ui::Label(card, "Text", "Sell more animals to earn the coins for this.", {0.0F, 40.0F}, {760.0F, 100.0F}, 40.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    // Groups the question, the amount and the video button under one node. Hiding it removes the
    // whole offer at once, while the title and the advice to sell animals stay, being children of
    // the card.
    GameObject& offer = ui::Node(card, "Offer", {0.0F, -220.0F}, {760.0F, 340.0F});
    ui::Label(offer, "Ask", "Or watch a video for", {0.0F, 120.0F}, {700.0F, 60.0F}, 40.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    GameObject& amount = ui::Picture(offer, "Amount", "panel", {0.0F, 40.0F}, {420.0F, 90.0F});
    ui::Picture(amount, "Coin", "icon_coin", {-150.0F, 0.0F}, {64.0F, 64.0F});
    engine::Text& text = ui::Label(amount, "Text", "", {30.0F, 0.0F}, {320.0F, 80.0F}, 50.0F,
                                   TextAlignment::MiddleLeft);
    // The click goes to the handler and does not hide this popup here.
    OnClick(VideoButton(offer, {0.0F, -95.0F}, {420.0F, 150.0F}, "Watch video", "Free coins"), dialogs,
            [](DialogPanelHandler& d) { d.WatchVideoForCoins(); });
    dialogs.BuyMoreCoinPopup = root;
    // The amount label starts empty, so the handler has to write it before the offer is shown.
    dialogs.BuyMoreCoinsText = &text;
    dialogs.BuyMoreCoinsOffer = &offer;
}

// Short of cash: a video for 2 cash.
void BuildNoCashPopup(GameObject& layer, DialogPanelHandler& dialogs) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(layer, "BuyMoreCashPopup", {860.0F, 820.0F}, root);
    ui::Label(card, "Title", "Not enough cash", {0.0F, 310.0F}, {640.0F, 100.0F}, 58.0F);
    CloseOnClick(EscapeTo(CloseCorner(card, {370.0F, 310.0F}), *root), *root);
    ui::Picture(card, "Icon", "icon_cash", {0.0F, 150.0F}, {200.0F, 170.0F});
    ui::Label(card, "Text", "You need more cash for this.", {0.0F, 10.0F}, {760.0F, 80.0F}, 40.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    ui::Label(card, "Ask", "Watch a video for 2 cash.", {0.0F, -70.0F}, {760.0F, 70.0F}, 40.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    // The 2 cash named in the button and the line above is fixed text, to be kept in step with
    // what the handler grants.
    OnClick(VideoButton(card, {0.0F, -240.0F}, {420.0F, 150.0F}, "Watch video", "+2 cash"), dialogs,
            [](DialogPanelHandler& d) { d.WatchVideoForCash(); });
    // The root is all the handler gets, because no text in this popup changes.
    dialogs.BuyMoreCashPopup = root;
}

// The confirmation every video offer opens; the watch button asks the ad gateway for the video.
void BuildWatchAdsPopup(GameObject& layer, DialogPanelHandler& dialogs) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(layer, "WatchAdsPopup", {860.0F, 700.0F}, root);
    ui::Label(card, "Title", "Watch a video?", {0.0F, 250.0F}, {780.0F, 90.0F}, 58.0F);
    ui::Picture(card, "Icon", "icon_clock", {0.0F, 110.0F}, {150.0F, 150.0F});
    ui::Label(card, "Text", "Watch a short video to get your reward.", {0.0F, -40.0F}, {760.0F, 100.0F}, 42.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    engine::Button& notNow =
        ui::ButtonNode(card, "NotNowBtn", "button", {-190.0F, -230.0F}, kButtonSize, palette::kGrey, "Not now", 48.0F);
    // Escape counts as "Not now", so leaving that way does not start a video.
    CloseOnClick(EscapeTo(notNow, *root), *root);
    engine::Button& watch =
        ui::ButtonNode(card, "WatchBtn", "button", {190.0F, -230.0F}, kButtonSize, palette::kGreen, "Watch", 48.0F);
    // The popup closes first, so the break starts over the screen the player asked from.
    CloseOnClick(watch, *root);
    // This is the second listener on the same button, so the order of these two calls is what puts
    // the closing first.
    OnClick(watch, dialogs, [](DialogPanelHandler& d) { d.YesForVideoAds(); });
    dialogs.WatchAdsPopup = root;
}

}  // namespace

// Builds the layer, then the popups from the lowest to the topmost. To add a popup, choose its
// place by what it may have to cover: one built earlier would appear underneath the popup that
// opened it.
void BuildDialogs(GameObject& canvas) {
    GameObject& layer = ui::Node(canvas, "Dialogs", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    auto& dialogs = layer.AddComponent<DialogPanelHandler>();
    // The upgrading popup first: the others may open over it.
    BuildUpgradingPopup(layer, dialogs);
    // One row per upgrade message. `slot` is a pointer to a handler field, so a single loop can
    // fill four different fields.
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
    };
    // `m.slot` is read first and then applied to `dialogs`: the first pass stores the food machine
    // popup's root in `dialogs.foodUpgradedPopup`.
    for (const Message& m : messages) dialogs.*m.slot = &MessagePopup(layer, m.name, m.sprite, m.title, m.text);
    BuildPowerupPopup(layer, dialogs);
    // The shortage popups open over the upgrading and powerup popups, the confirmation over all.
    BuildNoCoinsPopup(layer, dialogs);
    BuildNoCashPopup(layer, dialogs);
    // Built after the popups that offer videos, so that it appears above them.
    dialogs.AdsNotAvailablePopup = &MessagePopup(layer, "AdsNotAvailablePopup", "icon_clock", "No video",
                                                 "There is no video to watch right now. Try again later.");
    BuildWatchAdsPopup(layer, dialogs);
    // The tutorial closes these with the popups.
    dialogs.map = canvas.Find("MapScreen");
    // Both screens are looked up by name once, at this point, so they have to be on the canvas
    // before `BuildDialogs` runs; one added later is not picked up.
    dialogs.warehouse = canvas.Find("WarehouseScreen");
}

}  // namespace content
