#pragma once
// Routines: C++20 coroutines that wait in game time. A function returning engine::Routine may
// `co_await` these, and nothing else:
//   co_await engine::WaitForSeconds(t);  // t seconds of game time (the time scale applies);
//                                        // never less than until the next frame
//   co_await engine::NextFrame();        // until the next frame
//   co_await engine::WaitUntil(pred);    // checked once a frame, from the next frame on
// A Routine does nothing until a component starts it (Component::StartCoroutine); starting runs
// it at once up to its first wait. An error escaping a step is logged and ends that routine only.
// A WaitUntil condition written in the co_await itself must own nothing (capture pointers, not
// shared_ptrs or strings): GCC 12 destroys that expression's temporaries twice when the routine
// is stopped while it waits. Keep what it needs alive in a local of the routine instead.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
enum class WaitKind { None, Seconds, Frame, Until };
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> until;
};
class Scheduler;
struct RoutineSlot;
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::WaitRequest wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    // Hands the coroutine frame over (the scheduler owns it from then on).
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {{detail::WaitKind::Seconds, seconds, {}}};
}
inline detail::WaitAwaiter NextFrame() { return {{detail::WaitKind::Frame, 0.0, {}}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{detail::WaitKind::Until, 0.0, std::move(condition)}};
}

// A weak handle to a started routine. An empty handle (refused start) is never running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Ends the routine; safe from inside the routine itself (it ends at its next wait).
    void Stop() const;

private:
    friend class detail::Scheduler;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineSlot> s) : slot_(std::move(s)) {}
    std::weak_ptr<detail::RoutineSlot> slot_;
};

}  // namespace engine
