/*
 * Builds the audio channels, the settings panel and the rate-us dialog as object trees, then wires
 * them to SoundManager and UIHandler by filling those components' public fields. BuildSettings
 * fixes the order: the sound comes first because the panel's switches bind to the SoundManager,
 * then the panel, the dialog and finally the music. The button handlers hold engine::Ref handles
 * and test them, so a tap whose target no longer resolves does nothing. The UIHandler must already
 * sit on the systems object, while neighbouring screens are looked up on the canvas by name and
 * may be absent.
 */
#include "content/screens/settings.hpp"

#include <string>

#include "content/developer_tools.hpp"
#include "content/scenes.hpp"
#include "content/screens/dialogs.hpp"
#include "content/ui_kit.hpp"
#include "engine/audio.hpp"
#include "engine/closable.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/ui_handler.hpp"

namespace content::screens {
namespace {

using brindlewick::SoundManager;
using brindlewick::UIHandler;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

constexpr Vector2 kRowButton{300.0F, 104.0F};
constexpr Vector2 kWideButton{620.0F, 110.0F};
constexpr engine::Color kDanger{0.84F, 0.32F, 0.27F, 1.0F};

// Gives the source a child object of its own, so one channel can be stopped without touching the
// others. The component belongs to that child; callers keep only its address.
engine::AudioSource& Channel(GameObject& sound, std::string name, bool loop) {
    auto& source = sound.AddChild(std::move(name)).AddComponent<engine::AudioSource>();
    source.loop = loop;
    return source;
}

// Each music track has a looping channel of its own, which lets BuildSettings stop one and start
// the other. The three effect channels do not loop, so a clip on them ends by itself.
SoundManager& BuildSound(GameObject& systems) {
    GameObject& sound = systems.AddChild("Sound");
    auto& manager = sound.AddComponent<SoundManager>();
    manager.gameplayBgSource = &Channel(sound, "GameplayMusic", true);
    manager.mapBgSource = &Channel(sound, "MapMusic", true);
    manager.sfxSource1 = &Channel(sound, "Effect1", false);
    manager.sfxSource2 = &Channel(sound, "Effect2", false);
    manager.sfxSource3 = &Channel(sound, "Effect3", false);
    // The window's synthesised clips, by name.
    manager.gameplayBgSound = "gameplay_music";
    manager.mapBgSound = "map_music";
    manager.btnPressSound = "button_press";
    manager.truckMovingSound = "truck_moving";
    manager.earningsAddSound = "earnings";
    manager.lifterHornSound = "lifter_horn";
    manager.rewardSound = "reward";
    manager.unlockSound = "unlock";
    manager.upgradeCompleteSound = "upgrade_complete";
    manager.foodMachineSound = "food_machine";
    manager.powerupStartSound = "powerup_start";
    manager.powerupStopSound = "powerup_stop";
    manager.chestOpeningSound = "chest_opening";
    manager.popupSound = "popup";
    // The two music volumes are equal and lower than the one for effects. They are only stored in
    // the manager here; no AudioSource has its volume set by this function.
    manager.gameplayBgNormalVolume = 0.45F;
    manager.mapBgNormalVolume = 0.45F;
    manager.sfxNormalVolume = 0.8F;
    return manager;
}

template <class Fn>
void OnClick(engine::Button& button, engine::Ref<engine::Component> owner, Fn fn) {
    button.onClick.AddListener([owner, fn] {
        if (owner) fn();
    });
}

// A switch row: its caption and an "On" and an "Off" button in one place, one of them shown.
void SwitchRow(GameObject& card, const std::string& name, std::string_view caption, float y, SoundManager& sound,
               engine::Ref<GameObject> SoundManager::*on, engine::Ref<GameObject> SoundManager::*off,
               void (SoundManager::*toggle)()) {
    ui::Label(card, name + "Label", caption, {-170.0F, y}, {420.0F, 100.0F}, 50.0F, TextAlignment::MiddleLeft);
    engine::Button& onBtn = ui::ButtonNode(card, name + "On", "button", {200.0F, y}, kRowButton, palette::kGreen, "On", 48.0F);
    engine::Button& offBtn = ui::ButtonNode(card, name + "Off", "button", {200.0F, y}, kRowButton, palette::kGrey, "Off", 48.0F);
    // The row starts on "On" whatever the player chose before, because no stored setting is read
    // here. Changing which button shows is left to the SoundManager, through the two fields filled
    // below.
    offBtn.gameObject().SetActive(false);
    // The fields are named by pointers to members, so the same two lines fill soundOnBtn and
    // soundOffBtn for the music row and sfxOnBtn and sfxOffBtn for the effects row.
    sound.*on = &onBtn.gameObject();
    sound.*off = &offBtn.gameObject();
    const engine::Ref<SoundManager> s = &sound;
    // Both buttons call the same method, and the call does not say which one was tapped, so the
    // method has to know the current state itself.
    for (engine::Button* b : {&onBtn, &offBtn}) {
        b->onClick.AddListener([s, toggle] {
            if (s) (s.get()->*toggle)();
        });
    }
}

// PopupCard returns the card to fill and sets root to the whole dialog. Content goes on the card;
// hiding, closing and the UIHandler's field work on root, so the card never disappears without its
// surroundings.
void BuildRateUsDialog(GameObject& canvas, UIHandler& shell) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(canvas, "RateusDialog", {860.0F, 700.0F}, root);
    ui::Label(card, "Title", "Enjoying Brindlewick?", {0.0F, 250.0F}, {780.0F, 100.0F}, 58.0F);
    ui::Label(card, "Text", "A few kind words help other farmers find us.", {0.0F, 60.0F}, {760.0F, 160.0F}, 42.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    engine::Button& rate = ui::ButtonNode(card, "Rate", "button", {180.0F, -220.0F}, {340.0F, 116.0F}, palette::kGreen,
                                          "Rate us", 50.0F);
    engine::Button& later = ui::ButtonNode(card, "Later", "button", {-180.0F, -220.0F}, {340.0F, 116.0F},
                                           palette::kGrey, "Later", 50.0F);
    const engine::Ref<UIHandler> s = &shell;
    rate.onClick.AddListener([s] {
        if (s) s->RateUs();
    });
    later.onClick.AddListener([d = engine::Ref<GameObject>(root)] {
        if (d) d->SetActive(false);
    });
    // "Later" doubles as the close button, so dismissing the dialog through Closable ends in the
    // same handler as tapping it.
    root->AddComponent<engine::Closable>().closeButton = &later;
    shell.RateusDialog = root;
}

// Rows are placed by fixed heights, not by a layout group. The wide buttons at 215, 90 and -35 are
// 110 high and 125 apart, which leaves gaps of 15, and the reset box reaches from -110 down to
// -430. A new row therefore means moving the ones below it.
void BuildPanel(GameObject& canvas, engine::Button* gear, SoundManager& sound, UIHandler& shell) {
    GameObject* root = nullptr;
    GameObject& card = PopupCard(canvas, "SettingsPanel", {880.0F, 1400.0F}, root);
    ui::Label(card, "Title", "Settings", {0.0F, 610.0F}, {700.0F, 100.0F}, 64.0F);
    engine::Button& close = ui::ButtonNode(card, "Close", "button_round", {380.0F, 610.0F}, {96.0F, 96.0F},
                                           palette::kAmber);
    ui::Picture(close.gameObject(), "Icon", "icon_close", {0.0F, 0.0F}, {54.0F, 54.0F});
    const engine::Ref<UIHandler> s = &shell;
    close.onClick.AddListener([d = engine::Ref<GameObject>(root), s] {
        if (s) s->ResetToggle();
        if (d) d->SetActive(false);
    });
    root->AddComponent<engine::Closable>().closeButton = &close;

    SwitchRow(card, "Music", "Music", 470.0F, sound, &SoundManager::soundOnBtn, &SoundManager::soundOffBtn,
              &SoundManager::SoundBtn);
    SwitchRow(card, "Effects", "Sound effects", 345.0F, sound, &SoundManager::sfxOnBtn, &SoundManager::sfxOffBtn,
              &SoundManager::SfxBtn);

    engine::Button& rate = ui::ButtonNode(card, "RateUs", "button", {0.0F, 215.0F}, kWideButton, palette::kAmber,
                                          "Rate us", 50.0F);
    engine::Button& quit = ui::ButtonNode(card, "Quit", "button", {0.0F, 90.0F}, kWideButton, palette::kGrey,
                                          "Quit game", 50.0F);
    OnClick(rate, s, [s] { s->RateUs(); });
    OnClick(quit, s, [s] { s->ExitGame(); });
    shell.rateusBtn = &rate.gameObject();
    shell.quitBtn = &quit.gameObject();

    // Starting over, behind a toggle the player has to switch on first.
    GameObject& reset = ui::Picture(card, "Reset", "panel", {0.0F, -270.0F}, {780.0F, 320.0F}, palette::kWhite);
    ui::Label(reset, "Text", "Start a new farm: every room, animal and coin goes.", {0.0F, 100.0F}, {720.0F, 90.0F},
              36.0F, TextAlignment::MiddleCenter, palette::kInkSoft);
    ui::Label(reset, "ToggleLabel", "I am sure", {-120.0F, 0.0F}, {320.0F, 80.0F}, 44.0F, TextAlignment::MiddleLeft);
    auto& toggle = ui::Picture(reset, "Toggle", "", {150.0F, 0.0F}, {150.0F, 76.0F}, palette::kGrey)
                       .AddComponent<engine::Toggle>();
    engine::Button& yes = ui::ButtonNode(reset, "Yes", "button", {0.0F, -100.0F}, {420.0F, 100.0F}, kDanger,
                                         "Start over", 46.0F);
    // The button starts untappable. No listener here connects it to the toggle; the UIHandler
    // receives both just below, and enabling the button is its part.
    yes.interactable = false;
    OnClick(yes, s, [s] { s->ResetGameData(); });
    shell.resetToggle = &toggle;
    shell.yesBtn = &yes;

    BuildDeveloperOverride(card, shell);

    // The way to the achievements, whose badge the gear shows.
    if (GameObject* achievements = canvas.Find("AchievementsScreen")) {
        // This row exists only if AchievementsScreen is already on the canvas, so that screen has
        // to be built before the settings. Without it the space between "Quit game" and the reset
        // box stays empty.
        engine::Button& entry = ui::ButtonNode(card, "AchievementsEntry", "button", {0.0F, -35.0F},
                                               kWideButton, palette::kAmber);
        ui::Picture(entry.gameObject(), "Icon", "trophy", {-230.0F, 0.0F}, {80.0F, 80.0F});
        ui::Label(entry.gameObject(), "Caption", "Achievements", {40.0F, 0.0F}, {460.0F, 90.0F}, 50.0F,
                  TextAlignment::MiddleCenter, palette::kWhite);
        entry.onClick.AddListener([d = engine::Ref<GameObject>(root), a = engine::Ref<GameObject>(achievements)] {
            if (d) d->SetActive(false);
            if (a) a->SetActive(true);
            if (auto* m = brindlewick::AchievementsManager::Instance.get()) m->RefreshAchievementsBtn();
        });
    }

    // Under the shared dialogs and the loading screen, like the other screens.
    if (GameObject* dialogs = canvas.Find("Dialogs")) root->SetSiblingIndex(dialogs->GetSiblingIndex());

    if (!gear) return;  // the scene always builds the top bar's gear before this
    // ResetToggle is called on opening as well as on closing, because the Achievements entry hides
    // the panel without calling it. Dropping this call would leave that route uncovered.
    gear->onClick.AddListener([d = engine::Ref<GameObject>(root), s] {
        if (s) s->ResetToggle();
        if (d) d->SetActive(true);
    });
}

}  // namespace

// The canvas, the systems object and the UIHandler on it are used without a test, so all three are
// preconditions. The gear and the two map buttons may be null, and then just their handlers are
// left out.
void BuildSettings(const SettingsHooks& hooks, const GameContent& game) {
    SoundManager& sound = BuildSound(*hooks.systems);
    auto& shell = *hooks.systems->GetComponent<UIHandler>();
    shell.RateUsURL = game.remote.rateUsURL;
    shell.sceneAfterReset = std::string(kGameSceneName);
    BuildPanel(*hooks.canvas, hooks.gear, sound, shell);
    BuildRateUsDialog(*hooks.canvas, shell);

    const engine::Ref<SoundManager> s = &sound;
    // The gameplay music plays from the start; the map has its own while it is open.
    sound.gameplayBgSource->clip = sound.gameplayBgSound;
    // The source is started directly, not through the manager's play method, so its clip has to be
    // assigned first.
    sound.gameplayBgSource->Play();
    if (hooks.mapOpen) {
        hooks.mapOpen->onClick.AddListener([s] {
            if (!s) return;
            // The two tracks play on separate channels, so starting one does not replace the other
            // by itself. The outgoing one is stopped first.
            if (s->gameplayBgSource) s->gameplayBgSource->Stop();
            s->PlayMapBgSound();
        });
    }
    if (hooks.mapClose) {
        const engine::Ref<UIHandler> h = &shell;
        hooks.mapClose->onClick.AddListener([s, h] {
            // The two handles are tested separately, so a missing SoundManager does not hold back
            // the rate-us count.
            if (s) {
                if (s->mapBgSource) s->mapBgSource->Stop();
                s->PlayGameplayBgSound();
            }
            if (h) h->CallRateUs();
        });
    }
}

}  // namespace content::screens
