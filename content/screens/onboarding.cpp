/*
 * Builds the splash and intro scenes, the hint popup and the first-time tutorial as object trees,
 * then hands their parts to the components that run them. The texts and arrow placements sit in
 * constant tables that are copied into those components, so wording and positions change there and
 * not in the builders. Timing and progress belong to the components; the builders only create,
 * hide and connect. Creation order matters throughout, since later siblings are drawn over earlier
 * ones, and popups, arrows and most Next buttons start inactive. Button listeners hold a Ref and
 * do nothing once their component is gone.
 */
#include "content/screens/onboarding.hpp"

#include <array>
#include <string>

#include "content/scenes.hpp"
#include "content/ui_kit.hpp"
#include "engine/closable.hpp"
#include "engine/world.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/onboarding/splash.hpp"
#include "game/onboarding/text_animation.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/shell/direction_anim.hpp"

namespace content::screens {

namespace {

using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
using engine::Vector3;
namespace palette = ui::palette;

// Both scenes start from this root. The plain colour lies behind whatever is added later, so it
// shows wherever a backdrop picture leaves a gap.
GameObject& SceneCanvas(engine::World& world, engine::Color backdrop) {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.SetSizeDelta({kCanvasWidth, kCanvasHeight});
    canvas.AddComponent<engine::Image>().color = backdrop;
    return canvas;
}

// A typed text: top-left aligned, so what is typed stays put as the line grows.
brindlewick::TextAnimation& TypedText(GameObject& parent, Vector2 pos, Vector2 size, float fontSize) {
    // The label starts empty and the typer sits on the same object as the text it fills, so the
    // two are shown, hidden and destroyed together.
    engine::Text& text = ui::Label(parent, "Text", "", pos, size, fontSize, TextAlignment::UpperLeft);
    auto& typer = text.gameObject().AddComponent<brindlewick::TextAnimation>();
    typer.text = &text;
    return typer;
}

// `pos` is the resting place at the end of the hop; the lower starting height is derived from it
// in BuildSplashScene.
struct SplashCharacter {
    const char* name;
    const char* sprite;
    Vector2 pos;
    Vector2 size;
};
// Row order is both the order in splash.Characters and the drawing order: the rabbit comes last,
// so it lies over the dog where their pictures overlap.
constexpr std::array<SplashCharacter, 4> kSplashCharacters{{
    {"Farmer", "splash_farmer", {-250.0F, -360.0F}, {360.0F, 580.0F}},
    {"Cat", "animal:Cat", {80.0F, -520.0F}, {240.0F, 240.0F}},
    {"Dog", "animal:Dog", {300.0F, -500.0F}, {260.0F, 260.0F}},
    {"Rabbit", "animal:Rabbit", {170.0F, -300.0F}, {200.0F, 200.0F}},
}};
constexpr float kSplashHop = 160.0F;  // how far a character rises into its place

// One entry for each story page, each made of adjacent literals that the compiler joins. Only the
// commas separate pages: drop one and two pages merge, while the array still compiles with a null
// last entry.
constexpr std::array<const char*, 3> kIntroTexts{{
    "Great-aunt Wren has left you her little farm in Brindlewick. The barns are quiet, but the "
    "meadow is green and the gate still swings.",
    "This morning a hungry cat sat waiting by the gate. Feed it, give it a warm place to sleep, and "
    "word will spread: more animals are on their way.",
    "Hire helpers, fill the fields and send the truck to market. Every room you open brings a new "
    "kind of friend. Your farm starts today!",
}};

// The index is the hint's number and is shared with kArrowPos and kArrowRot, so reorder all three
// together. A missing row compiles as a null pointer; an extra one does not compile.
constexpr std::array<const char*, brindlewick::TutorialController::kHintCount> kHintTexts{{
    "This field has run out of feed! Hungry animals stop growing: upgrade the food machine to keep it coming.",
    "This is the map. Save up coins and open new rooms for new kinds of animals.",
    "The bell makes everyone work twice as fast for a while. Give it a ring!",
    "The doubler doubles every coin the truck brings home while it runs.",
    "No animals of this kind are left in stock. Tap Stock to buy more for your fields.",
    "Animals are waiting, but the picker's basket is full. Upgrade the truck for bigger baskets and more pickers.",
}};

// Where the arrow sits beside each hint's anchor, pointing at it (local to the anchor).
constexpr std::array<Vector3, brindlewick::TutorialController::kHintCount> kArrowPos{{
    {0.0F, 130.0F, 0.0F}, {}, {0.0F, 150.0F, 0.0F}, {0.0F, 150.0F, 0.0F}, {0.0F, 160.0F, 0.0F}, {0.0F, 130.0F, 0.0F},
}};
// Unrotated, the arrow picture points down, which suits anchors that have the arrow above them.
// The second hint, about the map, has empty entries in both tables.
constexpr std::array<Vector3, brindlewick::TutorialController::kHintCount> kArrowRot{{
    {0.0F, 0.0F, 0.0F}, {}, {0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F},
}};

// The lines follow the tutorial's steps and refer to what is on screen at that moment, so moving
// one means checking the manager's steps as well.
constexpr std::array<const char*, brindlewick::MainTutorialManager::kTexts> kTutorialTexts{{
    "Welcome to Brindlewick! I helped your great-aunt run this farm. Let me show you around.",
    "Here are some coins and cash to get you going. Spend them well!",
    "Follow the arrow: hire the manager, open the food machine, the truck and the first field.",
    "Well done, the farm is awake! Your field needs animals. They come from the warehouse.",
    "Pick how many cats to buy, then tap Buy.",
    "The cats are on their way. The manager puts them in the field; the truck sells the grown ones.",
    "That is all there is to it. Grow the farm and open new rooms for new friends. Have fun!",
}};

// The arrow above each thing it points at in the room, local to it: the manager's desk, the
// food machine, the truck; below the first field's unlock button, pointing up (the story card
// covers the field's top); then beside the cat row's buy counts and its buy button, pointing
// right, so it stays inside the row.
constexpr std::array<Vector3, brindlewick::MainTutorialManager::kArrowPlacements> kTutorialArrowPos{{
    {0.0F, 200.0F, 0.0F}, {0.0F, 230.0F, 0.0F}, {0.0F, 200.0F, 0.0F},
    {320.0F, -297.0F, 0.0F}, {-250.0F, 0.0F, 0.0F}, {-170.0F, 0.0F, 0.0F},
}};
// Same index as kTutorialArrowPos. The angles turn the downward arrow anticlockwise: 180 makes it
// point up and 90 makes it point right, so a new side needs a matching change in both tables.
constexpr std::array<Vector3, brindlewick::MainTutorialManager::kArrowPlacements> kTutorialArrowRot{{
    {}, {}, {}, {0.0F, 0.0F, 180.0F}, {0.0F, 0.0F, 90.0F}, {0.0F, 0.0F, 90.0F},
}};

}  // namespace

void BuildSplashScene(engine::World& world) {
    GameObject& canvas = SceneCanvas(world, palette::kSky);
    ui::Picture(canvas, "Backdrop", "splash_backdrop", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    GameObject& title = ui::Picture(canvas, "Title", "panel", {0.0F, 560.0F}, {820.0F, 230.0F}, palette::kCream);
    ui::Label(title, "Name", "Brindlewick", {0.0F, 22.0F}, {780.0F, 120.0F}, 104.0F);
    ui::Label(title, "Tagline", "a little farm that grows", {0.0F, -68.0F}, {780.0F, 60.0F}, 44.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);

    // Splash gets an object outside the canvas. Its fields are filled after AddComponent returns,
    // so its constructor cannot rely on them.
    auto& splash = world.CreateObject("Splash").AddComponent<brindlewick::Splash>();
    splash.introSceneName = std::string(kIntroSceneName);
    splash.gameSceneName = std::string(kGameSceneName);
    splash.loadOnStart = true;
    splash.delay = 1.6F;
    for (const SplashCharacter& c : kSplashCharacters) {
        GameObject& character = ui::Picture(canvas, c.name, c.sprite, c.pos, c.size);
        auto& hop = character.AddComponent<brindlewick::DirectionAnim>();
        hop.time = 0.45F;
        hop.yOffset = kSplashHop;
        // The hop starts kSplashHop below the resting place and rises by the same amount: the
        // farmer rests at -360, so he starts at -360 - 160 = -520. OutBack carries him slightly
        // past -360 before he settles.
        hop.startYPos = c.pos.y - kSplashHop;
        hop.easeType = engine::EaseType::OutBack;
        // Gives each character's animation its own name, such as splash_Cat, so the four hops do
        // not share one.
        hop.animName = std::string("splash_") + c.name;
        // The hop plays only when the character is sent "Appear"; building or activating it does
        // not call PlayAnimation from here. Renaming the message means renaming it at the sender
        // too.
        hop.OnMessage("Appear", [h = engine::Ref<brindlewick::DirectionAnim>(&hop)] {
            if (h) h->PlayAnimation(true);
        });
        // Hidden until its turn. Splash receives the objects in table order and has to activate
        // them, since nothing here does.
        character.SetActive(false);
        splash.Characters.emplace_back(&character);
    }
}

void BuildIntroScene(engine::World& world) {
    GameObject& canvas = SceneCanvas(world, palette::kSky);
    ui::Picture(canvas, "Backdrop", "loading_story", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    GameObject& page = ui::Picture(canvas, "StoryPopup", "intro_page", {0.0F, -330.0F}, {960.0F, 900.0F});
    ui::Picture(page, "Guide", "splash_farmer", {-330.0F, 300.0F}, {200.0F, 320.0F});
    ui::Label(page, "Title", "A letter for you", {90.0F, 330.0F}, {600.0F, 90.0F}, 60.0F, TextAlignment::MiddleLeft);
    brindlewick::TextAnimation& typer = TypedText(page, {0.0F, -40.0F}, {820.0F, 420.0F}, 50.0F);
    engine::Button& next = ui::ButtonNode(page, "Next", "button", {0.0F, -340.0F}, {360.0F, 116.0F}, palette::kGreen,
                                          "Next", 50.0F);
    // Nothing in this function shows the button again; the IntroManager gets it through nextBtn
    // below.
    next.gameObject().SetActive(false);
    // A child of the canvas and not of the page, so hiding the story page does not take Skip away
    // with it.
    engine::Button& skip = ui::ButtonNode(canvas, "Skip", "button", {380.0F, 860.0F}, {240.0F, 100.0F}, palette::kGrey,
                                          "Skip", 46.0F);

    // Built after the page and Skip so that it covers both: once shown, its full-screen button
    // takes taps that would otherwise start a second skip or next.
    GameObject& loading = ui::Node(canvas, "Loading", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    ui::Picture(loading, "Dim", "dim", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, palette::kDim);
    loading.AddComponent<engine::Button>();  // nothing under it is tapped while the game loads
    GameObject& plate = ui::Picture(loading, "Plate", "panel", {0.0F, 0.0F}, {640.0F, 150.0F}, palette::kCream);
    ui::Label(plate, "Hint", "Loading...", {0.0F, 0.0F}, {600.0F, 80.0F}, 54.0F);
    loading.SetActive(false);

    // The manager lives outside the canvas, so hiding the page it controls leaves its own object
    // active.
    auto& intro = world.CreateObject("Intro").AddComponent<brindlewick::IntroManager>();
    intro.storyPopup = &page;
    intro.loading = &loading;
    intro.storyText = &typer;
    intro.nextBtn = &next;
    intro.introTexts.assign(kIntroTexts.begin(), kIntroTexts.end());
    intro.gameSceneName = std::string(kGameSceneName);
    intro.startDelay = 0.4F;
    intro.textShowingDelay = 0.4F;
    next.onClick.AddListener([i = engine::Ref<brindlewick::IntroManager>(&intro)] {
        if (i) i->NextBtn();
    });
    skip.onClick.AddListener([i = engine::Ref<brindlewick::IntroManager>(&intro)] {
        if (i) i->SkipBtn();
    });
}

brindlewick::TutorialController& BuildHints(engine::World& world, GameObject& canvas) {
    // The position given here is only a starting value: the placements in kArrowPos are local to a
    // hint's anchor, not to the canvas.
    GameObject& arrow = ui::Picture(canvas, "TutorialArrow", "hint_arrow", {0.0F, 0.0F}, {120.0F, 150.0F});
    arrow.SetActive(false);

    // Clear over the whole screen, so nothing under it is tapped (a room switched away would
    // take the arrow with it) while the feature the arrow shows stays in sight; the card sits
    // above the room, below the top bar.
    GameObject& popup = ui::Node(canvas, "TutorialPopup", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    popup.AddComponent<engine::Button>();
    GameObject& card = ui::Picture(popup, "Card", "panel", {0.0F, 560.0F}, {980.0F, 420.0F}, palette::kCream);
    ui::Picture(card, "Guide", "hint_guide", {-380.0F, 40.0F}, {170.0F, 170.0F});
    brindlewick::TextAnimation& typer = TypedText(card, {95.0F, 40.0F}, {740.0F, 280.0F}, 44.0F);
    engine::Button& next = ui::ButtonNode(card, "Next", "button", {270.0F, -140.0F}, {320.0F, 100.0F},
                                          palette::kGreen, "Got it", 46.0F);
    next.gameObject().SetActive(false);
    // Inactive and disabled are separate states, and the button starts in both, so making it
    // visible is not enough to make it work.
    next.SetEnabled(false);
    auto& tapToContinue = popup.AddComponent<brindlewick::TutorialPopup>();
    tapToContinue.panelSkipBtn = &next;
    // Links the typed text to the popup component, which in turn holds the Next button. Leave out
    // either link and the typer has no route to that button.
    typer.tutorialPopup = &tapToContinue;
    popup.AddComponent<engine::Closable>().closeButton = &next;
    popup.SetActive(false);

    auto& hints = world.CreateObject("Tutorials").AddComponent<brindlewick::TutorialController>();
    hints.TextAnimation = &typer;
    hints.Popup = &popup;
    hints.NextButton = &next;
    hints.arrow = &arrow;
    hints.TextDetails.assign(kHintTexts.begin(), kHintTexts.end());
    hints.arrowPos.assign(kArrowPos.begin(), kArrowPos.end());
    hints.arrowRot.assign(kArrowRot.begin(), kArrowRot.end());
    // The controller is removed once every hint is done while this button stays on the canvas, so
    // the Ref must be tested at each tap.
    next.onClick.AddListener([h = engine::Ref<brindlewick::TutorialController>(&hints)] {
        if (h) h->CompleteCall();
    });
    return hints;
}

brindlewick::MainTutorialManager& BuildMainTutorial(engine::World& world, GameObject& canvas) {
    // Only the bars are covered: the room and the warehouse stay in reach, where the tutorial
    // unlocks one control at a time.
    GameObject& blocker = ui::Node(canvas, "TutorialBlocker", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    // The covers are 170 high and centred 85 in from the top and bottom edges, so each lies flush
    // with its edge and reaches 170 into the screen. Changing the height means changing the offset
    // to half of it.
    for (const float y : {kCanvasHeight / 2 - 85.0F, -kCanvasHeight / 2 + 85.0F}) {
        GameObject& cover = ui::Picture(blocker, y > 0 ? "Top" : "Bottom", "", {0.0F, y}, {kCanvasWidth, 170.0F},
                                        {0.0F, 0.0F, 0.0F, 0.35F});
        cover.AddComponent<engine::Button>();
    }
    blocker.SetActive(false);

    // Below the top bar, so the coins it grants are seen arriving; above the first field.
    GameObject& card = ui::Picture(canvas, "StoryPopup", "panel", {0.0F, 620.0F}, {1040.0F, 310.0F}, palette::kCream);
    card.AddComponent<engine::Button>();  // nothing under the card takes a tap
    ui::Picture(card, "Guide", "hint_guide", {-420.0F, 30.0F}, {150.0F, 150.0F});
    // The text box spans 45 ± 95, so it ends at -50, while the Next button's top edge is at -100 +
    // 43 = -57. A taller box or button would make them overlap.
    brindlewick::TextAnimation& typer = TypedText(card, {80.0F, 45.0F}, {820.0F, 190.0F}, 40.0F);
    engine::Button& next = ui::ButtonNode(card, "Next", "button", {330.0F, -100.0F}, {260.0F, 86.0F}, palette::kGreen,
                                          "Next", 42.0F);
    next.gameObject().SetActive(false);
    engine::Button& skip = ui::ButtonNode(card, "Skip", "button", {-330.0F, -100.0F}, {220.0F, 86.0F}, palette::kGrey,
                                          "Skip", 40.0F);
    card.AddComponent<engine::Closable>().closeButton = &skip;
    card.SetActive(false);

    // The arrow's parent when it is not attached to a target. It fills the canvas, so a local
    // position of zero is the screen's centre, and it comes after the card, so the arrow is drawn
    // over it. It has no Button, unlike the hint popup, which is meant to take taps.
    GameObject& home = ui::Node(canvas, "TutorialArrowHome", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    GameObject& arrow = ui::Picture(home, "Arrow", "hint_arrow", {0.0F, 0.0F}, {120.0F, 150.0F});
    arrow.SetActive(false);

    auto& tutorial = world.CreateObject("MainTutorial").AddComponent<brindlewick::MainTutorialManager>();
    tutorial.storyPopup = &card;
    tutorial.arrow = &arrow;
    tutorial.bottomBarBlocker = &blocker;
    tutorial.arrowNormalParent = &home;
    // Positions and rotations are read as pairs by index, so both lists must keep the same length
    // and order.
    tutorial.arrowPositions.assign(kTutorialArrowPos.begin(), kTutorialArrowPos.end());
    tutorial.arrowRotations.assign(kTutorialArrowRot.begin(), kTutorialArrowRot.end());
    tutorial.arrowDefaultPos = {0.0F, 0.0F, 0.0F};
    tutorial.storyText = &typer;
    tutorial.nextBtn = &next;
    tutorial.tutorialTexts.assign(kTutorialTexts.begin(), kTutorialTexts.end());
    tutorial.startDelay = 0.5F;
    tutorial.textShowingDelay = 0.5F;
    // The room opens at its bottom, where the machines and the first field all are; the cat
    // row is the first of the warehouse list.
    tutorial.managerScroll = tutorial.machinesScroll = tutorial.fieldScroll = 0.0F;
    // Scroll positions run from 0 at the bottom to 1 at the top.
    tutorial.warehouseScroll = 1.0F;
    // Read back from the card, so moving the card where it is built also moves the place it
    // returns to after the warehouse steps.
    tutorial.storyPos = card.localPosition();
    tutorial.warehouseStoryPos = {0.0F, -640.0F, 0.0F};  // over the warehouse's yard
    tutorial.gameSceneName = std::string(kGameSceneName);
    next.onClick.AddListener([t = engine::Ref<brindlewick::MainTutorialManager>(&tutorial)] {
        if (t) t->NextBtn();
    });
    // Escape takes this path too, because the card's Closable points at Skip; in the hint popup it
    // points at Next.
    skip.onClick.AddListener([t = engine::Ref<brindlewick::MainTutorialManager>(&tutorial)] {
        if (t) t->SkipBtn();
    });
    return tutorial;
}

}  // namespace content::screens
