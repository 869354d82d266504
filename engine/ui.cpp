#include "engine/ui.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0F, 1.0F) : 0.0F; }
}  // namespace

void Image::SetFillAmount(float fraction) { fillAmount_ = Unit(fraction); }

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke("click handler", this);
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Invoke("value-changed handler", this, on);
}

void Scrollbar::SetValue(float v) { value_ = Unit(v); }

void ScrollRect::SetNormalizedPosition(Vector2 p) { position_ = {Unit(p.x), Unit(p.y)}; }

}  // namespace engine
