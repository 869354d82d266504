#pragma once
// The typewriter every story and hint text is shown with, and the hint popup's tap-to-continue
// button. ShowTextAnimation types one character a frame (a space twice, so a space of the text
// shows as two), then, when given an object to reveal, waits half a second, enables the linked
// popup's button and shows the object. A new text abandons the one being typed at once, and that
// one's object stays hidden. Characters are whole UTF-8 sequences, never a byte of one.
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"

namespace brindlewick {

class TutorialPopup : public engine::Component {
public:
    engine::Ref<engine::Button> panelSkipBtn;

    void EnableBtnNow();

protected:
    // A popup shown again starts with its button off until its text is complete.
    void OnDisable() override;
};

class TextAnimation : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<TutorialPopup> tutorialPopup;  // optional

    void ShowTextAnimation(std::string_view shown, engine::GameObject* objectToEnable = nullptr);
    void ResetText();
    bool IsTyping() const { return typing_.IsRunning(); }

    static constexpr double kCharacterWait = 0.0005;  // shorter than a frame: one a frame
    static constexpr double kRevealDelay = 0.5;

private:
    engine::Routine Type(std::string shown, engine::Ref<engine::GameObject> objectToEnable);
    engine::RoutineHandle typing_;
};

}  // namespace brindlewick
