/*
 * Checks a component's requests and hands them to its world, which has the time, the scheduler and
 * the list of components to update. The enabled, asleep and no-update flags are changed here and
 * steer what the world does with the component each frame.
 */
#include "engine/component.hpp"

#include <string>

#include "engine/platform/services.hpp"
#include "engine/scheduler.hpp"
#include "engine/world.hpp"

namespace engine {

Component::~Component() = default;

// An override must not call this version: doing so sets the flag too and marks the component as
// one without an update.
void Component::Update() { noUpdate_ = true; }

void Component::PauseUpdates() {
    if (asleep_) return;
    asleep_ = true;
    // Pausing only marks the world's list stale, while resuming lists the component at once, which
    // is how it can still get its turn in the current frame.
    if (object_) world().updatersStale_ = true;
}

void Component::ResumeUpdates() {
    if (!asleep_) return;
    asleep_ = false;
    if (object_) world().ListForUpdates(*this);
}

World& Component::world() const { return *world_; }
const Time& Component::time() const { return world_->time(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Until the component is attached, built and awake only the flag is stored, and no hook is run
    // from here.
    if (!object_ || object_->constructing_ || !IsAlive() || !awake_) return;
    // liveEnabled_ keeps the hooks paired: a component whose OnEnable was never delivered, or that
    // was already told OnDisable, gets no OnDisable here.
    if (on && object_->activeInHierarchy()) {
        world().EnableComponent(*this);
    } else if (!on && liveEnabled_) {
        world().DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && object_ && object_->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!IsAlive() || !object_->activeInHierarchy() || object_->constructing_) {
        log().Warning("Routine not started: object '" + object_->name + "' is not active");
        return {};
    }
    return world().scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { handle.Stop(); }
void Component::StopAllCoroutines() { world().scheduler().StopAll(*this); }

void Component::Invoke(std::string_view name, double delay, std::function<void()> fn) {
    if (!IsAlive()) return;
    // The negative period marks a single call; InvokeRepeating cannot pass one, as it insists on a
    // period above zero.
    world().scheduler().Invoke(*this, name, delay, -1.0, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, double delay, double period, std::function<void()> fn) {
    if (!IsAlive()) return;
    // Written as a negated test so that NaN is refused as well.
    if (!(period > 0.0)) {
        log().Warning(std::string("InvokeRepeating '").append(name).append("' needs a period above zero"));
        return;
    }
    world().scheduler().Invoke(*this, name, delay, period, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { world().scheduler().Cancel(*this, name); }
void Component::CancelInvoke() { world().scheduler().CancelAll(*this); }
bool Component::IsInvoking(std::string_view name) const { return world().scheduler().IsInvoking(*this, name); }
bool Component::IsInvoking() const { return world().scheduler().IsInvoking(*this); }

void Component::OnMessage(std::string name, std::function<void()> fn) {
    // A name has at most one handler per component, so registering it again replaces the old one.
    for (auto& m : messages_) {
        if (m.first == name) {
            m.second = std::move(fn);
            return;
        }
    }
    messages_.emplace_back(std::move(name), std::move(fn));
}

GameObject* Component::Instantiate(const Template& t, GameObject* parent) const { return world().Instantiate(t, parent); }
void Component::Destroy(GameObject* object) const { world().Destroy(object); }
void Component::Destroy(Component* component) const { world().Destroy(component); }

}  // namespace engine
