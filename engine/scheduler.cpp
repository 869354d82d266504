/*
 * Runs coroutines and delayed callbacks for components against a shared clock and frame counter.
 * Start runs a routine up to its first wait; Resume turns that wait into a wake time, frame or
 * condition in the slot, which TickRoutines tests on later frames. TickCalls runs callbacks that
 * have come due, earliest first. Stopped and cancelled entries stay in their lists until the end
 * of a tick, so that running steps and callbacks can add or end entries while a list is being
 * walked.
 */
#include "engine/scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/component.hpp"
#include "engine/dispatch.hpp"

namespace engine {

bool RoutineHandle::IsRunning() const {
    const auto s = slot_.lock();
    return s && !s->finished && !s->stopped;
}

void RoutineHandle::Stop() const {
    if (const auto s = slot_.lock(); s && !s->finished) s->scheduler->Stop(*s);
}

namespace detail {

namespace {
// Accumulated frame times drift by far less than this; without it a 1 s wait at 60 Hz could
// land one frame late.
constexpr double kTimeTolerance = 1e-6;

// NaN, infinite and negative delays all become 0, so an infinite wait ends on the next frame
// instead of never.
double CleanDelay(double d) { return std::isfinite(d) && d > 0.0 ? d : 0.0; }
}  // namespace

Scheduler::~Scheduler() {
    for (auto& s : routines_) {
        // Set before the frame is destroyed: destructors of its locals may call Stop through a
        // handle, which then returns early.
        s->finished = true;
        if (s->handle) s->handle.destroy();
        s->handle = {};
    }
}

// With a wake time of 2.5, a clock at 2.4999995 already counts as due.
bool Scheduler::Due(double at) const { return time_.time + kTimeTolerance >= at; }

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    auto slot = std::make_shared<RoutineSlot>();
    slot->scheduler = this;
    slot->owner = &owner;
    slot->handle = routine.release();
    // Listed before the first step, so that StopAll and RunningCount find the routine when called
    // from inside that step.
    routines_.push_back(slot);
    Resume(*slot);
    return RoutineHandle(slot);
}

void Scheduler::Resume(RoutineSlot& slot) {
    slot.resuming = true;
    slot.handle.resume();
    slot.resuming = false;
    auto& promise = slot.handle.promise();
    if (slot.handle.done()) {
        // The coroutine stays suspended at its end, so its promise is still readable here; Finish
        // then frees it.
        if (promise.error) ReportCallbackFailure("routine step", slot.owner, promise.error);
        Finish(slot);
        return;
    }
    if (slot.stopped) {
        Finish(slot);
        return;
    }
    WaitRequest w = std::move(promise.wait);
    promise.wait = {};
    slot.kind = w.kind;
    // Even a wait of 0 s holds until the next frame, and a second tick within the same frame does
    // not resume it.
    slot.minFrame = time_.frameCount + 1;
    slot.wakeAt = time_.time + CleanDelay(w.seconds);
    slot.until = std::move(w.until);
}

void Scheduler::Finish(RoutineSlot& slot) {
    if (slot.finished) return;
    slot.finished = true;
    slot.until = nullptr;
    if (auto h = std::exchange(slot.handle, {})) h.destroy();
}

void Scheduler::Stop(RoutineSlot& slot) {
    if (slot.finished) return;
    slot.stopped = true;
    // A routine that stops itself (or is stopped by what it calls) ends at its next wait:
    // its frame cannot be freed while it is running.
    if (!slot.resuming) Finish(slot);
}

void Scheduler::StopAll(const Component& owner) {
    // Indexed, with the slot held by a copy: destroying a frame runs its locals' destructors,
    // which may start routines and reallocate the vector.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->owner != &owner) continue;
        const auto s = routines_[i];
        Stop(*s);
    }
}

std::size_t Scheduler::RunningCount(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& s) {
        return s->owner == &owner && !s->finished && !s->stopped;
    }));
}

void Scheduler::TickRoutines() {
    // Routines started during this tick land past n and get their first look on the next one.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Looked at in place: only a routine that may run is held (a counted copy) for it.
        const RoutineSlot& peek = *routines_[i];
        if (peek.finished || peek.stopped || time_.frameCount < peek.minFrame) continue;
        if (peek.kind == WaitKind::Seconds && !Due(peek.wakeAt)) continue;
        const auto s = routines_[i];  // keeps the slot while it runs
        bool ready = false;
        switch (s->kind) {
            case WaitKind::None:
            case WaitKind::Frame: ready = true; break;
            case WaitKind::Seconds: ready = Due(s->wakeAt); break;
            case WaitKind::Until: {
                bool ok = false;
                if (!Guarded("routine wait condition", s->owner, [&] { ok = !s->until || s->until(); })) {
                    Stop(*s);
                    continue;
                }
                ready = ok;
                break;
            }
        }
        if (ready) Resume(*s);
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

void Scheduler::Invoke(Component& owner, std::string_view name, double delay, double period,
                       std::function<void()> fn) {
    auto call = std::make_shared<DelayedCall>();
    call->id = nextCallId_++;
    call->owner = &owner;
    call->name = std::string(name);
    call->due = time_.time + CleanDelay(delay);
    call->period = period;
    call->minFrame = time_.frameCount + 1;
    call->fn = std::move(fn);
    calls_.push_back(std::move(call));
}

void Scheduler::Cancel(const Component& owner, std::string_view name) {
    for (auto& c : calls_) {
        // Several calls may share a name, so the search goes on after a match. Removal is left to
        // TickCalls, which may be running the caller.
        if (c->owner == &owner && c->name == name) c->done = true;
    }
}

void Scheduler::CancelAll(const Component& owner) {
    for (auto& c : calls_) {
        if (c->owner == &owner) c->done = true;
    }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const auto& c) { return !c->done && c->owner == &owner && c->name == name; });
}

bool Scheduler::IsInvoking(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) { return !c->done && c->owner == &owner; });
}

void Scheduler::TickCalls() {
    std::vector<std::shared_ptr<DelayedCall>> due;
    for (const auto& c : calls_) {
        if (!c->done && time_.frameCount >= c->minFrame && Due(c->due)) due.push_back(c);
    }
    // Calls due at the same time run in the order they were invoked, by id.
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->id < b->id;
    });
    for (const auto& c : due) {
        // A repeating call catches up on every period that has passed, as long as nothing
        // cancels it in between.
        while (!c->done) {
            const std::string what = "delayed call '" + c->name + "'";
            // Marked before the callback runs: IsInvoking is already false inside it, and a new
            // Invoke under the same name is a separate entry that stays.
            if (c->period < 0.0) c->done = true;
            auto fn = c->fn;  // the call may cancel itself and drop the original
            Guarded(what, c->owner, [&] {
                if (fn) fn();
            });
            if (c->period < 0.0) break;
            // Stepping from due, not from the clock, keeps late frames from shifting the rhythm.
            // Due at 1.0 with period 0.1 and the clock at 1.25, it runs for 1.0, 1.1 and 1.2, then
            // waits for 1.3.
            c->due += c->period;
            if (!Due(c->due)) break;
        }
    }
    std::erase_if(calls_, [](const auto& c) { return c->done; });
}

}  // namespace detail
}  // namespace engine
