/*
 * Holds the state behind running routines and delayed calls: one record per entry, and the
 * scheduler that keeps both lists. Routine handles see a slot through a weak pointer, so a dropped
 * slot reads as not running. New entries wait for a higher frame count, so the clock must move on
 * between ticks.
 */
#pragma once
// Internal to the engine: the world's routines and delayed calls by name. Components reach it
// through their own StartCoroutine / Invoke members; nothing else should include this.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine.hpp"
#include "engine/time.hpp"

namespace engine {
class Component;
}

namespace engine::detail {

struct RoutineSlot {
    Scheduler* scheduler = nullptr;
    // A bare pointer that ticks pass on with each guarded condition: StopAll has to run before the
    // component is freed.
    Component* owner = nullptr;
    Routine::Handle handle;
    bool resuming = false;
    // Set by Stop; finished follows at once unless the routine is in mid-step, when Resume sets it
    // after that step.
    bool stopped = false;
    bool finished = false;
    WaitKind kind = WaitKind::None;
    double wakeAt = 0.0;
    std::uint64_t minFrame = 0;
    std::function<bool()> until;
};

struct DelayedCall {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::string name;
    // Game time of the next run; a repeating call moves it on by period after each run.
    double due = 0.0;
    double period = -1.0;  // < 0: once
    std::uint64_t minFrame = 0;
    std::function<void()> fn;
    bool done = false;
};

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineSlot& slot);
    void StopAll(const Component& owner);
    std::size_t RunningCount(const Component& owner) const;
    void TickRoutines();

    void Invoke(Component& owner, std::string_view name, double delay, double period,
                std::function<void()> fn);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    bool IsInvoking(const Component& owner) const;
    void TickCalls();

private:
    void Resume(RoutineSlot& slot);
    void Finish(RoutineSlot& slot);
    bool Due(double at) const;

    // Must outlive the scheduler, which keeps no copy.
    const Time& time_;
    std::vector<std::shared_ptr<RoutineSlot>> routines_;
    std::vector<std::shared_ptr<DelayedCall>> calls_;
    std::uint64_t nextCallId_ = 1;
};

}  // namespace engine::detail
