/*
 * Builds the store's screen, its button and its chest displays, and binds them to a StoreManager
 * on the systems object. Offers and chest tiers flow from GameContent into the rows, and the
 * manager receives the labels, markers and badges that change later; taps come back to it through
 * OnClick. The order in BuildStore matters: the manager exists before the pages that fill its
 * fields, and both pages exist before the tabs that switch between them. Chest displays are not
 * built at this point but kept as templates, whose builder runs on a root object handed to it
 * later.
 */
#include "content/screens/store.hpp"

#include <array>
#include <string>
#include <utility>

#include "content/scenes.hpp"
#include "content/screens/dialogs.hpp"
#include "content/ui_kit.hpp"
#include "engine/animator.hpp"
#include "engine/closable.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/rewards/chest_anim.hpp"
#include "game/rewards/chest_reward_shower.hpp"
#include "game/rewards/store_manager.hpp"
#include "game/shell/tabs_controller.hpp"

namespace content::screens {

namespace {

using brindlewick::StoreManager;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

// Positions are offsets from the parent's centre, so the sizes below have to be read as halves on
// either side: the panel reaches from -850 to 850 in height.
constexpr Vector2 kPanelSize{1010.0F, 1700.0F};
constexpr Vector2 kPageSize{960.0F, 1380.0F};
constexpr Vector2 kTabSize{300.0F, 88.0F};
constexpr float kTabSpacing = 320.0F;
constexpr Vector2 kCoinRowSize{940.0F, 222.0F};
// Four chest rows of 330 with three gaps of 12 take 1356 of the page's 1380, so a fifth row would
// not fit at this height.
constexpr Vector2 kChestRowSize{940.0F, 330.0F};
constexpr Vector2 kBuySize{230.0F, 124.0F};
// Indexed by tier minus one. ChestTemplate appends "_open" to the same name for the opened
// picture, so each entry needs two sprites, such as chest_golden and chest_golden_open.
constexpr std::array<const char*, 4> kChestLooks = {"chest_silver", "chest_golden", "chest_platinum", "chest_diamond"};
// Indexed by the offer's position with no bounds test, like the list of tags in BuildCoinsPage. A
// seventh coin offer would need an entry in both.
constexpr std::array<const char*, 6> kCoinPictures = {"icon_coin",   "coins_stack", "coins_stack",
                                                      "coins_heap", "coins_heap",  "coins_heap"};

template <class Action>
void OnClick(engine::Button& button, StoreManager& store, Action action) {
    button.onClick.AddListener([self = engine::Ref<StoreManager>(&store), action] {
        if (StoreManager* s = self.get()) action(*s);
    });
}

// The badge starts hidden, and the caller has to store the result in a manager field, since that
// reference is how it gets shown later.
GameObject& Badge(GameObject& parent, Vector2 pos) {
    GameObject& badge = ui::Picture(parent, "Notify", "badge", pos, {56.0F, 56.0F}, palette::kAmber);
    ui::Label(badge, "Mark", "!", {0.0F, 0.0F}, {56.0F, 56.0F}, 40.0F, TextAlignment::MiddleCenter, palette::kWhite);
    badge.SetActive(false);
    return badge;
}

// A buy button: the currency's picture and the price, or a plain caption.
engine::Button& BuyButton(GameObject& row, std::string_view icon, std::string_view price, engine::Color tint) {
    engine::Button& buy = ui::ButtonNode(row, "Buy", "button", {320.0F, 0.0F}, kBuySize, tint);
    ui::Picture(buy.gameObject(), "Icon", icon, {-50.0F, 0.0F}, {64.0F, 64.0F});
    // The node's name is relied on: BuildChestsPage finds "Price" under the button to give the
    // silver chest's label to the manager.
    ui::Label(buy.gameObject(), "Price", price, {40.0F, 0.0F}, {130.0F, 70.0F}, 50.0F, TextAlignment::MiddleLeft,
              palette::kWhite);
    return buy;
}

// Over a buy button while its free reward is offered by video; the tap still reaches the button.
GameObject& VideoMarker(engine::Button& buy) {
    // The marker has the button's full size, so while it is active it covers the currency icon and
    // the price beneath it.
    GameObject& marker = ui::Picture(buy.gameObject(), "VideoMarker", "button", {0.0F, 0.0F}, kBuySize, palette::kGreen);
    ui::Label(marker, "Caption", "Free", {0.0F, 22.0F}, {210.0F, 56.0F}, 44.0F, TextAlignment::MiddleCenter,
              palette::kWhite);
    ui::Label(marker, "Hint", "watch video", {0.0F, -28.0F}, {210.0F, 44.0F}, 30.0F, TextAlignment::MiddleCenter,
              palette::kWhite);
    marker.SetActive(false);
    return marker;
}

// The given position lies between the clock and the text, not at the centre of either. For the
// coin row's x of -80 the clock is centred at -200, and the text box runs from -175 to 55. The
// text starts empty and the returned label is what the manager writes to.
engine::Text& Timer(GameObject& row, Vector2 pos) {
    ui::Picture(row, "Clock", "icon_clock", {pos.x - 120.0F, pos.y}, {44.0F, 44.0F});
    return ui::Label(row, "Timer", "", {pos.x + 20.0F, pos.y}, {230.0F, 48.0F}, 34.0F, TextAlignment::MiddleLeft,
                     palette::kInkSoft);
}

// Returns the inner "Rows" node, not the page itself, so whatever a caller adds is stacked by the
// layout group. BuildTabs goes back up through parent() to reach the page that is switched.
GameObject& Page(GameObject& panel, std::string name) {
    // With its centre at -95 and a height of 1380 the page spans from 595 down to -785. The tab
    // strip above it ends at 600, so a taller page or a higher centre would run into the tabs.
    GameObject& page = ui::Node(panel, std::move(name), {0.0F, -95.0F}, kPageSize);
    GameObject& rows = ui::Node(page, "Rows", {0.0F, 0.0F}, kPageSize);
    auto& stack = rows.AddComponent<engine::LayoutGroup>();
    stack.direction = engine::LayoutDirection::Vertical;
    stack.spacing = 12.0F;
    return rows;
}

void BuildCoinsPage(GameObject& rows, StoreManager& store, const brindlewick::StoreOffers& offers) {
    // The manager keeps six separate fields, not an array; collecting their addresses lets the
    // loop fill them by index. The labels start empty because the amounts are not known here.
    engine::Ref<engine::Text>* tags[] = {&store.CoinsTag1, &store.CoinsTag2, &store.CoinsTag3,
                                         &store.CoinsTag4, &store.CoinsTag5, &store.CoinsTag6};
    for (std::size_t i = 0; i < offers.coinOffers.size(); ++i) {
        GameObject& row = ui::Picture(rows, "Offer" + std::to_string(i + 1), "stock_row", {0.0F, 0.0F}, kCoinRowSize);
        ui::Picture(row, "Picture", kCoinPictures[i], {-360.0F, 0.0F}, {150.0F, 150.0F});
        *tags[i] = &ui::Label(row, "Amount", "", {-100.0F, i == 0 ? 30.0F : 0.0F}, {340.0F, 80.0F}, 54.0F,
                              TextAlignment::MiddleLeft);
        engine::Button& buy = BuyButton(row, "icon_cash", std::to_string(offers.coinOffers[i].cash), palette::kTeal);
        // CoinsButton counts offers from 1 while the arrays count from 0, so the first row passes
        // 1. The number is captured by value, as the loop variable is gone by the time of the tap.
        const int k = static_cast<int>(i) + 1;
        OnClick(buy, store, [k](StoreManager& s) { s.CoinsButton(k); });
        // Only the first offer can be had for a video. Its amount label sits at 30 instead of 0 to
        // leave room for the timer at -48.
        if (i == 0) {
            // The marker is added before the badge. Both are children of the button and later
            // children are drawn on top, so the badge stays visible over the marker.
            store.CoinsAdsButton = &VideoMarker(buy);
            store.CoinsNotify = &Badge(buy.gameObject(), {100.0F, 52.0F});
            store.CoinsTimer = &Timer(row, {-80.0F, -48.0F});
        }
    }
}

// The first row is the odd one out: it is priced in coins and has the video marker, badge and
// timer, while the others have a fixed price in cash.
void BuildChestsPage(GameObject& rows, StoreManager& store, const brindlewick::StoreOffers& offers) {
    for (std::size_t i = 0; i < offers.chests.size(); ++i) {
        const brindlewick::ChestTier& tier = offers.chests[i];
        GameObject& row = ui::Picture(rows, "Chest" + std::to_string(i + 1), "stock_row", {0.0F, 0.0F}, kChestRowSize);
        ui::Picture(row, "Picture", kChestLooks[i], {-320.0F, 0.0F}, {270.0F, 225.0F});
        ui::Label(row, "Title", tier.title, {10.0F, 80.0F}, {400.0F, 70.0F}, 46.0F, TextAlignment::MiddleLeft);
        // One animal pick and a cash maximum of 0 give "Coins, 1 animal"; three picks and a
        // positive maximum give "Coins, 3 animals, cash".
        ui::Label(row, "Contents",
                  "Coins, " + std::to_string(tier.animalPicks) + (tier.animalPicks == 1 ? " animal" : " animals") +
                      (tier.cash.max > 0 ? ", cash" : ""),
                  {10.0F, 15.0F}, {400.0F, 56.0F}, 34.0F, TextAlignment::MiddleLeft, palette::kInkSoft);
        if (i == 0) {
            engine::Button& buy = BuyButton(row, "icon_coin", "", palette::kAmber);
            // The price was left blank above because it does not come from the offers here; the
            // manager gets the label to fill in. The lookup needs no null test, since BuyButton
            // has just created the node.
            store.SilverChest = buy.gameObject().Find("Price")->GetComponent<engine::Text>();
            OnClick(buy, store, [](StoreManager& s) { s.SilverChestButton(); });
            store.ChestAdsButton = &VideoMarker(buy);
            store.ChestNotify = &Badge(buy.gameObject(), {100.0F, 52.0F});
            store.ChestTimer = &Timer(row, {30.0F, -60.0F});
        } else {
            // chestCash has no entry for the first chest, so its index runs one behind: the second
            // row, with i = 1, reads chestCash[0]. It has to hold one price fewer than there are
            // chests.
            engine::Button& buy = BuyButton(row, "icon_cash", std::to_string(offers.chestCash[i - 1]), palette::kTeal);
            const int tierNo = static_cast<int>(i) + 1;
            // Each tier has a method of its own, so the number is mapped by hand: i = 1 becomes 2
            // and calls the golden one. A number outside 2 to 4 matches nothing and the tap has no
            // effect, so a new tier needs a new branch.
            OnClick(buy, store, [tierNo](StoreManager& s) {
                if (tierNo == 2) s.GoldenChestButton();
                if (tierNo == 3) s.PlatinumChestButton();
                if (tierNo == 4) s.DiamondChestButton();
            });
        }
    }
}

// The tab strip; returns the coins tab's button.
engine::Button& BuildTabs(GameObject& panel, GameObject& coins, GameObject& chests) {
    // The controller gets its buttons and pages as two parallel lists. Both are filled in the same
    // pass, and each click passes that same index, so an entry added to one list alone would shift
    // the pairing.
    GameObject& strip = ui::Node(panel, "Tabs", {0.0F, 650.0F}, {kTabSpacing * 2, 100.0F});
    auto& tabs = strip.AddComponent<brindlewick::TabsController>();
    const engine::Ref<brindlewick::TabsController> self(&tabs);
    const std::pair<const char*, GameObject*> pages[] = {{"Coins", &coins}, {"Chests", &chests}};
    engine::Button* first = nullptr;
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        // The offset of 0.5 centres exactly two tabs: they land at -160 and 160, and with a width
        // of 300 a gap of 20 remains. A third tab would need a different offset.
        engine::Button& button = ui::ButtonNode(strip, std::string("Tab_") + pages[i].first, "tab",
                                                {(static_cast<float>(i) - 0.5F) * kTabSpacing, 0.0F}, kTabSize,
                                                palette::kWhite);
        ui::Label(button.gameObject(), "Caption", pages[i].first, {0.0F, 0.0F}, kTabSize, 40.0F,
                  TextAlignment::MiddleCenter, palette::kInkSoft);
        button.onClick.AddListener([self, i] {
            if (self) self->SwitchTabBtn(static_cast<int>(i));
        });
        tabs.tabBtns.emplace_back(button.gameObject());
        // The pairs hold the "Rows" nodes, so their parent is the page. Going by the parent
        // switches the page as a whole.
        tabs.tabs.emplace_back(pages[i].second->parent());
        if (!first) first = &button;
    }
    // Added after the buttons, so it is drawn over the selected one and hides that tab's own
    // caption. That is why it carries a text of its own.
    GameObject& highlight =
        ui::Picture(strip, "Selected", "tab_selected", {0.0F, 0.0F}, {kTabSize.x + 12.0F, 100.0F}, palette::kAmber);
    tabs.enableText = &ui::Label(highlight, "Text", "", {0.0F, 0.0F}, {kTabSize.x, 90.0F}, 42.0F,
                                 TextAlignment::MiddleCenter, palette::kWhite);
    tabs.enableImg = &highlight;
    tabs.enableImgPos = {0.0F, 4.0F};
    tabs.enableImgCornerPos = {0.0F, 4.0F};
    // The first selection has to wait until the lists and the highlight's fields are filled. Index
    // 0 is the coins page.
    tabs.SwitchTabBtn(0);
    return *first;
}

void BuildPurchasePopup(GameObject& canvas) {
    GameObject* layer = canvas.Find("Dialogs");
    brindlewick::DialogPanelHandler* dialogs = layer ? layer->GetComponent<brindlewick::DialogPanelHandler>() : nullptr;
    // Without the dialogs' layer or its handler there is nothing to hand the popup to, so none is
    // built.
    if (!dialogs) return;
    GameObject* root = nullptr;
    GameObject& card = PopupCard(*layer, "PurchasePopup", {860.0F, 700.0F}, root);
    ui::Picture(card, "Icon", "coins_heap", {0.0F, 150.0F}, {220.0F, 200.0F});
    ui::Label(card, "Title", "Thank you!", {0.0F, 290.0F}, {780.0F, 90.0F}, 58.0F);
    engine::Text& text = ui::Label(card, "Text", "", {0.0F, -40.0F}, {760.0F, 180.0F}, 42.0F,
                                   TextAlignment::MiddleCenter, palette::kInkSoft);
    engine::Button& ok = ui::ButtonNode(card, "OkBtn", "button", {0.0F, -240.0F}, {340.0F, 116.0F}, palette::kGreen, "OK",
                                        50.0F);
    ok.onClick.AddListener([p = engine::Ref<GameObject>(root)] {
        if (p) p->SetActive(false);
    });
    root->AddComponent<engine::Closable>().closeButton = &ok;
    // The handler gets the popup's root, the same object the OK button hides, and the text, which
    // stays empty until a purchase fills it.
    dialogs->PurchasePopup = root;
    dialogs->PurchaseText = &text;
}

engine::Button& StoreButton(GameObject& canvas) {
    GameObject* holder = canvas.Find("BottomBar/Buttons");
    // Without the bottom bar the button goes straight on the canvas, so the store can still be
    // opened. The same offset then counts from the canvas's centre.
    GameObject& bar = holder ? *holder : canvas;
    engine::Button& button =
        ui::ButtonNode(bar, "StoreButton", "button", {-360.0F, 4.0F}, {300.0F, 116.0F}, palette::kTeal);
    ui::Picture(button.gameObject(), "Icon", "icon_store", {-90.0F, 2.0F}, {90.0F, 90.0F});
    ui::Label(button.gameObject(), "Caption", "Store", {40.0F, 0.0F}, {170.0F, 90.0F}, 50.0F,
              TextAlignment::MiddleCenter, palette::kWhite);
    return button;
}

// The reward pictures, each named so that its kind's name is inside it.
std::vector<std::string> RewardPictures(const GameContent& game) {
    std::vector<std::string> pictures = {"coins_heap", "icon_cash"};
    // A kind named "Cow" gives "animal:Cow", so a search for the kind's name finds its picture.
    for (const AnimalKind& kind : game.animals) pictures.push_back("animal:" + kind.animalName);
    return pictures;
}

// The picture and the amount are blank placeholders to be filled for each reward. Lines are 88
// high and the list spaces them by 6, so seven take 652 of its 680; an eighth would run past the
// end.
engine::Template RewardLineTemplate() {
    return {"Reward", [](GameObject& root) {
                root.SetSizeDelta({700.0F, 88.0F});
                ui::Picture(root, "Picture", "", {-290.0F, 0.0F}, {80.0F, 80.0F});
                ui::Label(root, "Amount", "", {60.0F, 0.0F}, {540.0F, 80.0F}, 50.0F, TextAlignment::MiddleLeft);
            }};
}

}  // namespace

engine::Template ChestTemplate(int tier, const GameContent& game) {
    // Out-of-range tiers are pulled to the nearest valid one, then shifted to an index: 3 becomes
    // 2 and gives "Chest3" with the platinum look, while 0 counts as 1 and 9 as 4.
    const std::size_t t = static_cast<std::size_t>(std::clamp(tier, 1, 4) - 1);
    // The builder runs after this function has returned, so it captures the index, the pictures
    // and the title by value and keeps no reference to game.
    return {"Chest" + std::to_string(t + 1), [t, pictures = RewardPictures(game),
                                              title = game.store.chests[t].title](GameObject& root) {
                root.SetSizeDelta({kCanvasWidth, kCanvasHeight});
                root.AddComponent<engine::Button>();  // swallows taps behind the display
                // Its own shade, so the title reads over the room too (the developer key opens
                // it without the container's backdrop).
                ui::Picture(root, "Shade", "dim", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, {0.0F, 0.0F, 0.0F, 0.35F});
                GameObject& card = ui::Node(root, "Card", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
                GameObject& ribbon = ui::Picture(card, "Ribbon", "button", {0.0F, 760.0F}, {720.0F, 130.0F}, palette::kAmber);
                ui::Label(ribbon, "Title", title, {0.0F, 4.0F}, {680.0F, 110.0F}, 70.0F, TextAlignment::MiddleCenter,
                          palette::kWhite);
                GameObject& chest = ui::Node(card, "Chest", {0.0F, 420.0F}, {560.0F, 470.0F});
                // The first child of the chest node, so it is drawn behind both chest pictures. It
                // is larger than they are, 640 against 520 in width, and shows around their edges.
                GameObject& vfx = ui::Picture(chest, "Vfx", "vfx_unlock", {0.0F, 0.0F}, {640.0F, 640.0F});
                vfx.SetActive(false);
                GameObject& closed = ui::Picture(chest, "Closed", kChestLooks[t], {0.0F, 0.0F}, {520.0F, 433.0F});
                GameObject& open =
                    ui::Picture(chest, "Open", std::string(kChestLooks[t]) + "_open", {0.0F, 0.0F}, {520.0F, 433.0F});
                // The closed and the open picture share one place and size, so only one of them
                // may be active at a time; the display begins closed.
                open.SetActive(false);

                GameObject& rewards =
                    ui::Picture(card, "RewardsList", "panel", {0.0F, -240.0F}, {780.0F, 720.0F}, palette::kCream);
                GameObject& items = ui::Node(rewards, "Items", {0.0F, 0.0F}, {720.0F, 680.0F});
                auto& lines = items.AddComponent<engine::LayoutGroup>();
                lines.direction = engine::LayoutDirection::Vertical;
                lines.spacing = 6.0F;
                rewards.SetActive(false);
                engine::Button& claim = ui::ButtonNode(card, "Claim", "button", {0.0F, -720.0F}, {380.0F, 120.0F},
                                                       palette::kGreen, "Claim", 54.0F);
                claim.gameObject().SetActive(false);

                // "Open" is the one explicit transition, from Shake to Opening. Opening names its
                // successor, Opened, in its own AddState call, so no second transition is added.
                // States and triggers are matched by their strings, so renaming one means changing
                // each place that uses it.
                auto& anim = root.AddComponent<engine::Animator>();
                anim.AddState("Shake");
                anim.AddState("Opening", 0.35, "SwitchToOpen", "Opened");
                anim.AddState("Opened");
                anim.AddTransition("Shake", "Open", "Opening");
                auto& opening = root.AddComponent<brindlewick::StoreChestAnim>();
                opening.open = &open;
                opening.close = &closed;
                opening.vfx = &vfx;
                auto& shower = root.AddComponent<brindlewick::ChestRewardShower>();
                shower.itemTemplate = RewardLineTemplate();
                // Lines go under "Items", whose layout group stacks them, while rewardsList is the
                // panel around it. That panel and the claim button both start hidden, so the
                // shower needs references to them.
                shower.itemParent = &items;
                shower.rewardsList = &rewards;
                shower.claimBtn = &claim.gameObject();
                shower.animalImgs = pictures;
                claim.onClick.AddListener([s = engine::Ref<brindlewick::ChestRewardShower>(&shower)] {
                    if (s) s->ClaimBtn();
                });
                // The claim button is also the close button, so leaving the display through
                // Closable goes through ClaimBtn as well.
                root.AddComponent<engine::Closable>().closeButton = &claim;
            }};
}

// ChestParent, Dialogs and BottomBar/Buttons are looked up by name, and a missing one drops or
// moves its own part without stopping the build. Each call adds another manager and another
// screen, so call it once per scene.
void BuildStore(GameObject& canvas, GameObject& systems, const GameContent& game) {
    auto& store = systems.AddComponent<StoreManager>();
    store.id = "Store";
    store.offers = game.store;
    // Templates are stored in tier order, with tier 1 at index 0. ChestTemplate clamps its
    // argument, so a tier count above 4 would repeat the diamond chest.
    for (int tier = 1; tier <= brindlewick::StoreOffers::kChestTiers; ++tier) store.Chests.push_back(ChestTemplate(tier, game));
    if (GameObject* chests = canvas.Find("ChestParent")) {
        // The backdrop of an opened chest, shown while its display is.
        auto& backdrop = chests->AddComponent<engine::Image>();
        backdrop.sprite = "dim";
        backdrop.color = palette::kDim;
        // Only the image is switched off. The object stays active, because a chest display placed
        // under an inactive parent would not be seen.
        backdrop.SetEnabled(false);
        store.ChestContainer = chests;
    }

    GameObject& screen = ui::Node(canvas, "StoreScreen", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    // Under the dialogs: the shortage popups and the video confirmation open over the store.
    if (GameObject* dialogs = canvas.Find("Dialogs")) screen.SetSiblingIndex(dialogs->GetSiblingIndex());
    ui::Picture(screen, "Dim", "dim", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, palette::kDim);
    screen.AddComponent<engine::Button>();  // swallows taps behind the panel
    GameObject& panel = ui::Picture(screen, "Panel", "panel", {0.0F, -10.0F}, kPanelSize, palette::kCream);
    ui::Label(panel, "Title", "Store", {0.0F, 770.0F}, {700.0F, 100.0F}, 64.0F);
    engine::Button& close =
        ui::ButtonNode(panel, "Close", "button_round", {435.0F, 770.0F}, {96.0F, 96.0F}, palette::kAmber);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {54.0F, 54.0F});
    close.onClick.AddListener([s = engine::Ref<GameObject>(&screen)] {
        if (s) s->SetActive(false);
    });
    screen.AddComponent<engine::Closable>().closeButton = &close;

    GameObject& coins = Page(panel, "Page_Coins");
    GameObject& chests = Page(panel, "Page_Chests");
    // Page returned the "Rows" node, which is where the layout group sits. The manager gets the
    // coins page's group only.
    store.verticalLayoutGroup = coins.GetComponent<engine::LayoutGroup>();
    BuildCoinsPage(coins, store, game.store);
    BuildChestsPage(chests, store, game.store);
    engine::Button& coinsTab = BuildTabs(panel, coins, chests);
    // The enabler sits on the screen itself, so it is switched on and off with it, unlike the
    // manager on the systems object.
    screen.AddComponent<brindlewick::StoreEnabler>().storeManager = &store;
    screen.SetActive(false);

    engine::Button& open = StoreButton(canvas);
    store.StoreNotify = &Badge(open.gameObject(), {128.0F, 44.0F});
    open.onClick.AddListener([s = engine::Ref<GameObject>(&screen), tab = engine::Ref<engine::Button>(&coinsTab)] {
        if (!s) return;
        s->SetActive(true);
        // Click runs the tab button's own listener, so this ends in SwitchTabBtn(0) just as a tap
        // on the tab does.
        if (tab) tab->Click();  // the store opens on its coin offers
    });

    BuildPurchasePopup(canvas);
    if (GameObject* layer = canvas.Find("Dialogs")) {
        // The dialogs get the same tab button that the Store button clicks, so a click from there
        // also ends in SwitchTabBtn(0).
        if (auto* dialogs = layer->GetComponent<brindlewick::DialogPanelHandler>()) dialogs->coinsTabBtn = &coinsTab;
    }
}

}  // namespace content::screens
