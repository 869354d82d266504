/*
 * Registers the splash, intro and game scenes with the world and builds the game scene in full.
 * Builder functions add the bars, the map, the dialogs and the loading screen to one canvas and
 * note the pieces they make in a shared SceneRefs. BuildGameScene then adds the wallet, the game
 * state and other controllers to a separate Systems object and hands them those pieces, so the
 * builders have to run before the wiring. The order of the builder calls is also the stacking
 * order on the canvas. Button handlers are attached last, once the controllers they call exist.
 */
#include "content/scenes.hpp"

#include <array>
#include <string>

#include "content/developer_tools.hpp"
#include "content/room_template.hpp"
#include "content/screens/achievements.hpp"
#include "content/screens/daily.hpp"
#include "content/screens/dialogs.hpp"
#include "content/screens/offline_earnings.hpp"
#include "content/screens/store.hpp"
#include "content/screens/settings.hpp"
#include "content/screens/onboarding.hpp"
#include "content/screens/videos.hpp"
#include "content/screens/warehouse.hpp"
#include "content/ui_kit.hpp"
#include "engine/closable.hpp"
#include "engine/world.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/currency_screen_creater.hpp"
#include "game/core/save/save_data.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/shell/direction_anim.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/map_size_setter.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
using engine::Vector3;
namespace palette = ui::palette;
using brindlewick::CurrencyUnit;

// Both bar heights also decide how tall the room view is and where it sits, so changing one moves
// the room view along with the bar.
constexpr float kTopBarHeight = 170.0F;
constexpr float kBottomBarHeight = 170.0F;
constexpr float kMapViewHeight = 1400.0F;  // one map area fills the map's view

// Holds bare pointers, so the table below must be filled with string literals or other text that
// lives as long as the program.
struct AreaLook {
    const char* title;
    const char* sprite;
};
// The index is the area number: it must follow the order of the game data's mapAreas and of the
// pet, water, farm, bird and wild positions given to the map sizer. An entry left out would still
// compile, but with null pointers that BuildMap would turn into a std::string.
constexpr std::array<AreaLook, kAreaCount> kAreaLooks{{{"Pet Corner", "map_area_pet"},
                                                        {"Water World", "map_area_water"},
                                                        {"Farmyard", "map_area_farm"},
                                                        {"Bird Park", "map_area_bird"},
                                                        {"Wild Lands", "map_area_wild"}}};

// The label that floats up from the coin counter: the normal look, the doubled look, the text.
engine::Template CoinsLabelTemplate() {
    // The function captures nothing, so it can be run for one label after another. The amount
    // stays empty here, because it differs from label to label.
    return {"CoinsLabel", [](GameObject& root) {
                root.SetSizeDelta({300.0F, 80.0F});
                ui::Picture(root, "Normal", "label_coin", {0.0F, 0.0F}, {300.0F, 80.0F});
                // Fills the same rectangle as the normal look and starts hidden; switching looks
                // is a matter of which of the two is active.
                ui::Picture(root, "Doubled", "label_coin_doubled", {0.0F, 0.0F}, {300.0F, 80.0F})
                    .SetActive(false);
                ui::Label(root, "Amount", "", {0.0F, 0.0F}, {280.0F, 70.0F}, 40.0F,
                          TextAlignment::MiddleCenter, palette::kWhite);
                // The label gets its own animation component, set to 1.1 seconds and an offset of
                // 140 units, so nothing in this scene has to keep track of labels in flight.
                auto& anim = root.AddComponent<brindlewick::DirectionAnim>();
                anim.time = 1.1F;
                anim.yOffset = 140.0F;
                anim.startYPos = 0.0F;
                anim.easeType = engine::EaseType::OutQuad;
                anim.destroyOnComplete = true;
                anim.animName = "coins";
            }};
}

// The cash counterpart of the coin label, with a single look. Its startYPos is not set, so the
// component's own default applies, and its offset is 120 units rather than 140.
engine::Template CashLabelTemplate() {
    return {"CashLabel", [](GameObject& root) {
                root.SetSizeDelta({200.0F, 70.0F});
                ui::Picture(root, "Icon", "icon_cash", {-60.0F, 0.0F}, {60.0F, 60.0F});
                ui::Label(root, "Amount", "", {30.0F, 0.0F}, {140.0F, 70.0F}, 40.0F,
                          TextAlignment::MiddleLeft, palette::kTeal);
                auto& anim = root.AddComponent<brindlewick::DirectionAnim>();
                anim.time = 1.1F;
                anim.yOffset = 120.0F;
                anim.easeType = engine::EaseType::OutQuad;
                anim.destroyOnComplete = true;
                anim.animName = "cash";
            }};
}

// One line of the coin legend. With positions measured from the middle, the coin covers x -360 to
// -300 and the text -260 to 340, so both fit in the 760 wide row, which reaches from -380 to 380.
engine::Template LegendRowTemplate() {
    return {"LegendRow", [](GameObject& root) {
                root.SetSizeDelta({760.0F, 84.0F});
                ui::Label(root, "Text", "", {40.0F, 0.0F}, {600.0F, 84.0F}, 42.0F,
                          TextAlignment::MiddleLeft);
                ui::Picture(root, "Coin", "icon_coin", {-330.0F, 0.0F}, {60.0F, 60.0F});
            }};
}

// Carries pointers from the builders to the wiring in BuildGameScene and lives no longer than that
// call. The objects belong to the scene, not to this struct. Handlers that run later therefore
// capture an engine::Ref to the object they need and never a pointer to this struct.
struct SceneRefs {
    GameObject* canvas = nullptr;
    GameObject* roomContainer = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* cashText = nullptr;
    GameObject* coinsParent = nullptr;
    GameObject* cashParent = nullptr;
    GameObject* mapScreen = nullptr;
    GameObject* mapPanel = nullptr;
    GameObject* mapFrame = nullptr;
    GameObject* mapContent = nullptr;
    engine::Button* mapButton = nullptr;
    engine::Button* mapClose = nullptr;
    GameObject* bottomButtons = nullptr;
    // Both lists are indexed by room number, not by place on the map. A room that no area lists
    // keeps an empty entry, so test an entry before using it.
    std::vector<engine::Ref<engine::Button>> roomButtons;
    std::vector<engine::Ref<engine::Text>> roomPrices;
    GameObject* unlockDialog = nullptr;
    engine::Text* unlockPrice = nullptr;
    engine::Button* unlockConfirm = nullptr;
    GameObject* loading = nullptr;
    GameObject* legend = nullptr;
    GameObject* legendRows = nullptr;
    engine::Button* legendButton = nullptr;
    GameObject* fieldGuide = nullptr;
    engine::Text* fieldGuideText = nullptr;
    GameObject* vetGuide = nullptr;
    GameObject* chestParent = nullptr;
    DeveloperPanel developer;
};

void BuildTopBar(GameObject& canvas, SceneRefs& r) {
    // The canvas origin is its middle, so half the canvas less half the bar puts the bar's upper
    // edge on the canvas edge: its centre lies 85 units below the top.
    const float y = kCanvasHeight / 2 - kTopBarHeight / 2;
    GameObject& bar = ui::Picture(canvas, "TopBar", "panel_header", {0.0F, y},
                                  {kCanvasWidth, kTopBarHeight}, palette::kCream);
    // The three items share the bar by hand-set numbers: coins span x -480 to -20, cash 55 to 355
    // and the legend button 393 to 497. Widening one means moving its neighbours.
    GameObject& coins = ui::Picture(bar, "Coins", "panel", {-250.0F, -6.0F}, {460.0F, 108.0F});
    ui::Picture(coins, "Icon", "icon_coin", {-180.0F, 0.0F}, {84.0F, 84.0F});
    r.coinsText = &ui::Label(coins, "CoinsText", "0", {45.0F, 0.0F}, {330.0F, 90.0F}, 54.0F,
                             TextAlignment::MiddleLeft);
    GameObject& cash = ui::Picture(bar, "Cash", "panel", {205.0F, -6.0F}, {300.0F, 108.0F});
    ui::Picture(cash, "Icon", "icon_cash", {-100.0F, 0.0F}, {80.0F, 80.0F});
    r.cashText = &ui::Label(cash, "CashText", "0", {40.0F, 0.0F}, {180.0F, 90.0F}, 54.0F,
                            TextAlignment::MiddleLeft);
    engine::Button& legend = ui::ButtonNode(bar, "LegendButton", "button_round", {445.0F, -6.0F},
                                            {104.0F, 104.0F}, palette::kAmber);
    ui::Picture(legend.gameObject(), "Icon", "icon_info", {0.0F, 0.0F}, {60.0F, 60.0F});
    r.legendButton = &legend;
    // The floating labels start under the counters (the wallet places them at x 200 and -110).
    r.coinsParent = &ui::Node(bar, "CoinsFloat", {-450.0F, -130.0F}, {10.0F, 10.0F});
    // Together with the wallet's offsets the labels land on the counters' centres: -450 + 200 =
    // -250 for the coins and 315 - 110 = 205 for the cash. Moving a counter means moving its float
    // node by the same amount.
    r.cashParent = &ui::Node(bar, "CashFloat", {315.0F, -130.0F}, {10.0F, 10.0F});
}

void BuildBottomBar(GameObject& canvas, SceneRefs& r) {
    const float y = -kCanvasHeight / 2 + kBottomBarHeight / 2;
    GameObject& bar = ui::Picture(canvas, "BottomBar", "panel_header", {0.0F, y},
                                  {kCanvasWidth, kBottomBarHeight}, palette::kCream);
    // Turns the header picture upside down so that it suits the lower edge. The turn applies to
    // the bar's children too, hence the second half turn on the holder below.
    bar.SetLocalEulerZ(180.0F);
    // New buttons belong on this holder, not on the bar, or they would appear upside down. The
    // names BottomBar and Buttons are part of a path that BuildGameScene looks up later, so
    // renaming either breaks that lookup.
    GameObject& holder = ui::Node(bar, "Buttons", {0.0F, 0.0F}, {kCanvasWidth, kBottomBarHeight});
    holder.SetLocalEulerZ(180.0F);  // undo the bar's flip for what sits on it
    engine::Button& map = ui::ButtonNode(holder, "MapButton", "button", {0.0F, 4.0F}, {340.0F, 116.0F},
                                         palette::kGreen);
    ui::Picture(map.gameObject(), "Icon", "icon_map", {-95.0F, 0.0F}, {80.0F, 80.0F});
    ui::Label(map.gameObject(), "Caption", "Map", {40.0F, 0.0F}, {180.0F, 90.0F}, 52.0F,
              TextAlignment::MiddleCenter, palette::kWhite);
    r.mapButton = &map;
    r.bottomButtons = &holder;
    BuildDeveloperButton(holder, r.developer);
}

// Builds the map as a column of areas inside a scrolling view, with a tile for each listed room,
// and leaves it hidden. The tiles get no click handler here, because the game state that opens
// rooms is created later; BuildGameScene attaches it through roomButtons.
void BuildMap(GameObject& canvas, const GameContent& game, SceneRefs& r) {
    GameObject& screen = ui::Node(canvas, "MapScreen", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    ui::Picture(screen, "Dim", "dim", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, palette::kDim);
    // This button covers the whole screen and gets no listener here: a tap beside the panel ends
    // on it instead of reaching the room behind.
    screen.AddComponent<engine::Button>();
    // The space the map panel may fill, inside the screen's edges; the panel copies its size.
    r.mapFrame = &ui::Node(screen, "Frame", {0.0F, -10.0F}, {1010.0F, 1700.0F});
    GameObject& panel = ui::Picture(screen, "Panel", "panel", {0.0F, -10.0F}, {1010.0F, 1700.0F},
                                    palette::kCream);
    ui::Label(panel, "Title", "World Map", {0.0F, 770.0F}, {700.0F, 100.0F}, 64.0F);
    engine::Button& close = ui::ButtonNode(panel, "Close", "button_round", {435.0F, 770.0F},
                                           {96.0F, 96.0F}, palette::kAmber);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {54.0F, 54.0F});
    // The handler runs long after this function has returned, so it holds a Ref and tests it in
    // case the screen is gone by then.
    close.onClick.AddListener([s = engine::Ref<GameObject>(&screen)] {
        if (s) s->SetActive(false);
    });
    screen.AddComponent<engine::Closable>().closeButton = &close;
    r.mapClose = &close;

    GameObject& view = ui::Node(panel, "View", {0.0F, -70.0F}, {940.0F, kMapViewHeight});
    view.AddComponent<engine::ScrollRect>();
    // One view height per area; five areas make 5 x 1400 = 7000 units.
    const float contentHeight = kMapViewHeight * kAreaCount;
    GameObject& map = ui::Node(view, "Map", {0.0F, 0.0F}, {940.0F, contentHeight});
    r.mapContent = &map;

    // Sized before the loop because the tiles are made area by area and write to their room's
    // number, which need not come in rising order.
    r.roomButtons.assign(game.rooms.size(), {});
    r.roomPrices.assign(game.rooms.size(), {});
    for (int a = 0; a < kAreaCount; ++a) {
        // Areas are stacked downward from the top of the content. With a height of 7000, area 0
        // has its top at 3500 and its centre at 2800, area 1 its centre at 1400, and area 4 its
        // centre at -2800.
        const float top = contentHeight / 2 - kMapViewHeight * static_cast<float>(a);
        // The picture is 30 units shorter than its slot, which leaves a gap between neighbouring
        // areas.
        GameObject& area = ui::Picture(map, std::string("Area_") + kAreaLooks[a].title,
                                       kAreaLooks[a].sprite, {0.0F, top - kMapViewHeight / 2},
                                       {920.0F, kMapViewHeight - 30.0F});
        ui::Label(area, "Title", kAreaLooks[a].title, {0.0F, kMapViewHeight / 2 - 90.0F},
                  {700.0F, 90.0F}, 56.0F, TextAlignment::MiddleCenter, palette::kInk);
        const MapArea& data = game.mapAreas[static_cast<std::size_t>(a)];
        for (int k = 0; k < data.roomCount; ++k) {
            const int room = data.firstRoom + k;
            // The area data may name rooms that do not exist; those are skipped, as their number
            // would index past the room list and the two reference lists.
            if (room < 0 || room >= static_cast<int>(game.rooms.size())) continue;
            const RoomParams& p = game.rooms[static_cast<std::size_t>(room)];
            // Two columns, the fifth room centred below.
            const float x = k == 4 ? 0.0F : (k % 2 == 0 ? -215.0F : 215.0F);
            // The whole-number division gives the row: k 0 and 1 sit at 330, 2 and 3 at -55, and 4
            // at -440. Rows are 385 apart for tiles 360 high. The pattern is made for five rooms
            // an area: a sixth would share the last row and overlap the centred tile.
            const float y = 330.0F - 385.0F * static_cast<float>(k / 2);
            GameObject& tile = ui::Picture(area, "Room_" + p.animalManaging, "map_room", {x, y},
                                           {390.0F, 360.0F});
            // The first child is the unlocked marker.
            ui::Picture(tile, "Unlocked", "icon_check", {150.0F, 140.0F}, {70.0F, 70.0F}).SetActive(false);
            ui::Picture(tile, "Animal", "animal:" + p.animalManaging, {0.0F, 55.0F}, {160.0F, 160.0F});
            ui::Label(tile, "Name", p.animalManaging, {0.0F, -60.0F}, {360.0F, 58.0F}, 42.0F);
            // The game state writes the stored price here and hides it once the room is bought.
            engine::Text& price = ui::Label(tile, "Price", "", {30.0F, -118.0F}, {230.0F, 50.0F}, 36.0F,
                                            TextAlignment::MiddleLeft, palette::kInkSoft);
            ui::Picture(price.gameObject(), "Coin", "icon_coin", {-140.0F, 0.0F}, {44.0F, 44.0F});
            // The button sits on the tile itself, so the whole tile is the tap area.
            auto& button = tile.AddComponent<engine::Button>();
            button.interactable = false;  // until the game state opens it
            // Stored under the room number and not under k, because the click handler passes this
            // index on to SpawnRoom.
            r.roomButtons[static_cast<std::size_t>(room)] = &button;
            r.roomPrices[static_cast<std::size_t>(room)] = &price;
        }
    }
    r.mapScreen = &screen;
    r.mapPanel = &panel;
    // Hidden after everything is in place; the map button shows it again.
    screen.SetActive(false);
}

// Builds the question asked before a room is bought. The price is left empty and the confirm
// button has no handler yet: both depend on the game state, which gets the price text and is
// connected to the button in BuildGameScene.
void BuildUnlockDialog(GameObject& canvas, SceneRefs& r) {
    GameObject* root = nullptr;
    GameObject& card = ui::Dialog(canvas, "UnlockAnimalDialog", {860.0F, 820.0F}, &root);
    ui::Label(card, "Title", "Open a new room", {0.0F, 320.0F}, {760.0F, 100.0F}, 60.0F);
    ui::Picture(card, "Lock", "icon_lock", {0.0F, 110.0F}, {220.0F, 220.0F});
    ui::Label(card, "Ask", "Unlock this room for", {0.0F, -60.0F}, {760.0F, 70.0F}, 44.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    GameObject& price = ui::Picture(card, "Price", "panel", {0.0F, -150.0F}, {420.0F, 96.0F});
    ui::Picture(price, "Coin", "icon_coin", {-140.0F, 0.0F}, {70.0F, 70.0F});
    r.unlockPrice = &ui::Label(price, "PriceText", "", {40.0F, 0.0F}, {300.0F, 86.0F}, 52.0F,
                               TextAlignment::MiddleLeft);
    r.unlockConfirm = &ui::ButtonNode(card, "Unlock", "button", {180.0F, -300.0F}, {340.0F, 116.0F},
                                      palette::kGreen, "Unlock", 50.0F);
    engine::Button& later = ui::ButtonNode(card, "NotNow", "button", {-180.0F, -300.0F},
                                           {340.0F, 116.0F}, palette::kGrey, "Not now", 50.0F);
    // Declining just hides the dialog, so the same one can be shown again for another room.
    later.onClick.AddListener([d = engine::Ref<GameObject>(root)] {
        if (d) d->SetActive(false);
    });
    root->AddComponent<engine::Closable>().closeButton = &later;
    r.unlockDialog = root;
}

// A short message on a card with an OK button that closes it; returns the message.
engine::Text& GuidePopup(GameObject& canvas, std::string name, std::string_view title, std::string_view message,
                         GameObject** outRoot) {
    // Fills in *outRoot, which the lines below read, so this call has to come first and outRoot
    // must not be null.
    GameObject& card = ui::Dialog(canvas, std::move(name), {860.0F, 640.0F}, outRoot);
    ui::Label(card, "Title", title, {0.0F, 220.0F}, {760.0F, 100.0F}, 60.0F);
    ui::Picture(card, "Lock", "icon_lock", {-330.0F, 220.0F}, {80.0F, 80.0F});
    engine::Text& text = ui::Label(card, "Text", message, {0.0F, 20.0F}, {740.0F, 240.0F}, 44.0F,
                                   TextAlignment::MiddleCenter, palette::kInkSoft);
    engine::Button& ok = ui::ButtonNode(card, "Ok", "button", {0.0F, -210.0F}, {340.0F, 116.0F}, palette::kGreen,
                                        "OK", 50.0F);
    ok.onClick.AddListener([d = engine::Ref<GameObject>(*outRoot)] {
        if (d) d->SetActive(false);
    });
    (*outRoot)->AddComponent<engine::Closable>().closeButton = &ok;
    return text;
}

void BuildGuidePopups(GameObject& canvas, SceneRefs& r) {
    // The field writes its own requirement into the text when it shows the popup.
    r.fieldGuideText = &GuidePopup(canvas, "FieldUnlockGuide", "Locked field", "", &r.fieldGuide);
    // This message never changes while the game runs, so the returned text is not kept; the field
    // popup above keeps its text because the field rewrites it.
    GuidePopup(canvas, "VetUnlockGuide", "Locked vet", "Upgrade manager to Level 3 to unlock the vet.", &r.vetGuide);
}

// Covers the canvas while a room is loading. The picture must stay the first child, so anything
// added to this screen has to come after it.
void BuildLoadingScreen(GameObject& canvas, SceneRefs& r) {
    GameObject& screen = ui::Node(canvas, "Loadingscreen", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    // The first child holds the loading image.
    ui::Picture(screen, "Image", "", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    // Has no listener here; it keeps taps from reaching the room and buttons underneath while the
    // screen is up.
    screen.AddComponent<engine::Button>();
    GameObject& plate = ui::Picture(screen, "Plate", "panel", {0.0F, -690.0F}, {640.0F, 150.0F},
                                    palette::kCream);
    ui::Label(plate, "Title", "Brindlewick", {0.0F, 22.0F}, {600.0F, 80.0F}, 58.0F);
    ui::Label(plate, "Hint", "Loading...", {0.0F, -40.0F}, {600.0F, 50.0F}, 36.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    r.loading = &screen;
    screen.SetActive(false);
}

// Builds the frame of the legend without any rows. The rows are made from LegendRowTemplate by the
// component that BuildGameScene adds at its end, with the node kept in legendRows as their
// container.
void BuildLegend(GameObject& canvas, SceneRefs& r) {
    GameObject* root = nullptr;
    GameObject& card = ui::Dialog(canvas, "CurrencyLegend", {900.0F, 1500.0F}, &root);
    ui::Label(card, "Title", "Coin sizes", {0.0F, 670.0F}, {600.0F, 100.0F}, 60.0F);
    ui::Label(card, "Hint", "Each step is a thousand of the one before", {0.0F, 590.0F},
              {820.0F, 60.0F}, 34.0F, TextAlignment::MiddleCenter, palette::kInkSoft);
    engine::Button& close = ui::ButtonNode(card, "Close", "button_round", {385.0F, 670.0F},
                                           {96.0F, 96.0F}, palette::kAmber);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {54.0F, 54.0F});
    close.onClick.AddListener([d = engine::Ref<GameObject>(root)] {
        if (d) d->SetActive(false);
    });
    root->AddComponent<engine::Closable>().closeButton = &close;
    GameObject& view = ui::Node(card, "View", {0.0F, -90.0F}, {800.0F, 1240.0F});
    view.AddComponent<engine::ScrollRect>();
    GameObject& rows = ui::Node(view, "Rows", {0.0F, 0.0F}, {800.0F, 1240.0F});
    // Stacks the rows, so they need no positions of their own. With rows 84 high and 12 between
    // them, thirteen take 13 x 84 + 12 x 12 = 1236 of the view's 1240 units; a longer list has to
    // be scrolled.
    auto& stack = rows.AddComponent<engine::LayoutGroup>();
    stack.direction = engine::LayoutDirection::Vertical;
    stack.spacing = 12.0F;
    r.legend = root;
    r.legendRows = &rows;
}

// Builds the game scene from the game data in three steps: the canvas with its screens, the
// controllers on Systems, then the links between them. The controllers start after this function
// is done, so a field they read at their start must be set in here.
void BuildGameScene(engine::World& world, const GameContent& game) {
    // The old scene is gone (its removal saves were suppressed during a reset) and nothing of
    // the new one has run yet: saving starts again here.
    brindlewick::SaveData::EndResetSuppression();
    SceneRefs r;
    GameObject& systems = world.CreateObject("Systems");
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.SetSizeDelta({kCanvasWidth, kCanvasHeight});
    canvas.AddComponent<engine::Image>().color = palette::kSky;
    r.canvas = &canvas;

    // The room view scrolls the room; rooms are spawned into its content.
    const float viewHeight = kCanvasHeight - kTopBarHeight - kBottomBarHeight;
    // The height and the offset place the view exactly between the bars. With equal bars the
    // offset is 0; a bottom bar 40 units taller than the top one would lift the centre by 20.
    GameObject& roomView = ui::Node(canvas, "RoomView", {0.0F, (kBottomBarHeight - kTopBarHeight) / 2},
                                    {kCanvasWidth, viewHeight});
    // A room's first field and its machines sit at the bottom: the view opens there.
    engine::ScrollRect& roomScroll = roomView.AddComponent<engine::ScrollRect>();
    roomScroll.SetVerticalNormalizedPosition(0.0F);
    r.roomContainer = &ui::Node(roomView, "RoomContainer", {0.0F, 0.0F},
                                brindlewick::GameStateController::kRoomContainerSize);

    // Later children of the canvas are drawn over earlier ones, so this sequence is also the
    // layering: bars lowest, then the map and the screens, then the dialogs. Moving a call changes
    // what covers what.
    BuildTopBar(canvas, r);
    BuildBottomBar(canvas, r);
    BuildMap(canvas, game, r);
    screens::BuildWarehouse(world, canvas, game);
    screens::BuildDaily(world, canvas, game);
    screens::BuildAchievements(world, canvas, game);
    BuildUnlockDialog(canvas, r);
    BuildLegend(canvas, r);
    BuildGuidePopups(canvas, r);
    BuildDeveloperPanel(canvas, r.developer);
    BuildDialogs(canvas);
    // Kept by reference because the hints are completed at the end of this function, when the map
    // sizer they point to exists.
    brindlewick::TutorialController& hints = screens::BuildHints(world, canvas);
    // Chest displays open above the screens and dialogs.
    r.chestParent = &ui::Node(canvas, "ChestParent", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    screens::BuildStore(canvas, systems, game);
    BuildLoadingScreen(canvas, r);

    // The wallet.
    auto& wallet = systems.AddComponent<brindlewick::CurrencyManager>();
    wallet.id = "Currency";
    wallet.saveInterval = kPacedSaveSeconds;
    // Coins pass through ToCoins into a CurrencyUnit object of their own, while cash is a plain
    // value and is copied as it is.
    wallet.currencyModel.CurrentAmount = brindlewick::Obj<CurrencyUnit>::Make(ToCoins(game.startingWallet.CurrentAmount));
    wallet.currencyModel.CurrentCash = game.startingWallet.CurrentCash;
    wallet.coinsTemplate = CoinsLabelTemplate();
    wallet.coinsParent = r.coinsParent;
    wallet.cashTemplate = CashLabelTemplate();
    wallet.cashParent = r.cashParent;
    wallet.chest1 = screens::ChestTemplate(1, game);
    wallet.chestParent = r.chestParent;
    // Separate from building the panel, because the panel is needed in the layering above and the
    // wallet is not created until now.
    ConnectDeveloperPanel(r.developer, wallet);

    // The top bar's texts.
    auto& shell = systems.AddComponent<brindlewick::UIHandler>();
    shell.currentCurrencyText = r.coinsText;
    shell.currentCashText = r.cashText;

    // The game state: the room list, the map, the dialogs.
    auto& state = systems.AddComponent<brindlewick::GameStateController>();
    state.id = "GameState";
    auto roomStates = brindlewick::Obj<brindlewick::NetList<brindlewick::Obj<brindlewick::RoomState>>>::Make();
    // Position i means the same room in the states, the templates, the map buttons and the price
    // texts, and it is the number given to SpawnRoom. The states and templates are therefore
    // filled in one pass with nothing skipped.
    for (std::size_t i = 0; i < game.rooms.size(); ++i) {
        const RoomParams& p = game.rooms[i];
        // Made anew on every pass, so that no two rooms share one state object.
        auto rs = brindlewick::Obj<brindlewick::RoomState>::Make();
        rs->isRoomUnlocked = p.isRoomUnlocked;
        rs->RoomPrice = brindlewick::Obj<CurrencyUnit>::Make(ToCoins(p.RoomPrice));
        roomStates->Add(rs);
        state.rooms.push_back(RoomTemplate(p, game.limits));
    }
    state.gameStateModel.RoomStates = roomStates;
    // Kept apart from the list: the tutorial room has no room number, no stored state in
    // RoomStates and no tile on the map.
    state.tutorialRoom = RoomTemplate(game.tutorialRoom, game.limits);
    state.RoomContainer = r.roomContainer;
    state.RoomButtons = r.roomButtons;
    state.RoomPriceTexts = r.roomPrices;
    state.MapScreen = r.mapScreen;
    state.Loadingscreen = r.loading;
    state.loadingImgs = game.loadingImages;
    state.UnlockAnimalDialog = r.unlockDialog;
    state.UnlockAnimalPriceText = r.unlockPrice;
    state.fieldUnlockGuidePopup = r.fieldGuide;
    state.fieldUnlockGuideText = r.fieldGuideText;
    state.vetUnlockGuidePopup = r.vetGuide;
    BuildOfflineEarningPopup(canvas, state);
    // Looked up by its path, so it must already hang under TopBar at this point. Without it the
    // settings are built with a null button.
    engine::GameObject* gear = canvas.Find("TopBar/SettingsButton");
    screens::BuildSettings({&canvas, &systems, gear ? gear->GetComponent<engine::Button>() : nullptr, r.mapButton,
                            r.mapClose},
                           game);
    // Last: the sponsor break plays over everything, the offline popup's doubling included.
    screens::BuildVideos(world, canvas, systems, game);
    // After the tutorial switch, so a scene that builds that switch starts it first; the sponsor
    // break still goes over it.
    brindlewick::MainTutorialManager& tutorial = screens::BuildMainTutorial(world, canvas);
    tutorial.tutorialController = &hints;
    tutorial.unitScrollRect = &roomScroll;
    // The tutorial reaches into the warehouse by object names, so renaming the screen, its panel,
    // the close button or the page cuts these links without a compile error. The two component
    // lookups are guarded, and a missing object leaves the field as it was.
    tutorial.warehouseScreen = canvas.Find("WarehouseScreen");
    if (GameObject* back = canvas.Find("WarehouseScreen/Panel/Close")) tutorial.warehouseBackBtn = back->GetComponent<engine::Button>();
    if (GameObject* page = canvas.Find("WarehouseScreen/Panel/Page_All")) {
        tutorial.warehouseScrollRect = page->GetComponent<engine::ScrollRect>();
    }
    // The tutorial was added to the canvas after the sponsor break and would otherwise lie above
    // it, so the break is moved to the end again.
    if (GameObject* sponsorBreak = canvas.Find("SponsorBreak")) sponsorBreak->SetAsLastSibling();
    for (std::size_t i = 0; i < r.roomButtons.size(); ++i) {
        // A room that no map area lists has no tile and so no button to connect.
        if (!r.roomButtons[i]) continue;
        // The number is captured by value, so each button keeps its own room after the loop has
        // moved on.
        r.roomButtons[i]->onClick.AddListener([s = engine::Ref<brindlewick::GameStateController>(&state), i] {
            if (s) s->SpawnRoom(static_cast<int>(i));
        });
    }
    // No room number is passed, so the game state itself must know which room the dialog was
    // opened for.
    r.unlockConfirm->onClick.AddListener([s = engine::Ref<brindlewick::GameStateController>(&state)] {
        if (s) s->UnlockAnimal();
    });

    // The map fits the screen and scrolls to the area of the room shown.
    auto& sizer = r.mapScreen->AddComponent<brindlewick::MapSizeSetter>();
    sizer.screenSizeToSet = r.mapPanel;
    sizer.referenceSizeScreen = r.mapFrame;
    sizer.map = r.mapContent;
    // Turns an area's three stored numbers into a vector. It captures by reference, which is fine
    // for the calls right below, but it must not be kept beyond this function.
    auto areaPos = [&](int a) {
        const auto& p = game.mapAreas[static_cast<std::size_t>(a)].position;
        return Vector3{p[0], p[1], p[2]};
    };
    sizer.petAreaPos = areaPos(0);
    sizer.waterAreaPos = areaPos(1);
    sizer.farmAreaPos = areaPos(2);
    sizer.birdAreaPos = areaPos(3);
    sizer.wildAreaPos = areaPos(4);
    // The sizer is a component of the map screen, so the screen is made active before the sizer is
    // used. The two references are tested separately: without the sizer the map still opens, just
    // without scrolling to the current area.
    r.mapButton->onClick.AddListener([m = engine::Ref<GameObject>(r.mapScreen),
                                      s = engine::Ref<brindlewick::MapSizeSetter>(&sizer)] {
        if (!m) return;
        m->SetActive(true);
        if (!s) return;
        s->SetCurrentUnitAreaPos();
        s->MapOpen();
    });

    // The hints point at the room's machines, at the bottom of the room view.
    hints.mapFitter = &sizer;
    hints.map = r.mapScreen;
    hints.unitScrollbar = &roomScroll;
    // The same value the room view starts with, 0 for the bottom, where the machines are.
    hints.unitScrollValue = 0.0F;
    hints.WarehouseIndicator = canvas.Find("BottomBar/Buttons/WarehouseButton");

    // The coin legend; its rows are made when the scene starts, so it sits on a shown object.
    auto& legend = systems.AddComponent<brindlewick::CurrencyScreenCreater>();
    // Rows go into the node inside the legend's scroll view, while the component itself stays on
    // Systems, which is active even when the legend is closed.
    legend.currencyRow = LegendRowTemplate();
    legend.container = r.legendRows;
    r.legendButton->onClick.AddListener([l = engine::Ref<GameObject>(r.legend)] {
        if (l) l->SetActive(true);
    });
}

}  // namespace

// Registers builders without running them. The splash and game builders capture the game data by
// reference, so it must outlive the world's use of these scenes; a temporary passed in here would
// leave them with a dangling reference.
void RegisterScenes(engine::World& world, const GameContent& game) {
    world.AddScene(std::string(kSplashSceneName), [&game](engine::World& w) {
        screens::BuildSplashScene(w);
        // Decided on the splash, so the game scene knows at once whether the tutorial runs.
        screens::BuildTutorialSwitch(w, game);
    });
    // The intro needs none of the game data, so its builder is handed over directly, without a
    // wrapper.
    world.AddScene(std::string(kIntroSceneName), screens::BuildIntroScene);
    world.AddScene(std::string(kGameSceneName), [&game](engine::World& w) { BuildGameScene(w, game); });
}

}  // namespace content
