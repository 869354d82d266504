#pragma once
// The analytics sink as the rest of the game reaches it: events logged by name. The first
// instance wins; a later one removes itself. Abstract until the ad gateway is built on it.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

// Events are logged under the value's name; the numbers are not stored anywhere.
enum class AnalyticsEvents : std::int32_t {
    UnitUnlock,
    MapOpen,
};

class AdsManager : public engine::Component {
public:
    static inline engine::SharedInstance<AdsManager> instance;

    virtual void AddEvent(AnalyticsEvents analyticsEvent) = 0;

protected:
    void Awake() override { instance.Register(*this, engine::SharedPolicy::FirstWins); }
};

}  // namespace brindlewick
