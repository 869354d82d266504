#pragma once
// Weak handles to scene objects and components. Every object and component carries a shared
// life token; a handle keeps the token, never the object. Destroying an object clears the token
// at once, so every handle to it (and to its components) reads as absent from that moment,
// although the memory stays until the end of the frame. Dereferencing an absent handle throws
// MissingReference, which the engine's catch-all reports like any other faulty callback.
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class World;

namespace detail {
struct LifeToken {
    bool alive = true;
};
[[noreturn]] void ThrowMissingReference();
}  // namespace detail

// Base of everything a Ref can point at.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_->alive = false; }

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<detail::LifeToken>& LifeTokenOf() const { return life_; }

private:
    friend class World;
    void MarkDead() { life_->alive = false; }

    std::shared_ptr<detail::LifeToken> life_ = std::make_shared<detail::LifeToken>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like assigning null
    Ref(T* p) : ptr_(p) {   // NOLINT: implicit, so `Ref<X> r = this;` reads naturally
        if (p) life_ = p->LifeTokenOf();
    }
    Ref(T& p) : Ref(&p) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.Token() : nullptr) {}  // NOLINT

    // The object, or nullptr once it has been destroyed.
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) detail::ThrowMissingReference();
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    const std::shared_ptr<detail::LifeToken>& Token() const { return life_; }

    // Handles compare by the object they were made from, alive or not.
    friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_ && a.life_ == b.life_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::LifeToken> life_;
};

}  // namespace engine
