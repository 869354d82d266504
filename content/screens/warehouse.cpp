/*
 * Puts the warehouse screen together and ties it to the manager that holds the stock.
 * BuildWarehouse fills the manager from the game content, builds the screen with its tabs and
 * yard, hides it, and last adds the button that shows it. BuildTabs gives the manager one
 * container per category, and StockRowTemplate gives it the recipe for a row, which links the
 * widgets it builds to the fields of that row's StockItem. Tap listeners hold engine::Ref handles
 * and test them before use, because they outlive the builder calls.
 */
#include "content/screens/warehouse.hpp"

#include <array>
#include <string>
#include <utility>

#include "content/scenes.hpp"
#include "content/screens/warehouse_decor.hpp"
#include "content/ui_kit.hpp"
#include "engine/closable.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/shell/tabs_controller.hpp"
#include "game/warehouse/stock_item.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace content::screens {

namespace {

using brindlewick::StockItem;
using brindlewick::WarehouseManager;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

struct Tab {
    brindlewick::AnimalCategory category;
    const char* title;
};
// The order counts: an entry's index is what its button passes to SwitchTabBtn, and entry 0 is the
// page shown first. Six tabs at 160 units make a strip 960 wide inside the 1010 panel; a seventh
// would need 1120.
constexpr std::array<Tab, 6> kTabs{{{brindlewick::AnimalCategory::All, "All"},
                                    {brindlewick::AnimalCategory::Pet, "Pet"},
                                    {brindlewick::AnimalCategory::Wild, "Wild"},
                                    {brindlewick::AnimalCategory::Farm, "Farm"},
                                    {brindlewick::AnimalCategory::Bird, "Bird"},
                                    {brindlewick::AnimalCategory::Water, "Water"}}};

constexpr Vector2 kPanelSize{1010.0F, 1700.0F};
constexpr Vector2 kRowSize{940.0F, 200.0F};
constexpr Vector2 kTabSize{150.0F, 88.0F};
constexpr float kTabSpacing = 160.0F;
constexpr Vector2 kPageSize{960.0F, 1070.0F};
// Centred at 60, a page 1070 high reaches from 595 down to -475. That keeps it below the tab
// strip, which ends at 650 - 50 = 600, and above the yard, whose top is at -660 + 150 = -510.
constexpr float kPageY = 60.0F;
constexpr float kYardY = -660.0F;  // under the pages
constexpr Vector2 kStepSize{104.0F, 64.0F};

// The row is looked up at each tap, and a tap that finds none does nothing. The action is copied
// into the listener and runs after the builder has returned, so it must capture by value.
template <class Action>
void OnClick(engine::Button& button, const engine::Ref<StockItem>& row, Action action) {
    button.onClick.AddListener([row, action] {
        if (StockItem* r = row.get()) action(*r);
    });
}

// A plain tap catcher over what it covers.
GameObject& Cover(GameObject& parent, std::string name, std::string_view sprite, Vector2 pos, Vector2 size,
                  engine::Color tint) {
    GameObject& cover = ui::Picture(parent, std::move(name), sprite, pos, size, tint);
    cover.AddComponent<engine::Button>();
    return cover;
}

// Fills countParents in the order x1, x10, Max. The number passed to SwitchBuyCount starts at 1,
// so step 1 belongs to countParents[0]; keep the two in line when adding a step. With centres 112
// apart and buttons 104 wide, the three span 328 of the 340 units.
void BuildRowSteps(GameObject& root, StockItem& row) {
    const engine::Ref<StockItem> self(&row);
    GameObject& steps = ui::Node(root, "Steps", {110.0F, 40.0F}, {340.0F, 72.0F});
    const struct {
        const char* name;
        const char* caption;
        int index;
        float x;
    } anchors[] = {{"X1", "x1", 1, -112.0F}, {"X10", "x10", 2, 0.0F}, {"Max", "Max", 3, 112.0F}};
    for (const auto& a : anchors) {
        engine::Button& step = ui::ButtonNode(steps, a.name, "tab", {a.x, 0.0F}, kStepSize, palette::kWhite);
        ui::Label(step.gameObject(), "Caption", a.caption, {0.0F, 0.0F}, kStepSize, 32.0F,
                  TextAlignment::MiddleCenter, palette::kInkSoft);
        // Taken out of the local array as a plain number, since the array is gone by the time the
        // listener runs.
        const int index = a.index;
        OnClick(step, self, [index](StockItem& r) {
            r.PlayBtnPressSound();
            r.SwitchBuyCount(index);
            r.TutorialBtn();
        });
        row.countParents.emplace_back(step.gameObject());
    }
    // The marker of the chosen step sits on its anchor; its grey look shows when it cannot be bought.
    GameObject& marker = ui::Picture(*row.countParents[0], "Marker", "button", {0.0F, 3.5F}, kStepSize, palette::kGreen);
    // This look and the text below are children of the marker, so they go along when it is moved
    // to another step.
    row.countImgLocked = &ui::Picture(marker, "Blocked", "button", {0.0F, 0.0F}, kStepSize, palette::kGrey);
    row.countImgText1 = &ui::Label(marker, "Text", "x1", {0.0F, 0.0F}, kStepSize, 32.0F, TextAlignment::MiddleCenter,
                                   palette::kWhite);
    row.countImg = &marker;
    row.countParent = &steps;
    // Made a sibling of Steps so that the copied position and size put it exactly over the
    // buttons. With alpha 0 it takes taps without changing how they look.
    GameObject& blocker = Cover(root, "StepsBlocker", "", steps.anchoredPosition(), steps.sizeDelta(),
                                {0.0F, 0.0F, 0.0F, 0.0F});
    blocker.SetActive(false);
    row.countBlocker = &blocker;
}

// Buy and BuyBlocked share one rectangle in one holder, and the blocked one starts inactive. The
// row gets pointers to both and to the holder. The step text starts as "x1", the same as the
// marker built in BuildRowSteps.
void BuildRowBuy(GameObject& root, StockItem& row) {
    const engine::Ref<StockItem> self(&row);
    GameObject& price = ui::Node(root, "Price", {110.0F, -42.0F}, {340.0F, 60.0F});
    ui::Picture(price, "Coin", "icon_coin", {-130.0F, 0.0F}, {50.0F, 50.0F});
    row.priceText = &ui::Label(price, "PriceText", "", {30.0F, 0.0F}, {260.0F, 58.0F}, 40.0F,
                               TextAlignment::MiddleLeft, palette::kInk);

    GameObject& holder = ui::Node(root, "BuyHolder", {365.0F, 0.0F}, {180.0F, 130.0F});
    engine::Button& buy = ui::ButtonNode(holder, "Buy", "button", {0.0F, 0.0F}, {180.0F, 130.0F}, palette::kGreen);
    ui::Label(buy.gameObject(), "Caption", "Buy", {0.0F, 20.0F}, {170.0F, 56.0F}, 42.0F, TextAlignment::MiddleCenter,
              palette::kWhite);
    row.countImgText2 = &ui::Label(buy.gameObject(), "Step", "x1", {0.0F, -28.0F}, {170.0F, 44.0F}, 32.0F,
                                   TextAlignment::MiddleCenter, palette::kWhite);
    OnClick(buy, self, [](StockItem& r) { r.AddAnimal(); });
    GameObject& blocked = Cover(holder, "BuyBlocked", "button", {0.0F, 0.0F}, {180.0F, 130.0F}, palette::kGrey);
    ui::Label(blocked, "Caption", "Buy", {0.0F, 0.0F}, {170.0F, 56.0F}, 42.0F, TextAlignment::MiddleCenter,
              palette::kCream);
    blocked.SetActive(false);
    row.addStockBtn = &buy;
    row.addStockLockedBtn = &blocked;
    row.addStockParent = &holder;
}

// Each pass appends a button, a page and a stock screen, so one index finds all three; skipping
// one of them for some tab would pair buttons with the wrong pages.
void BuildTabs(GameObject& panel, WarehouseManager& warehouse) {
    GameObject& strip = ui::Node(panel, "Tabs", {0.0F, 650.0F}, {kTabSpacing * static_cast<float>(kTabs.size()), 100.0F});
    auto& tabs = strip.AddComponent<brindlewick::TabsController>();
    const engine::Ref<brindlewick::TabsController> self(&tabs);
    // Centres the row of tabs on the strip: for six, -160 * 5 / 2 = -400, so the centres run from
    // -400 to 400.
    const float first = -kTabSpacing * static_cast<float>(kTabs.size() - 1) / 2;
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        const Tab& tab = kTabs[i];
        engine::Button& button = ui::ButtonNode(strip, std::string("Tab_") + tab.title, "tab",
                                                {first + kTabSpacing * static_cast<float>(i), 0.0F}, kTabSize,
                                                palette::kWhite);
        // The tab's first child is its label: the highlight copies it.
        ui::Label(button.gameObject(), "Caption", tab.title, {0.0F, 0.0F}, kTabSize, 34.0F,
                  TextAlignment::MiddleCenter, palette::kInkSoft);
        button.onClick.AddListener([self, i] {
            if (self) self->SwitchTabBtn(static_cast<int>(i));
        });
        tabs.tabBtns.emplace_back(button.gameObject());

        GameObject& page = ui::Node(panel, std::string("Page_") + tab.title, {0.0F, kPageY}, kPageSize);
        page.AddComponent<engine::ScrollRect>();
        GameObject& rows = ui::Node(page, "Rows", {0.0F, 0.0F}, kPageSize);
        auto& stack = rows.AddComponent<engine::LayoutGroup>();
        stack.direction = engine::LayoutDirection::Vertical;
        // With rows 200 high, five take 5 * 200 + 4 * 14 = 1056 of the page's 1070 units, so a
        // sixth has to be scrolled to.
        stack.spacing = 14.0F;
        tabs.tabs.emplace_back(page);
        // The manager gets the inner container, not the page, so that new rows land under the
        // layout group that stacks them.
        warehouse.stockScreens.push_back(brindlewick::StockScreen{tab.category, &rows});
    }
    // Larger than a tab by 12 each way, so it shows 6 units beyond every edge of the tab it sits
    // on.
    GameObject& highlight = ui::Picture(strip, "Selected", "tab_selected", {0.0F, 0.0F}, {kTabSize.x + 12.0F, 100.0F},
                                         palette::kAmber);
    tabs.enableText = &ui::Label(highlight, "Text", "", {0.0F, 0.0F}, {kTabSize.x, 90.0F}, 36.0F,
                                 TextAlignment::MiddleCenter, palette::kWhite);
    tabs.enableImg = &highlight;
    tabs.enableImgPos = {0.0F, 4.0F};
    tabs.enableImgCornerPos = {-5.0F, 4.0F};
    // Has to come last: the switch works on the buttons, pages and highlight registered above.
    tabs.SwitchTabBtn(0);
}

// The button beside the map's on the bottom bar, with the empty-stock marker on its corner.
engine::Button& WarehouseButton(GameObject& canvas, WarehouseManager& warehouse) {
    // If the bar is not found, the button goes on the canvas itself, and the same offsets then
    // count from the canvas's centre.
    GameObject* holder = canvas.Find("BottomBar/Buttons");
    GameObject& bar = holder ? *holder : canvas;
    engine::Button& button = ui::ButtonNode(bar, "WarehouseButton", "button", {360.0F, 4.0F}, {300.0F, 116.0F},
                                            palette::kAmber);
    ui::Picture(button.gameObject(), "Icon", "warehouse", {-90.0F, 2.0F}, {96.0F, 96.0F});
    ui::Label(button.gameObject(), "Caption", "Stock", {40.0F, 0.0F}, {170.0F, 90.0F}, 50.0F,
              TextAlignment::MiddleCenter, palette::kWhite);
    GameObject& marker = ui::Picture(button.gameObject(), "Indicator", "badge", {128.0F, 44.0F}, {56.0F, 56.0F},
                                     palette::kAmber);
    ui::Label(marker, "Mark", "!", {0.0F, 0.0F}, {56.0F, 56.0F}, 40.0F, TextAlignment::MiddleCenter, palette::kWhite);
    marker.SetActive(false);
    warehouse.indicator = &marker;
    return button;
}

}  // namespace

// The function runs once for each row made and captures nothing, so a row shares no widgets with
// another. The StockItem is added before the helpers run because they write into its fields.
// Picture, name, count and price start empty, and both the empty-stock mark and the locked cover
// start inactive.
engine::Template StockRowTemplate() {
    return {"Row", [](GameObject& root) {
                root.SetSizeDelta(kRowSize);
                root.AddComponent<engine::Image>().sprite = "stock_row";
                auto& row = root.AddComponent<StockItem>();
                GameObject& picture = ui::Picture(root, "Picture", "", {-375.0F, 0.0F}, {160.0F, 160.0F});
                row.animalImg = picture.GetComponent<engine::Image>();
                GameObject& empty = ui::Picture(picture, "Empty", "badge", {62.0F, 62.0F}, {50.0F, 50.0F},
                                                palette::kAmber);
                ui::Label(empty, "Mark", "!", {0.0F, 0.0F}, {50.0F, 50.0F}, 36.0F, TextAlignment::MiddleCenter,
                          palette::kWhite);
                empty.SetActive(false);
                row.indicator = &empty;
                row.nameText = &ui::Label(root, "Name", "", {-150.0F, 42.0F}, {260.0F, 60.0F}, 44.0F,
                                          TextAlignment::MiddleLeft, palette::kInk);
                row.countText = &ui::Label(root, "Count", "", {-150.0F, -34.0F}, {260.0F, 56.0F}, 40.0F,
                                           TextAlignment::MiddleLeft, palette::kInkSoft);
                BuildRowSteps(root, row);
                BuildRowBuy(root, row);
                // Over the steps, the price and the buy button while the kind is locked.
                GameObject& locked = Cover(root, "Locked", "panel", {190.0F, 0.0F}, {540.0F, 184.0F},
                                           {1.0F, 1.0F, 1.0F, 0.9F});
                // The cover reaches from 190 - 270 = -80 to 460. That takes in the steps, which
                // start at -60, and the buy button, which ends at 455, while the picture, ending
                // at -295, stays uncovered.
                ui::Picture(locked, "Lock", "icon_lock", {-150.0F, 0.0F}, {80.0F, 80.0F});
                ui::Label(locked, "Text", "Unlock its room first", {50.0F, 0.0F}, {360.0F, 60.0F}, 34.0F,
                          TextAlignment::MiddleCenter, palette::kInkSoft);
                locked.SetActive(false);
                row.locked = &locked;
            }};
}

void BuildWarehouse(engine::World& world, GameObject& canvas, const GameContent& game) {
    // The shared stock on an object of its own, so a newer warehouse replaces only this one.
    auto& warehouse = world.CreateObject("Warehouse").AddComponent<WarehouseManager>();
    warehouse.id = "Warehouse";
    warehouse.saveInterval = kPacedSaveSeconds;
    // The manager's four lists are filled in the same pass, so one index means the same kind in
    // each. Leaving a kind out of one list would shift all later prices, times or pictures.
    for (const AnimalKind& kind : game.animals) {
        brindlewick::WarehouseAnimalsModel entry;
        entry.animalName = kind.animalName;
        entry.initCapacity = kind.initCapacity;
        entry.count = kind.count;
        entry.isLocked = kind.isLocked;
        // A plain cast without a range check: the numbers in the game content must match the
        // values of AnimalCategory.
        entry.category = static_cast<brindlewick::AnimalCategory>(kind.category);
        warehouse.animalsInGame.push_back(entry);
        warehouse.initPrices.push_back(ToCoins(kind.initPrice));
        warehouse.growTime.push_back(kind.growTime);
        warehouse.animalImgs.push_back("animal:" + kind.animalName);
    }
    warehouse.stockItemTemplate = StockRowTemplate();

    GameObject& screen = ui::Node(canvas, "WarehouseScreen", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    ui::Picture(screen, "Dim", "dim", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, palette::kDim);
    screen.AddComponent<engine::Button>();  // swallows taps behind the panel
    GameObject& panel = ui::Picture(screen, "Panel", "panel", {0.0F, -10.0F}, kPanelSize, palette::kCream);
    ui::Label(panel, "Title", "Warehouse", {0.0F, 770.0F}, {700.0F, 100.0F}, 64.0F);
    engine::Button& close = ui::ButtonNode(panel, "Close", "button_round", {435.0F, 770.0F}, {96.0F, 96.0F},
                                           palette::kAmber);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {54.0F, 54.0F});
    close.onClick.AddListener([s = engine::Ref<GameObject>(&screen)] {
        if (s) s->SetActive(false);
    });
    screen.AddComponent<engine::Closable>().closeButton = &close;
    BuildTabs(panel, warehouse);
    BuildWarehouseYard(panel, kYardY, warehouse);
    screen.SetActive(false);

    engine::Button& open = WarehouseButton(canvas, warehouse);
    // The two handles are tested separately, so the screen still opens when the manager is gone;
    // only the refresh is skipped.
    open.onClick.AddListener([s = engine::Ref<GameObject>(&screen), w = engine::Ref<WarehouseManager>(&warehouse)] {
        if (s) s->SetActive(true);
        if (!w) return;
        w->WarehouseOpen();
        // Capacities may have grown since the rows were priced.
        for (const auto* rows : {&w->stockList, &w->separateStockList}) {
            // Both lists are walked, and entries whose row no longer exists are passed over.
            for (const auto& row : *rows) {
                if (row) row->CheckMaxBtn();
            }
        }
    });
}

}  // namespace content::screens
