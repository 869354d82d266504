/*
 * Builds the daily reward popup and connects it to its manager. `BuildDaily` turns the loaded
 * rewards into the manager's models, lays out the screen hidden, and then gives the manager the
 * tile parent, the screen and its buttons. The tiles come from `DayTileTemplate`, which prepares
 * the parts for the different states of a day on one object. Opening and claiming go through the
 * manager, while the close cross simply hides the screen.
 */
#include "content/screens/daily.hpp"

#include <string>

#include "content/scenes.hpp"
#include "content/ui_kit.hpp"
#include "engine/closable.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/rewards/daily_reward_manager.hpp"

namespace content::screens {

namespace {

using brindlewick::DailyRewardManager;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

constexpr Vector2 kPanelSize{1010.0F, 1700.0F};
// Today's tile at 1.25 times is 900 x 175, still narrower than the 1010 panel. It grows 17.5 up
// and down, leaving 22.5 of the 40 unit gap on either side.
constexpr Vector2 kTileSize{720.0F, 140.0F};
// Today's tile is drawn at 1.25 times its size; the gap keeps it off its neighbours.
constexpr float kTileSpacing = 40.0F;

constexpr engine::Color kClaimedTint{0.78F, 0.92F, 0.74F, 1.0F};

}  // namespace

// Backgrounds and texts for the different states lie on top of each other at the same or nearly
// the same place, and `Reward` receives a pointer to each. The builder leaves the plain day and
// amount labels on and hides the white pair, the claimed caption and the tick.
engine::Template DayTileTemplate() {
    return {"DayTile", [](GameObject& root) {
                root.SetSizeDelta(kTileSize);
                auto& tile = root.AddComponent<brindlewick::Reward>();
                tile.claimedBg = &ui::Picture(root, "ClaimedBg", "panel", {0.0F, 0.0F}, kTileSize, kClaimedTint);
                tile.claimBg = &ui::Picture(root, "ClaimBg", "panel", {0.0F, 0.0F}, kTileSize, palette::kWhite);
                tile.toClaimBg = &ui::Picture(root, "ToClaimBg", "panel", {0.0F, 0.0F}, kTileSize, palette::kAmber);
                tile.dayText = &ui::Label(root, "DayText", "", {-220.0F, 0.0F}, {240.0F, 70.0F}, 46.0F,
                                          TextAlignment::MiddleLeft, palette::kInk);
                // The white variant sits 15 higher than the plain day text, and the white amount
                // 15 lower than the plain one.
                tile.dayActiveText = &ui::Label(root, "DayActiveText", "", {-220.0F, 15.0F}, {240.0F, 70.0F}, 46.0F,
                                                TextAlignment::MiddleLeft, palette::kWhite);
                tile.dayActiveText->gameObject().SetActive(false);
                tile.rewardIcon =
                    ui::Picture(root, "RewardIcon", "", {10.0F, -10.0F}, {110.0F, 100.0F}).GetComponent<engine::Image>();
                tile.amountText = &ui::Label(root, "AmountText", "", {170.0F, 0.0F}, {160.0F, 70.0F}, 46.0F,
                                             TextAlignment::MiddleLeft, palette::kInk);
                tile.amountActiveText = &ui::Label(root, "AmountActiveText", "", {170.0F, -15.0F}, {160.0F, 70.0F},
                                                   46.0F, TextAlignment::MiddleLeft, palette::kWhite);
                tile.amountActiveText->gameObject().SetActive(false);
                // Takes the same spot as the amount, so the two would overlap if both were shown.
                tile.claimText = &ui::Label(root, "ClaimText", "Claimed", {170.0F, 0.0F}, {180.0F, 60.0F}, 38.0F,
                                            TextAlignment::MiddleLeft, palette::kInkSoft);
                tile.claimText->gameObject().SetActive(false);
                tile.tick = &ui::Picture(root, "Tick", "icon_check", {300.0F, 0.0F}, {80.0F, 80.0F});
                tile.tick->SetActive(false);
            }};
}

// The manager is filled first and receives its scene objects near the end, once they exist.
// Rewards keep the order of the content list.
void BuildDaily(engine::World& world, GameObject& canvas, const GameContent& game) {
    auto& daily = world.CreateObject("DailyRewards").AddComponent<DailyRewardManager>();
    daily.id = "DailyRewards";
    daily.loopRewards = game.daily.loopRewards;
    for (const DailyReward& r : game.daily.rewards) {
        // `RewardOfName` writes the kind into the model and reports whether it knew the name. A
        // refused entry is left out whole, so the ones after it move up a place.
        brindlewick::RewardModel model;
        // The loader took only the names of kinds that grant something.
        if (!DailyRewardManager::RewardOfName(r.reward, model.reward)) continue;
        model.rewardAmount = r.rewardAmount;
        daily.rewards.push_back(model);
    }
    daily.rewardIcons = game.daily.rewardIcons;
    daily.rewardTemplate = DayTileTemplate();

    GameObject& screen = ui::Node(canvas, "DailyRewardsScreen", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    ui::Picture(screen, "Dim", "dim", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, palette::kDim);
    screen.AddComponent<engine::Button>();  // swallows taps behind the panel
    GameObject& panel = ui::Picture(screen, "Panel", "panel", {0.0F, -10.0F}, kPanelSize, palette::kCream);
    // The positions in this panel are plain numbers fitted to 1010 x 1700: 770 is 850 - 80 and the
    // cross at 435 is 505 - 70. They do not follow `kPanelSize` if it changes.
    ui::Label(panel, "Title", "Daily Rewards", {0.0F, 770.0F}, {700.0F, 100.0F}, 64.0F);
    ui::Label(panel, "Hint", "A new reward every day", {0.0F, 690.0F}, {760.0F, 60.0F}, 38.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    engine::Button& exit = ui::ButtonNode(panel, "Exit", "button_round", {435.0F, 770.0F}, {96.0F, 96.0F},
                                          palette::kAmber);
    ui::Picture(exit.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {54.0F, 54.0F});
    exit.onClick.AddListener([s = engine::Ref<GameObject>(&screen)] {
        if (s) s->SetActive(false);
    });
    screen.AddComponent<engine::Closable>().closeButton = &exit;
    // The height is that of seven tiles with their gaps: 7 x 140 + 6 x 40 = 1220.
    GameObject& days = ui::Node(panel, "Days", {0.0F, 20.0F}, {kTileSize.x, 1220.0F});
    auto& stack = days.AddComponent<engine::LayoutGroup>();
    stack.direction = engine::LayoutDirection::Vertical;
    stack.spacing = kTileSpacing;
    engine::Button& claim = ui::ButtonNode(panel, "Claim", "button", {0.0F, -730.0F}, {400.0F, 120.0F},
                                           palette::kGreen, "Claim", 54.0F);
    // Claiming is left to the manager, and this listener does not close the screen itself.
    claim.onClick.AddListener([d = engine::Ref<DailyRewardManager>(&daily)] {
        if (d) d->RewardClaimedBtn();
    });
    // Hidden while the scene is built; the manager gets the screen below and opens it through
    // `OpenRewardsScreen`.
    screen.SetActive(false);
    daily.rewardParent = &days;
    daily.rewardsScreen = &screen;
    daily.exitBtn = &exit.gameObject();
    daily.claimBtn = &claim;

    // Falls back to the canvas when there is no top bar, with the offset then counted from the
    // canvas.
    GameObject* bar = canvas.Find("TopBar");
    engine::Button& open = ui::ButtonNode(bar ? *bar : canvas, "DailyButton", "button_round", {255.0F, -150.0F},
                                          {100.0F, 100.0F}, palette::kGreen);
    ui::Picture(open.gameObject(), "Icon", "calendar", {0.0F, 0.0F}, {60.0F, 60.0F});
    // Unlike the achievements button, this one does not switch the screen on itself but asks the
    // manager to open it.
    open.onClick.AddListener([d = engine::Ref<DailyRewardManager>(&daily)] {
        if (d) d->OpenRewardsScreen();
    });
}

}  // namespace content::screens
