/*
 * Runs a state machine that stops its own updates when nothing is left to wait for. Parameter and
 * set-up changes raise a flag or set a trigger and call Wake; Update then refreshes its cached
 * pointers, tries the transitions and otherwise counts time towards the state's length. Those
 * pointers lead into states_ and transitions_, so adding to either must set stale_ before the next
 * Update.
 */
#include "engine/animator.hpp"

#include <algorithm>

#include "engine/time.hpp"
#include "engine/world.hpp"

namespace engine {

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : bools_) {
        if (n == name) {
            if (v != value) {
                boolsChanged_ = true;
                Wake();
            }
            v = value;
            return;
        }
    }
    bools_.emplace_back(std::string(name), value);
    boolsChanged_ = true;
    Wake();
}

double Animator::timeInState() const {
    return sleeping_ ? timeInState_ + (time().time - sleptAt_) : timeInState_;
}

// Asleep since 10.0 and woken at 13.0 in a frame of 0.1, it adds 2.9; the frame's own update adds
// the rest. Woken in the frame it fell asleep, the difference is -0.1 and the maximum makes it 0,
// as that frame was already counted.
void Animator::Wake() {
    if (!sleeping_) return;
    sleeping_ = false;
    // Counted up to the last frame; this frame's time is added by this frame's update, or
    // is the one frame an update pause can cost the count.
    timeInState_ += std::max(0.0, time().time - time().deltaTime - sleptAt_);
    ResumeUpdates();
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : bools_) {
        if (n == name) return v;
    }
    return false;
}

void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
    Wake();
}

void Animator::ResetTrigger(std::string_view name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Play(std::string_view state) { Enter(state); }

// Wake comes first because it adds the slept time, which would otherwise land on the new state's
// zeroed count.
void Animator::Enter(std::string_view state) {
    Wake();
    state_ = std::string(state);
    timeInState_ = 0.0;
    endReached_ = false;
    stale_ = true;
}

void Animator::AddState(std::string name, double length, std::string endEvent, std::string next) {
    if (state_.empty() && states_.empty()) state_ = name;  // the first state is the entry state
    states_.push_back({std::move(name), length, std::move(endEvent), std::move(next)});
    stale_ = true;
    Wake();
}

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
    transitions_.push_back({std::move(from), std::move(trigger), true, true, std::move(to)});
    stale_ = true;
    Wake();
}

void Animator::AddBoolTransition(std::string from, std::string boolName, bool value, std::string to) {
    transitions_.push_back({std::move(from), std::move(boolName), false, value, std::move(to)});
    stale_ = true;
    Wake();
}

void Animator::Refresh() {
    current_ = FindState(state_);
    leaving_.clear();
    // Table order is kept, so of several transitions that could fire, the one added first wins.
    for (const auto& t : transitions_) {
        if (!t.from.empty() && t.from != state_) continue;
        if (t.to == state_ && t.from.empty()) continue;  // "any state" does not re-enter itself
        leaving_.push_back(&t);
    }
}

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const auto& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animator::Update() {
    // Read before the flags are cleared below.
    const bool look = stale_ || boolsChanged_ || !triggers_.empty();
    if (stale_) {
        Refresh();
        stale_ = false;
    }
    boolsChanged_ = false;
    if (look) {
        for (const Transition* t : leaving_) {
            const bool fires = t->isTrigger ? IsTriggerSet(t->parameter) : GetBool(t->parameter) == t->value;
            if (!fires) continue;
            if (t->isTrigger) ResetTrigger(t->parameter);
            Enter(t->to);
            return;  // one change per frame; the new state starts counting next frame
        }
    }
    timeInState_ += time().deltaTime;
    const State* s = current_;
    if (!s || s->length <= 0.0 || endReached_) {
        // A trigger nobody consumes keeps the animator awake.
        if (!stale_ && !boolsChanged_ && triggers_.empty()) {
            sleeping_ = true;
            sleptAt_ = time().time;
            PauseUpdates();
        }
        return;
    }
    if (timeInState_ < s->length) return;
    // Set before the message, so that a Play call from its receiver can clear it again.
    endReached_ = true;
    // Copied because the receiver may add states, which can move the one s points to.
    const std::string next = s->next;
    if (!s->endEvent.empty()) gameObject().SendMessage(s->endEvent);
    if (!next.empty() && IsAlive()) Enter(next);
}

}  // namespace engine
