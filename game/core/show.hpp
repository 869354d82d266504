#pragma once
// One way to show or hide an object the components hold weakly: a gone object is skipped.
#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace brindlewick {

inline void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace brindlewick
