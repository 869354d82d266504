/*
 * Creates the components behind the rewarded videos and fills them from the remote settings.
 * BuildVideos sets up the AdsManager object and the tutorial switch, then the AdsShower on the
 * systems object, and last the sponsor break's screen on the canvas. The watch-video buttons are
 * found by their paths on the canvas, so the popups that contain them have to be built beforehand.
 */
#include "content/screens/videos.hpp"

#include <string>

#include "content/scenes.hpp"
#include "content/screens/dialogs.hpp"
#include "content/ui_kit.hpp"
#include "engine/closable.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ads_shower.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "game/ads/sponsor_break.hpp"
#include "game/boosts/dialog_panel_handler.hpp"

namespace content::screens {

namespace {

using brindlewick::DialogPanelHandler;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

constexpr Vector2 kButtonSize{340.0F, 116.0F};
constexpr engine::Color kBreakBackdrop{0.08F, 0.06F, 0.12F, 0.94F};

// The player component sits on the outer layer, which stays active, and only the child "Screen" is
// hidden. Putting the component on the screen would switch it off together with what it shows.
void BuildSponsorBreak(GameObject& canvas, const GameContent& game) {
    GameObject& layer = ui::Node(canvas, "SponsorBreak", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    auto& player = layer.AddComponent<brindlewick::SponsorBreak>();
    player.videoSeconds = game.remote.sponsorBreakSeconds;

    GameObject& screen = ui::Picture(layer, "Screen", "", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, kBreakBackdrop);
    screen.AddComponent<engine::Button>();  // nothing behind the break takes a tap
    ui::Label(screen, "Title", "Sponsor break", {0.0F, 760.0F}, {900.0F, 100.0F}, 64.0F, TextAlignment::MiddleCenter,
              palette::kWhite);
    ui::Picture(screen, "Picture", "sponsor_break", {0.0F, 170.0F}, {960.0F, 900.0F});
    // The sponsor and countdown labels start empty. The player gets references to both at the end
    // and is the one to write them.
    engine::Text& sponsor = ui::Label(screen, "Sponsor", "", {0.0F, -390.0F}, {940.0F, 90.0F}, 52.0F,
                                      TextAlignment::MiddleCenter, palette::kWhite);
    engine::Text& countdown = ui::Label(screen, "Countdown", "", {0.0F, -520.0F}, {940.0F, 100.0F}, 62.0F,
                                        TextAlignment::MiddleCenter, palette::kAmber);
    ui::Label(screen, "Hint", "Closing it now gives no reward", {0.0F, -620.0F}, {940.0F, 70.0F}, 38.0F,
              TextAlignment::MiddleCenter, palette::kGrey);
    engine::Button& close = ui::ButtonNode(screen, "CloseBtn", "button_round", {430.0F, 830.0F}, {110.0F, 110.0F},
                                           palette::kGrey);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {60.0F, 60.0F});
    close.onClick.AddListener([p = engine::Ref<brindlewick::SponsorBreak>(&player)] {
        if (p) p->CloseBtn();
    });
    // Escape gives up the break as its close button does: no reward.
    screen.AddComponent<engine::Closable>().closeButton = &close;
    screen.SetActive(false);
    player.screen = &screen;
    player.sponsorText = &sponsor;
    player.countdownText = &countdown;
}

// The manager lives on a world object of its own, not under the canvas, so hiding a screen does
// not affect it. The settings are assigned field by field, so a new remote value has no effect
// until a line is added here.
void BuildGateway(engine::World& world, engine::GameObject& canvas, const GameContent& game) {
    const RemoteSettings& remote = game.remote;
    auto& ads = world.CreateObject("AdsManager").AddComponent<brindlewick::AdsManager>();
    ads.buildNo = remote.buildNo;
    ads.AdsEnabledlink = remote.ads.AdsEnabledlink;
    ads.RewardedLink = remote.ads.RewardedLink;
    ads.AdsProritiesLink = remote.ads.AdsProritiesLink;
    ads.AdsProrities = remote.ads.AdsProrities;
    ads.androidRewarded = remote.ads.androidRewarded;
    ads.androidAppID = remote.ads.androidAppID;
    ads.iosAppID = remote.ads.iosAppID;
    ads.placementID = remote.ads.placementID;
    ads.placementGameID = remote.ads.placementGameID;
    ads.zoneAppID = remote.ads.zoneAppID;
    ads.zoneID = remote.ads.zoneID;
    ads.testDeviceID = remote.ads.testDeviceID;
    // The watch-video buttons the switch shows and hides together (the truck's shows itself only
    // once a video is ready).
    for (const char* path : {"Dialogs/UpgradingPopup/Card/VideoBtn", "Dialogs/PowerupPopup/Card/VideoBtn",
                             "Dialogs/NoCoinsPopup/Card/Offer/VideoBtn", "Dialogs/BuyMoreCashPopup/Card/VideoBtn",
                             "OfflineEarningPopup/Card/DoubleBtn"}) {
        // A path that finds nothing is skipped without a message. Renaming a node anywhere along
        // one of these paths therefore drops its button from the group.
        if (GameObject* video = canvas.Find(path)) ads.buttons.emplace_back(video);
    }

    BuildTutorialSwitch(world, game);
}

}  // namespace

// BuildGateway already calls this, so a scene that uses BuildVideos must not call it as well, or
// it ends up with two DeepLinkManager objects.
void BuildTutorialSwitch(engine::World& world, const GameContent& game) {
    auto& tutorials = world.CreateObject("DeepLinkManager").AddComponent<brindlewick::DeepLinkManager>();
    tutorials.buildNo = game.remote.buildNo;
    // The field has the same name as the one in AdsManager, but it takes the tutorials' link here,
    // so the two switches are controlled separately.
    tutorials.AdsEnabledlink = game.remote.tutorialsLink;
}

// The sponsor break is added last, so it covers what is on the canvas by then. A screen added at
// the end of the canvas afterwards would be drawn over it.
void BuildVideos(engine::World& world, GameObject& canvas, GameObject& systems, const GameContent& game) {
    BuildGateway(world, canvas, game);
    systems.AddComponent<brindlewick::AdsShower>();
    BuildSponsorBreak(canvas, game);
}

}  // namespace content::screens
