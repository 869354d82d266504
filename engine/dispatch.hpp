#pragma once
// The catch-all every callback runs in: creation, start, frame, contact, routine step, delayed
// call, click handler, tween completion. An error escaping the callback is logged as one
// error line naming the callback, the component's type and its object, and goes no further;
// the caller carries on with the next callback.
#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Component;

void ReportCallbackFailure(std::string_view what, const Component* where, std::exception_ptr error) noexcept;

// True when fn returned normally.
template <class F>
bool Guarded(std::string_view what, const Component* where, F&& fn) noexcept {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        ReportCallbackFailure(what, where, std::current_exception());
        return false;
    }
}

}  // namespace engine
