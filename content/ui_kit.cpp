/*
 * Builds screen elements in layers. Node creates and places a child, Picture and Label add an
 * image or a text to such a node, and the input box, button and dialog builders start from those.
 * Callers get back a reference to the new object or its control and can hang further elements on
 * it; nothing is remembered here between calls.
 */
#include "content/ui_kit.hpp"

#include "content/scenes.hpp"

namespace content::ui {

engine::GameObject& Node(engine::GameObject& parent, std::string name, engine::Vector2 pos,
                         engine::Vector2 size) {
    engine::GameObject& o = parent.AddChild(std::move(name));
    o.SetAnchoredPosition(pos);
    o.SetSizeDelta(size);
    return o;
}

engine::GameObject& Picture(engine::GameObject& parent, std::string name, std::string_view sprite,
                            engine::Vector2 pos, engine::Vector2 size, engine::Color tint) {
    engine::GameObject& o = Node(parent, std::move(name), pos, size);
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = std::string(sprite);
    image.color = tint;
    return o;
}

// Returns the text component; to hide the element or add children, go through its gameObject().
engine::Text& Label(engine::GameObject& parent, std::string name, std::string_view text,
                    engine::Vector2 pos, engine::Vector2 size, float fontSize,
                    engine::TextAlignment align, engine::Color color) {
    engine::GameObject& o = Node(parent, std::move(name), pos, size);
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::string(text);
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    return t;
}

engine::InputField& InputBox(engine::GameObject& parent, std::string name, engine::Vector2 pos,
                             engine::Vector2 size) {
    engine::GameObject& o = Picture(parent, std::move(name), "panel", pos, size, palette::kWhite);
    return o.AddComponent<engine::InputField>();
}

engine::Button& ButtonNode(engine::GameObject& parent, std::string name, std::string_view sprite,
                           engine::Vector2 pos, engine::Vector2 size, engine::Color tint,
                           std::string_view caption, float fontSize) {
    engine::GameObject& o = Picture(parent, std::move(name), sprite, pos, size, tint);
    // Without a caption no text child is made, which lets callers add a "Caption" of their own
    // with another colour or place, as the warehouse tabs do.
    if (!caption.empty()) {
        Label(o, "Caption", caption, {0.0F, 0.0F}, size, fontSize, engine::TextAlignment::MiddleCenter,
              palette::kWhite);
    }
    return o.AddComponent<engine::Button>();
}

// The caller must show the root, not the returned card, since the root is what is switched off.
// outRoot is written without a check, so it must not be null.
engine::GameObject& Dialog(engine::GameObject& canvas, std::string name, engine::Vector2 cardSize,
                           engine::GameObject** outRoot) {
    engine::GameObject& root = Node(canvas, std::move(name), {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight});
    Picture(root, "Dim", "dim", {0.0F, 0.0F}, {kCanvasWidth, kCanvasHeight}, palette::kDim);
    root.AddComponent<engine::Button>();
    engine::GameObject& card = Picture(root, "Card", "panel", {0.0F, 0.0F}, cardSize, palette::kCream);
    *outRoot = &root;
    root.SetActive(false);
    return card;
}

}  // namespace content::ui
