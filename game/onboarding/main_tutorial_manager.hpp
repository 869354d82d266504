#pragma once
// The first-time tutorial, as the game state reads it. The newest instance wins. Abstract
// until the tutorial is built on it.
#include "engine/component.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

class MainTutorialManager : public engine::Component {
public:
    static inline engine::SharedInstance<MainTutorialManager> Instance;

    // While set, the game scene shows the tutorial room.
    bool showingTutorial = false;

    ~MainTutorialManager() override = 0;

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::NewestWins); }
};

inline MainTutorialManager::~MainTutorialManager() = default;

}  // namespace brindlewick
