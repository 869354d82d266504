#pragma once
// Small builders for screen objects, so the scenes read like a layout: every element is an
// object with a rectangle (size, position relative to its parent's centre, y up) and the
// controls it needs. Colours are the game's palette.
#include <string>
#include <string_view>

#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/ui.hpp"

namespace content::ui {

namespace palette {
inline constexpr engine::Color kWhite{1.0F, 1.0F, 1.0F, 1.0F};
inline constexpr engine::Color kCream{1.0F, 0.97F, 0.9F, 1.0F};
inline constexpr engine::Color kInk{0.23F, 0.18F, 0.15F, 1.0F};        // body text
inline constexpr engine::Color kInkSoft{0.45F, 0.38F, 0.32F, 1.0F};
inline constexpr engine::Color kGreen{0.36F, 0.72F, 0.33F, 1.0F};       // buy, go
inline constexpr engine::Color kAmber{0.98F, 0.72F, 0.18F, 1.0F};       // coins
inline constexpr engine::Color kTeal{0.2F, 0.66F, 0.62F, 1.0F};         // cash
inline constexpr engine::Color kSky{0.62F, 0.84F, 0.95F, 1.0F};
inline constexpr engine::Color kGrass{0.56F, 0.78F, 0.42F, 1.0F};
inline constexpr engine::Color kDim{0.0F, 0.0F, 0.0F, 0.55F};
inline constexpr engine::Color kGrey{0.62F, 0.6F, 0.58F, 1.0F};
}  // namespace palette

// An empty element.
engine::GameObject& Node(engine::GameObject& parent, std::string name, engine::Vector2 pos,
                         engine::Vector2 size);
// An element showing a picture (an empty name draws a plain rectangle of the tint).
engine::GameObject& Picture(engine::GameObject& parent, std::string name, std::string_view sprite,
                            engine::Vector2 pos, engine::Vector2 size,
                            engine::Color tint = palette::kWhite);
engine::Text& Label(engine::GameObject& parent, std::string name, std::string_view text,
                    engine::Vector2 pos, engine::Vector2 size, float fontSize,
                    engine::TextAlignment align = engine::TextAlignment::MiddleCenter,
                    engine::Color color = palette::kInk);
// A text input on a white box; the window draws what is typed into it.
engine::InputField& InputBox(engine::GameObject& parent, std::string name, engine::Vector2 pos,
                             engine::Vector2 size);
// A tappable picture; `caption`, when given, is centred on it in white.
engine::Button& ButtonNode(engine::GameObject& parent, std::string name, std::string_view sprite,
                           engine::Vector2 pos, engine::Vector2 size, engine::Color tint,
                           std::string_view caption = {}, float fontSize = 40.0F);
// A full-screen dialog, hidden: a dimmed backdrop that swallows taps behind the card, and the
// card; returns the card, the dialog's root in outRoot.
engine::GameObject& Dialog(engine::GameObject& canvas, std::string name, engine::Vector2 cardSize,
                           engine::GameObject** outRoot);

}  // namespace content::ui
