#pragma once
// A unit's manager, as other parts reach it. Registers unless a live one is registered.
// Persisted; abstract until the manager is built on it.
#include "engine/shared_instance.hpp"
#include "game/core/id_holder.hpp"

namespace brindlewick {

class ManagerController : public IdHolder, public ISave {
public:
    static inline engine::SharedInstance<ManagerController> instance;

protected:
    void Awake() override { instance.Register(*this, engine::SharedPolicy::OnlyIfNone); }
};

}  // namespace brindlewick
