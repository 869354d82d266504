#pragma once
// Small builders for screen elements in tests and benchmarks: a rectangle under a parent, a
// painted image, a label, a button that counts its clicks, a scroll view with rows. Sizes and
// positions are canvas units (1080 x 1920, centred, y up).
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace sdl::testing {

inline engine::GameObject& Rect(engine::GameObject& parent, std::string name, engine::Vector2 position,
                                engine::Vector2 size) {
    engine::GameObject& o = parent.AddChild(std::move(name));
    o.SetAnchoredPosition(position);
    o.SetSizeDelta(size);
    return o;
}

inline engine::GameObject& RootRect(engine::World& world, std::string name, engine::Vector2 position,
                                    engine::Vector2 size) {
    engine::GameObject& o = world.CreateObject(std::move(name));
    o.SetAnchoredPosition(position);
    o.SetSizeDelta(size);
    return o;
}

inline engine::Image& Paint(engine::GameObject& o, engine::Color colour, std::string sprite = {}) {
    auto& image = o.AddComponent<engine::Image>();
    image.color = colour;
    image.sprite = std::move(sprite);
    return image;
}

inline engine::Text& Label(engine::GameObject& o, std::string text, engine::TextAlignment alignment,
                           float fontSize, engine::Color colour = {0.24f, 0.17f, 0.13f, 1.0f}) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.alignment = alignment;
    t.fontSize = fontSize;
    t.color = colour;
    return t;
}

inline engine::Button& CountingButton(engine::GameObject& o, int& clicks) {
    auto& b = o.AddComponent<engine::Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
}

// A scroll view at `position` whose content holds `rows` rows of `rowHeight`, top to bottom.
struct ScrollList {
    engine::GameObject* viewport = nullptr;
    engine::GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
};
inline ScrollList MakeScrollList(engine::GameObject& parent, engine::Vector2 position, engine::Vector2 size,
                                 int rows, float rowHeight) {
    ScrollList list;
    list.viewport = &Rect(parent, "list", position, size);
    list.scroll = &list.viewport->AddComponent<engine::ScrollRect>();
    const float contentHeight = rowHeight * static_cast<float>(rows);
    list.content = &Rect(*list.viewport, "content", {0, 0}, {size.x, contentHeight});
    for (int i = 0; i < rows; ++i) {
        const float y = contentHeight * 0.5f - rowHeight * (static_cast<float>(i) + 0.5f);
        Rect(*list.content, "row" + std::to_string(i), {0, y}, {size.x - 20.0f, rowHeight - 10.0f});
    }
    return list;
}

}  // namespace sdl::testing
