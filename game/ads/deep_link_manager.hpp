#pragma once
// The remote switches as the rest of the game reads them. The first instance wins; a later one
// removes itself. Abstract until the remote-switch fetch is built on it.
#include "engine/component.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

class DeepLinkManager : public engine::Component {
public:
    static inline engine::SharedInstance<DeepLinkManager> Instance;

    // The remote tutorial switch.
    bool show = false;

    // Nothing to call yet; the class stays abstract all the same.
    ~DeepLinkManager() override = 0;

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::FirstWins); }
};

inline DeepLinkManager::~DeepLinkManager() = default;

}  // namespace brindlewick
