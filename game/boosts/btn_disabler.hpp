#pragma once
// The enabled and disabled look of an upgrade button (fields, food machine, truck, manager,
// vet): enabled shows the price with its coin icon beside a small level label; disabled hides
// the price and grows the level label. The owning role calls it; it keeps no timers.
// A piece missing from the scene is skipped quietly.
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace brindlewick {

class BtnDisabler : public engine::Component {
public:
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> currLevel;  // the level label's rectangle
    engine::Ref<engine::Text> currLevelText;
    engine::Ref<engine::GameObject> coinIcon;
    engine::Ref<engine::GameObject> cost;
    engine::Vector2 enableSize{97.8F, 22.095F};
    engine::Vector2 disableSize{104.68F, 48.105F};
    engine::Vector2 enablePos{-23.97F, 16.688F};
    engine::Vector2 disablePos{-20.53F, 3.6832F};

    void EnableBtn();
    void DisableBtn();
};

// The look a role gives its button for its level: enabled below maxLevels; at maxLevels
// disabled, with the role's level label centred. Either pointer may be null.
void ShowUpgradeButtonForLevel(BtnDisabler* button, int level, int maxLevels, engine::Text* levelText);

}  // namespace brindlewick
