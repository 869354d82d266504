#pragma once
// A list of handlers bound to a control (a button's clicks, a toggle's changes). Each handler
// runs in the catch-all, so a failing one does not keep the others from running. Handlers
// added or removed while it fires take effect from the next time.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/dispatch.hpp"

namespace engine {

template <class... Args>
class Signal {
public:
    void AddListener(std::function<void(Args...)> fn) { handlers_.push_back(std::move(fn)); }
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t listenerCount() const { return handlers_.size(); }

    void Invoke(std::string_view what, const Component* where, Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) {
            Guarded(what, where, [&] { h(args...); });
        }
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace engine
