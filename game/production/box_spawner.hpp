#pragma once
// A field's feed machine drops one food box per run: the feeder arms it (canSpawn) and the
// machine's run animation calls SpawnBox (also reachable as the message "SpawnBox").
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"

namespace brindlewick {

class BoxSpawner : public engine::Component {
public:
    engine::Template boxTemplate;
    engine::Vector3 pos;  // local position of a new box
    bool canSpawn = false;

    void SpawnBox();

protected:
    void Awake() override;
};

}  // namespace brindlewick
