/*
 * Holds the behaviour behind the controls: setters store clamped values, Click and SetIsOn call
 * the bound handlers, and LayoutGroup places its children. LayoutGroup::Update compares the
 * object's layout count, spacing and direction with those Arrange saved last time, and calls
 * Arrange only on a difference.
 */
#include "engine/ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"

namespace engine {

namespace {
// std::clamp alone would let NaN through; an infinite value gives 0 as well, not 1.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0F, 1.0F) : 0.0F; }
}  // namespace

void Image::SetFillAmount(float fraction) { fillAmount_ = Unit(fraction); }

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick.Invoke("click handler", this);
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    // Stored before the handlers run, so they read the new value, and one that sets the same value
    // again returns at once.
    isOn_ = on;
    onValueChanged.Invoke("value-changed handler", this, on);
}

void Scrollbar::SetValue(float v) { value_ = Unit(v); }

void ScrollRect::SetNormalizedPosition(Vector2 p) { position_ = {Unit(p.x), Unit(p.y)}; }

}  // namespace engine

namespace engine {

void LayoutGroup::Update() {
    if (arranged_ && gameObject().layoutEpoch() == arrangedAt_ && spacing == arrangedSpacing_ &&
        direction == arrangedDirection_) {
        return;
    }
    Arrange();
}

// Two children 30 and 50 high, spacing 10, in a group 40 high: the group grows to 90, the cursor
// starts at 45 and the centres land at 30 and -20. The group does not shrink when children go.
void LayoutGroup::Arrange() {
    GameObject& self = gameObject();
    const bool vertical = direction == LayoutDirection::Vertical;
    float total = 0.0F;
    int shown = 0;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        const GameObject* c = self.GetChild(i);
        if (!c || !c->activeSelf()) continue;
        total += vertical ? c->sizeDelta().y : c->sizeDelta().x;
        ++shown;
    }
    if (shown > 1) total += spacing * static_cast<float>(shown - 1);
    Vector2 size = self.sizeDelta();
    if (vertical) {
        size.y = std::max(size.y, total);
    } else {
        size.x = std::max(size.x, total);
    }
    self.SetSizeDelta(size);
    // From the leading edge: the top for a column, the left for a row.
    float cursor = vertical ? size.y / 2 : -size.x / 2;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        GameObject* c = self.GetChild(i);
        if (!c || !c->activeSelf()) continue;
        const Vector2 cs = c->sizeDelta();
        if (vertical) {
            c->SetAnchoredPosition({0.0F, cursor - cs.y / 2});
            cursor -= cs.y + spacing;
        } else {
            c->SetAnchoredPosition({cursor + cs.x / 2, 0.0F});
            cursor += cs.x + spacing;
        }
    }
    arranged_ = true;
    // Read after the writes above, so the changes they count do not cause another arrangement.
    arrangedAt_ = self.layoutEpoch();
    arrangedSpacing_ = spacing;
    arrangedDirection_ = direction;
}

}  // namespace engine
