/*
 * Builds the achievement popup and its manager out of loaded content, leaving the running logic to
 * the game components. `BuildAchievements` copies the definitions into the manager, hands it a row
 * template and the parent for the rows, then adds the two buttons whose badges the manager holds.
 * Nothing here creates a row: the template is a stored function that builds one when it is run.
 * Clicks reach the components through `engine::Ref` captures tested at click time. The top bar has
 * to be on the canvas first, because the buttons are attached to it by name.
 */
#include "content/screens/achievements.hpp"

#include <string>

#include "content/scenes.hpp"
#include "content/ui_kit.hpp"
#include "engine/closable.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/rewards/achievements_manager.hpp"

namespace content::screens {

namespace {

using brindlewick::Achievement;
using brindlewick::AchievementsManager;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

constexpr Vector2 kPanelSize{1010.0F, 1700.0F};
// At the drawn scale of 1.11 a row is about 943 x 222, so it still fits the 960 wide view, and the
// 22 extra units of height leave 18 of the 40 unit gap.
constexpr Vector2 kRowSize{850.0F, 200.0F};
// Placed 70 below the panel's centre, the view reaches from -810 to 670, which keeps it under the
// title, whose lower edge is at 720.
constexpr Vector2 kViewSize{960.0F, 1480.0F};
// Rows are drawn at 1.11 times their size; the gap keeps them apart.
constexpr float kRowSpacing = 40.0F;

// The mark is a child of the badge, so switching the badge object on or off takes both along. It
// starts hidden, and the caller passes its address to the manager.
GameObject& Badge(GameObject& on, Vector2 pos) {
    GameObject& badge = ui::Picture(on, "Badge", "badge", pos, {50.0F, 50.0F}, palette::kWhite);
    ui::Label(badge, "Mark", "!", {0.0F, 0.0F}, {50.0F, 50.0F}, 36.0F, TextAlignment::MiddleCenter, palette::kWhite);
    badge.SetActive(false);
    return badge;
}

// A full-screen popup: dim backdrop, panel, title and close cross; returns the panel.
GameObject& Screen(GameObject& canvas, std::string name, std::string_view title, Vector2 panelSize,
                   GameObject** outRoot) {
    GameObject& screen = ui::Node(canvas, std::move(name), {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    ui::Picture(screen, "Dim", "dim", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, palette::kDim);
    screen.AddComponent<engine::Button>();  // swallows taps behind the panel
    GameObject& panel = ui::Picture(screen, "Panel", "panel", {0.0F, -10.0F}, panelSize, palette::kCream);
    // Title and close cross share this height. For the 1700 high panel it is 850 - 80 = 770.
    const float top = panelSize.y / 2 - 80.0F;
    ui::Label(panel, "Title", title, {0.0F, top}, {640.0F, 100.0F}, 64.0F);
    // For a 1010 wide panel the cross is centred at 505 - 70 = 435, so its right edge at 483 stays
    // inside the panel.
    engine::Button& close = ui::ButtonNode(panel, "Close", "button_round", {panelSize.x / 2 - 70.0F, top},
                                           {96.0F, 96.0F}, palette::kAmber);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {54.0F, 54.0F});
    // The capture is a `Ref` held by value, since the local reference `screen` ends with this
    // function while the listener stays on the button.
    close.onClick.AddListener([s = engine::Ref<GameObject>(&screen)] {
        if (s) s->SetActive(false);
    });
    screen.AddComponent<engine::Closable>().closeButton = &close;
    // Hidden until the trophy button's listener switches it on. The caller needs `outRoot` for
    // that, as the returned panel is just the part that takes content.
    screen.SetActive(false);
    *outRoot = &screen;
    return panel;
}

}  // namespace

// The function inside works on whatever root it is given and captures nothing, so the template can
// outlive this call. It lays out the row and stores its parts in the `Achievement` fields; icon,
// name, description and amounts are left empty because the builder does not know which achievement
// the row is for.
engine::Template AchievementRowTemplate() {
    return {"Achievement", [](GameObject& root) {
                root.SetSizeDelta(kRowSize);
                root.AddComponent<engine::Image>().sprite = "stock_row";
                auto& row = root.AddComponent<Achievement>();
                row.icon = ui::Picture(root, "Icon", "", {-340.0F, 0.0F}, {140.0F, 140.0F}).GetComponent<engine::Image>();
                row.nameText = &ui::Label(root, "Name", "", {-50.0F, 58.0F}, {390.0F, 56.0F}, 40.0F,
                                          TextAlignment::MiddleLeft, palette::kInk);
                row.descriptionText = &ui::Label(root, "Description", "", {-50.0F, 10.0F}, {390.0F, 44.0F}, 30.0F,
                                                 TextAlignment::MiddleLeft, palette::kInkSoft);
                // Fill and text are both children of the bar and centred on it, the text added
                // after the fill so that it lies over it.
                GameObject& bar = ui::Picture(root, "Progress", "bar_back", {-50.0F, -50.0F}, {390.0F, 44.0F});
                row.progressBar =
                    ui::Picture(bar, "Fill", "bar_fill", {0.0F, 0.0F}, {390.0F, 44.0F}, palette::kGreen)
                        .GetComponent<engine::Image>();
                row.progressText = &ui::Label(bar, "Text", "", {0.0F, 0.0F}, {380.0F, 44.0F}, 28.0F,
                                              TextAlignment::MiddleCenter, palette::kInk);
                // The reward display is two levels above the amount: it hides once the row is done.
                GameObject& reward = ui::Node(root, "Reward", {250.0F, 48.0F}, {170.0F, 64.0F});
                GameObject& pill = ui::Picture(reward, "Pill", "panel", {0.0F, 0.0F}, {170.0F, 64.0F}, palette::kWhite);
                ui::Picture(pill, "Cash", "icon_cash", {-40.0F, 0.0F}, {50.0F, 50.0F});
                // The parent matters: amount, then pill, then reward. Put straight on the reward
                // node, the label would have the whole row two levels above it, and that is what
                // would be hidden.
                row.rewardAmountText = &ui::Label(pill, "Amount", "", {30.0F, 0.0F}, {80.0F, 56.0F}, 38.0F,
                                                  TextAlignment::MiddleLeft, palette::kTeal);
                row.claimButton = &ui::ButtonNode(root, "Claim", "button", {250.0F, -40.0F}, {190.0F, 96.0F},
                                                  palette::kGreen);
                ui::Label(row.claimButton->gameObject(), "Caption", "Collect", {0.0F, 16.0F}, {180.0F, 48.0F}, 34.0F,
                          TextAlignment::MiddleCenter, palette::kWhite);
                row.totalRewardAmountText = &ui::Label(row.claimButton->gameObject(), "Total", "", {0.0F, -22.0F},
                                                       {180.0F, 40.0F}, 30.0F, TextAlignment::MiddleCenter,
                                                       palette::kWhite);
                // Captures the row by `Ref`, so a click after the row is gone does nothing.
                row.claimButton->onClick.AddListener([self = engine::Ref<Achievement>(&row)] {
                    if (self) self->RewardClaimedBtn();
                });
            }};
}

void BuildAchievements(engine::World& world, GameObject& canvas, const GameContent& game) {
    auto& manager = world.CreateObject("Achievements").AddComponent<AchievementsManager>();
    manager.id = "Achievements";
    manager.saveInterval = kPacedSaveSeconds;
    manager.resetCountsOnCompletion = game.achievements.resetCountsOnCompletion;
    // Field by field copy from the content type to the game's own model, in content order. A field
    // added to one of them has to be added here too.
    for (const AchievementDef& d : game.achievements.achievements) {
        brindlewick::AchievementModel m;
        m.icon = d.icon;
        m.name = d.name;
        m.descriptionPrefix = d.descriptionPrefix;
        m.descriptionPostfix = d.descriptionPostfix;
        m.totalRecursions = d.totalRecursions;
        m.initRewardAmount = d.initRewardAmount;
        m.useValueInDescription = d.useValueInDescription;
        m.countsToDo.assign(d.countsToDo.begin(), d.countsToDo.end());
        manager.achievements.push_back(std::move(m));
    }
    manager.achievementTemplate = AchievementRowTemplate();

    // Two handles to one popup: `root` is what gets shown and hidden, `panel` is where the
    // contents go.
    GameObject* root = nullptr;
    GameObject& panel = Screen(canvas, "AchievementsScreen", "Achievements", kPanelSize, &root);
    GameObject& view = ui::Node(panel, "View", {0.0F, -70.0F}, kViewSize);
    view.AddComponent<engine::ScrollRect>();
    GameObject& rows = ui::Node(view, "Rows", {0.0F, 0.0F}, kViewSize);
    auto& stack = rows.AddComponent<engine::LayoutGroup>();
    stack.direction = engine::LayoutDirection::Vertical;
    stack.spacing = kRowSpacing;
    // The manager gets the inner node with the layout group, not the view, so that rows are
    // stacked and scrolled together.
    manager.achievementParent = &rows;

    // Without a top bar the buttons go on the canvas itself, and the same offsets then count from
    // there.
    GameObject* bar = canvas.Find("TopBar");
    GameObject& holder = bar ? *bar : canvas;
    // The buttons under the bar are 100 wide and 110 apart: daily rewards at 255, this one at 365,
    // settings at 475. That leaves 10 between neighbours.
    engine::Button& open = ui::ButtonNode(holder, "AchievementsButton", "button_round", {365.0F, -150.0F},
                                          {100.0F, 100.0F}, palette::kAmber);
    ui::Picture(open.gameObject(), "Icon", "trophy", {0.0F, 0.0F}, {60.0F, 60.0F});
    // At 34 from the centre the 50 wide badge reaches 59, so it overhangs the button's corner by
    // 9.
    manager.cashIndicatorAchievements = &Badge(open.gameObject(), {34.0F, 34.0F});
    engine::Button& gear = ui::ButtonNode(holder, "SettingsButton", "button_round", {475.0F, -150.0F},
                                          {100.0F, 100.0F}, palette::kGrey);
    ui::Picture(gear.gameObject(), "Icon", "icon_settings", {0.0F, 0.0F}, {60.0F, 60.0F});
    manager.cashIndicatorSettings = &Badge(gear.gameObject(), {34.0F, 34.0F});

    // The screen is made active before the manager refreshes, so the refresh works on a shown
    // list.
    const auto showAchievements = [s = engine::Ref<GameObject>(root), m = engine::Ref<AchievementsManager>(&manager)] {
        if (s) s->SetActive(true);
        if (m) m->RefreshAchievementsBtn();
    };
    // The gear opens the settings panel, which the settings screen builds and wires to it.
    open.onClick.AddListener(showAchievements);
}

}  // namespace content::screens
