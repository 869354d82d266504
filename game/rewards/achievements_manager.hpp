#pragma once
// Achievements, as the rest of the game reaches them: progress reported by key. The newest
// instance wins. Abstract until the achievements screen is built on it.
#include <string>

#include "engine/shared_instance.hpp"
#include "game/core/id_holder.hpp"

namespace brindlewick {

class AchievementsManager : public IdHolder {
public:
    static inline engine::SharedInstance<AchievementsManager> Instance;

    // Advances the achievement named `key` by `count`.
    virtual void UpdateAchievementsProgress(const std::string& key, int count) = 0;

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::NewestWins); }
};

}  // namespace brindlewick
