#pragma once
// The remote tutorial switch. The first instance wins, a later one removes itself, and the
// winner's object is kept across scene loads, so the switch is decided once per run: when the
// scene starts, `show` turns on at once without internet, and otherwise once the answer at
// AdsEnabledlink is a whole number not below buildNo. An empty address, a failed fetch, an
// empty or unusable answer leave it off. The answer arrives on the main thread; the game never
// waits for it, and a scene that starts before it runs without the tutorials.
#include <string>

#include "engine/component.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

class DeepLinkManager : public engine::Component {
public:
    static inline engine::SharedInstance<DeepLinkManager> Instance;

    std::string AdsEnabledlink;  // the tutorial switch's address (data/remote.json)
    int buildNo = 0;
    // The remote tutorial switch.
    bool show = false;

    engine::Routine GetDeepLink();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace brindlewick
