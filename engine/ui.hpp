#pragma once
// The screen controls as data. A back end draws them and turns taps into Click() and
// SetIsOn(); the game sets and reads the fields. An Image or a whole control is shown or not
// through the component's enabled flag and its object's active flag.
#include <cstdint>
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/signal.hpp"

namespace engine {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Component {
public:
    std::string text;
    TextAlignment alignment = TextAlignment::MiddleLeft;
    float fontSize = 14.0F;
    Color color;
};

class Image final : public Component {
public:
    std::string sprite;  // picture name; empty draws a plain rectangle of `color`
    Color color;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a non-finite fraction reads as 0.
    void SetFillAmount(float fraction);

private:
    float fillAmount_ = 1.0F;
};

class Button final : public Component {
public:
    bool interactable = true;
    Signal<> onClick;

    // A tap or a programmatic press: the handlers run only when the button is interactable,
    // enabled and active in the scene. True when they ran.
    bool Click();
};

class Toggle final : public Component {
public:
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies the handlers when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

private:
    bool isOn_ = false;
};

class Scrollbar final : public Component {
public:
    float value() const { return value_; }
    void SetValue(float v);  // clamped to [0, 1]

private:
    float value_ = 0.0F;
};

class ScrollRect final : public Component {
public:
    // (0, 0) bottom left, (1, 1) top right; clamped.
    Vector2 normalizedPosition() const { return position_; }
    void SetNormalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return position_.y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({position_.x, y}); }

private:
    Vector2 position_{0.0F, 1.0F};
};

class InputField final : public Component {
public:
    std::string text;
};

enum class LayoutDirection { Vertical, Horizontal };

// Stacks its shown children from the top (or the left), `spacing` apart, centred across, and
// grows its own rectangle along the stack to hold them all, so it can be a scroll view's content.
// Children keep the place they were given until the next frame's layout.
class LayoutGroup final : public Component {
public:
    LayoutDirection direction = LayoutDirection::Vertical;
    float spacing = 0.0F;

    void Arrange();

protected:
    // Arranges again only when a child, its size, place or showing, the group's own size, its
    // spacing or direction changed since the last arrangement.
    void Update() override;

private:
    bool arranged_ = false;
    std::uint64_t arrangedAt_ = 0;  // the object's layout count after the last arrangement
    float arrangedSpacing_ = 0.0F;
    LayoutDirection arrangedDirection_ = LayoutDirection::Vertical;
};

}  // namespace engine
