#pragma once
// A small scene with one of every kind of thing the window draws: panels (pictures and plain),
// texts in several alignments, a disabled button, a progress bar, emoji animals, a switch, a
// picture name nobody knows (drawn as a rounded rectangle), a rotated badge and a scroll list.
// The screenshot tests photograph it; the window benchmark draws a busier copy of it.
#include <string>

#include "ui_fixture.hpp"

namespace sdl::testing {

struct Showcase {
    engine::GameObject* root = nullptr;
    engine::Button* buy = nullptr;
    engine::Button* upgrade = nullptr;  // starts not interactable
    engine::Image* progress = nullptr;
    engine::Text* progressText = nullptr;
    engine::Toggle* sound = nullptr;
    ScrollList list;
    int buyClicks = 0;
};

inline constexpr engine::Color kInk{0.24f, 0.17f, 0.13f, 1.0f};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// `rows` rows in the scroll list; `extraAnimals` more animals in a grid (the busy variant).
inline void BuildShowcase(engine::World& world, Showcase& s, int rows = 8, int extraAnimals = 0) {
    using engine::TextAlignment;
    engine::GameObject& root = RootRect(world, "Canvas", {0, 0}, {1080, 1920});
    s.root = &root;
    Paint(root, {0.85f, 0.93f, 0.98f, 1});

    engine::GameObject& header = Rect(root, "Header", {0, 840}, {1040, 200});
    Paint(header, kWhite, "panel_header");
    Label(Rect(header, "Title", {0, 0}, {1000, 180}), "Brindlewick Farm", TextAlignment::UpperCenter, 64, kInk);
    Label(Rect(header, "Left", {0, 0}, {960, 180}), "Left", TextAlignment::LowerLeft, 40, kInk);
    Label(Rect(header, "Right", {0, 0}, {960, 180}), "1.25aK", TextAlignment::MiddleRight, 48, kInk);

    engine::GameObject& card = Rect(root, "Card", {0, 470}, {1000, 480});
    Paint(card, kWhite, "panel");
    Label(Rect(card, "Wrapped", {-180, 60}, {560, 300}),
          "A long line of text that wraps inside its box and keeps to the left", TextAlignment::UpperLeft, 38,
          kInk);
    engine::GameObject& cat = Rect(card, "Cat", {320, 60}, {220, 220});
    Paint(cat, kWhite, "animal:Cat");
    engine::GameObject& unknown = Rect(card, "Unknown", {330, -150}, {220, 110});
    Paint(unknown, {0.61f, 0.42f, 0.90f, 1}, "no-such-picture");
    engine::GameObject& badge = Rect(card, "Badge", {430, 200}, {120, 60});
    badge.SetLocalEulerZ(20);
    Paint(badge, {0.94f, 0.35f, 0.31f, 1});
    Label(Rect(badge, "New", {0, 0}, {120, 60}), "NEW", TextAlignment::MiddleCenter, 30, kWhite);

    // Progress bar: a back, a fill and a centred percentage.
    engine::GameObject& bar = Rect(card, "Bar", {-180, -170}, {560, 60});
    Paint(bar, {0.3f, 0.3f, 0.35f, 1});
    engine::GameObject& fill = Rect(bar, "Fill", {0, 0}, {560, 60});
    s.progress = &Paint(fill, {0.36f, 0.78f, 0.33f, 1});
    s.progress->SetFillAmount(0.6f);
    s.progressText = &Label(Rect(bar, "Percent", {0, 0}, {560, 60}), "60%", TextAlignment::MiddleCenter, 34, kWhite);

    engine::GameObject& buy = Rect(root, "Buy", {-270, 120}, {420, 140});
    Paint(buy, {0.36f, 0.78f, 0.33f, 1}, "button");
    s.buy = &CountingButton(buy, s.buyClicks);
    Label(Rect(buy, "Caption", {0, 0}, {420, 140}), "Buy x10", TextAlignment::MiddleCenter, 48, kWhite);
    engine::GameObject& upgrade = Rect(root, "Upgrade", {270, 120}, {420, 140});
    Paint(upgrade, {1.0f, 0.76f, 0.23f, 1}, "button");
    s.upgrade = &upgrade.AddComponent<engine::Button>();
    s.upgrade->interactable = false;
    Label(Rect(upgrade, "Caption", {0, 0}, {420, 140}), "Upgrade", TextAlignment::MiddleCenter, 48, kWhite);

    engine::GameObject& sw = Rect(root, "Sound", {-380, -40}, {180, 90});
    Paint(sw, {0.49f, 0.55f, 0.63f, 1});
    s.sound = &sw.AddComponent<engine::Toggle>();
    Label(Rect(root, "SoundLabel", {40, -40}, {600, 90}), "Sound effects", TextAlignment::MiddleLeft, 42, kInk);

    s.list = MakeScrollList(root, {0, -560}, {1000, 760}, rows, 150);
    Paint(*s.list.viewport, {0.96f, 0.89f, 0.76f, 1});
    for (int i = 0; i < rows; ++i) {
        engine::GameObject& row = *s.list.content->GetChild(static_cast<std::size_t>(i));
        Paint(row, kWhite, "panel");
        static constexpr const char* kKinds[] = {"Dog", "Rabbit", "Cow", "Kiwi", "Fish", "Tiger"};
        const char* kind = kKinds[i % 6];
        Paint(Rect(row, "Animal", {-400, 0}, {110, 110}), kWhite, std::string("animal:") + kind);
        Label(Rect(row, "Name", {-40, 0}, {600, 120}), "Row " + std::to_string(i + 1) + ": " + kind,
              TextAlignment::MiddleLeft, 44, kInk);
        Paint(Rect(row, "Coin", {400, 0}, {90, 90}), kWhite, "icon_coin");
    }

    for (int i = 0; i < extraAnimals; ++i) {
        static constexpr const char* kKinds[] = {"Cat", "Dog", "Rabbit", "Cow", "Hen", "Sheep", "Fox"};
        const float x = -480.0f + static_cast<float>((i * 97) % 960);
        const float y = -900.0f + static_cast<float>((i * 61) % 1800);
        engine::GameObject& a = Rect(root, "Extra" + std::to_string(i), {x, y}, {90, 90});
        Paint(a, kWhite, std::string("animal:") + kKinds[i % 7]);
        Label(Rect(a, "Tag", {0, -55}, {120, 30}), "x" + std::to_string(i), TextAlignment::MiddleCenter, 24, kInk);
    }
}

}  // namespace sdl::testing
