#include "content/screens/videos.hpp"

#include <string>

#include "content/scenes.hpp"
#include "content/screens/dialogs.hpp"
#include "content/ui_kit.hpp"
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

GameObject& BuildWatchPopup(GameObject& layer, DialogPanelHandler& dialogs) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(layer, "WatchAdsPopup", {860.0F, 800.0F}, root);
    ui::Label(card, "Title", "Watch a video?", {0.0F, 320.0F}, {780.0F, 90.0F}, 58.0F);
    ui::Picture(card, "Icon", "sponsor_break", {0.0F, 140.0F}, {300.0F, 220.0F});
    ui::Label(card, "Text", "A short sponsor break, then your reward. Close it early and there is none.",
              {0.0F, -70.0F}, {760.0F, 140.0F}, 40.0F, TextAlignment::MiddleCenter, palette::inkSoft);
    engine::Button& no =
        ui::ButtonNode(card, "NoBtn", "button", {-190.0F, -280.0F}, kButtonSize, palette::grey, "Not now", 50.0F);
    CloseOnClick(no, *root);
    engine::Button& yes =
        ui::ButtonNode(card, "WatchBtn", "button", {190.0F, -280.0F}, kButtonSize, palette::green, "Watch", 50.0F);
    // The popup closes first, so the break starts over the screen the player asked from.
    CloseOnClick(yes, *root);
    yes.onClick.AddListener([d = engine::Ref<DialogPanelHandler>(&dialogs)] {
        if (d) d->YesForVideoAds();
    });
    return *root;
}

GameObject& BuildNotAvailablePopup(GameObject& layer) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(layer, "AdsNotAvailablePopup", {860.0F, 640.0F}, root);
    ui::Label(card, "Title", "No video right now", {0.0F, 220.0F}, {780.0F, 90.0F}, 58.0F);
    ui::Label(card, "Text", "There is no sponsor break to show. Try again in a little while.", {0.0F, 30.0F},
              {760.0F, 160.0F}, 42.0F, TextAlignment::MiddleCenter, palette::inkSoft);
    CloseOnClick(ui::ButtonNode(card, "OkBtn", "button", {0.0F, -210.0F}, kButtonSize, palette::green, "OK", 50.0F), *root);
    return *root;
}

void BuildSponsorBreak(GameObject& canvas, const GameContent& game) {
    GameObject& layer = ui::Node(canvas, "SponsorBreak", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    auto& player = layer.AddComponent<brindlewick::SponsorBreak>();
    player.videoSeconds = game.remote.sponsorBreakSeconds;

    GameObject& screen = ui::Picture(layer, "Screen", "", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, kBreakBackdrop);
    screen.AddComponent<engine::Button>();  // nothing behind the break takes a tap
    ui::Label(screen, "Title", "Sponsor break", {0.0F, 760.0F}, {900.0F, 100.0F}, 64.0F, TextAlignment::MiddleCenter,
              palette::white);
    ui::Picture(screen, "Picture", "sponsor_break", {0.0F, 170.0F}, {960.0F, 900.0F});
    engine::Text& sponsor = ui::Label(screen, "Sponsor", "", {0.0F, -390.0F}, {940.0F, 90.0F}, 52.0F,
                                      TextAlignment::MiddleCenter, palette::white);
    engine::Text& countdown = ui::Label(screen, "Countdown", "", {0.0F, -520.0F}, {940.0F, 100.0F}, 62.0F,
                                        TextAlignment::MiddleCenter, palette::amber);
    ui::Label(screen, "Hint", "Closing it now gives no reward", {0.0F, -620.0F}, {940.0F, 70.0F}, 38.0F,
              TextAlignment::MiddleCenter, palette::grey);
    engine::Button& close = ui::ButtonNode(screen, "CloseBtn", "button_round", {430.0F, 830.0F}, {110.0F, 110.0F},
                                           palette::grey);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {60.0F, 60.0F});
    close.onClick.AddListener([p = engine::Ref<brindlewick::SponsorBreak>(&player)] {
        if (p) p->CloseBtn();
    });
    screen.SetActive(false);
    player.screen = &screen;
    player.sponsorText = &sponsor;
    player.countdownText = &countdown;
}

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
    // The watch-video buttons the switch shows and hides: the upgrading popup's.
    if (GameObject* video = canvas.Find("Dialogs/UpgradingPopup/Card/VideoBtn")) ads.buttons.emplace_back(video);

    auto& tutorials = world.CreateObject("DeepLinkManager").AddComponent<brindlewick::DeepLinkManager>();
    tutorials.buildNo = remote.buildNo;
    tutorials.AdsEnabledlink = remote.tutorialsLink;
}

}  // namespace

void BuildVideos(engine::World& world, GameObject& canvas, GameObject& systems, const GameContent& game) {
    BuildGateway(world, canvas, game);
    systems.AddComponent<brindlewick::AdsShower>();
    if (GameObject* layer = canvas.Find("Dialogs")) {
        if (auto* dialogs = layer->GetComponent<DialogPanelHandler>()) {
            dialogs->WatchAdsPopup = &BuildWatchPopup(*layer, *dialogs);
            dialogs->AdsNotAvailablePopup = &BuildNotAvailablePopup(*layer);
        }
    }
    BuildSponsorBreak(canvas, game);
}

}  // namespace content::screens
