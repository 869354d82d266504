#pragma once
// The first-time tutorial, as the game state reads it and the production chain tells it what
// the player did. The newest instance wins. Abstract until the tutorial is built on it.
#include "engine/component.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

class MainTutorialManager : public engine::Component {
public:
    static inline engine::SharedInstance<MainTutorialManager> Instance;

    // While set, the game scene shows the tutorial room.
    bool showingTutorial = false;

    virtual void FieldUnlocked() = 0;
    virtual void FoodUnlocked() = 0;
    virtual void DeliveryUnlocked() = 0;
    virtual void ManagerUnlocked() = 0;
    virtual void WarehouseCountSelected() = 0;
    virtual void StockAdded() = 0;

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::NewestWins); }
};

}  // namespace brindlewick
