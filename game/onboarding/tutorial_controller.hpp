#pragma once
// The in-game tutorial popups, as the unit controller hands them its objects and the
// production chain asks for them. The first instance stays shared; later ones are left alone.
// Abstract until the popups are built on it.
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

class TutorialController : public engine::Component {
public:
    static inline engine::SharedInstance<TutorialController> Instance;

    // The current unit's objects the popups point at.
    engine::Ref<engine::GameObject> foodIndicator;
    engine::Ref<engine::GameObject> deliveryIndicator;
    engine::Ref<engine::GameObject> bell;
    engine::Ref<engine::GameObject> doubler;

    // Asks for popup `index`; the controller decides whether it shows.
    virtual void StartTutorial(int index) = 0;

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::OnlyIfNone); }
};

}  // namespace brindlewick
