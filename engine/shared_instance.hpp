#pragma once
// A static shared instance of a component (`static SharedInstance<Wallet> Instance;`), held as
// a weak handle: once its object is destroyed it reads as absent, and a newcomer may register.
// Register applies one of three policies and returns whether `candidate` is now the instance:
//   FirstWins   a live instance stays; the newcomer's object is destroyed.
//   NewestWins  the newcomer replaces a live one, whose object is destroyed (only the old
//               component, when both share one object).
//   OnlyIfNone  a live instance stays; the newcomer is left alone, just not registered.
#include "engine/ref.hpp"
#include "engine/world.hpp"

namespace engine {

enum class SharedPolicy { FirstWins, NewestWins, OnlyIfNone };

template <class T>
class SharedInstance {
public:
    bool Register(T& candidate, SharedPolicy policy) {
        T* current = ref_.get();
        if (current == &candidate) return true;
        if (current) {
            switch (policy) {
                case SharedPolicy::FirstWins:
                    candidate.world().Destroy(&candidate.gameObject());
                    return false;
                case SharedPolicy::OnlyIfNone:
                    return false;
                case SharedPolicy::NewestWins:
                    if (&current->gameObject() == &candidate.gameObject()) {
                        current->world().Destroy(current);
                    } else {
                        current->world().Destroy(&current->gameObject());
                    }
                    break;
            }
        }
        ref_ = &candidate;
        return true;
    }
    void Clear() { ref_.reset(); }

    T* get() const { return ref_.get(); }
    explicit operator bool() const { return static_cast<bool>(ref_); }
    // Throws MissingReference when absent (reported by the catch-all like any fault).
    T* operator->() const { return ref_.operator->(); }
    T& operator*() const { return *ref_; }
    const Ref<T>& ref() const { return ref_; }

private:
    Ref<T> ref_;
};

}  // namespace engine
