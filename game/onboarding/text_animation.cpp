/*
 * Types a text into a label one character at a time, then reveals an object such as a button.
 * ShowTextAnimation starts the coroutine Type in place of one still running, and the popup's skip
 * button is enabled at the same reveal.
 */
#include "game/onboarding/text_animation.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/utf8.hpp"

namespace brindlewick {

void TutorialPopup::EnableBtnNow() {
    if (panelSkipBtn) panelSkipBtn->SetEnabled(true);
}

void TutorialPopup::OnDisable() {
    if (panelSkipBtn) panelSkipBtn->SetEnabled(false);
}

void TextAnimation::ShowTextAnimation(std::string_view shown, engine::GameObject* objectToEnable) {
    // Two running coroutines would mix their characters in the one label.
    typing_.Stop();
    if (objectToEnable) objectToEnable->SetActive(false);
    typing_ = StartCoroutine(Type(std::string(shown), engine::Ref<engine::GameObject>(objectToEnable)));
}

void TextAnimation::ResetText() {
    if (text) text->text.clear();
}

// Takes its own copy of the text, as the caller's string may be gone before typing ends.
engine::Routine TextAnimation::Type(std::string shown, engine::Ref<engine::GameObject> objectToEnable) {
    ResetText();
    for (std::size_t i = 0; i < shown.size();) {
        // Appends whole UTF-8 sequences, cut to the bytes left. A space is written twice.
        const std::size_t n = std::min(engine::Utf8SequenceLength(static_cast<unsigned char>(shown[i])), shown.size() - i);
        if (text) {
            text->text.append(shown, i, n);
            if (n == 1 && shown[i] == ' ') text->text.push_back(' ');
        }
        i += n;
        co_await engine::WaitForSeconds(kCharacterWait);
    }
    if (!objectToEnable) co_return;
    co_await engine::WaitForSeconds(kRevealDelay);
    if (tutorialPopup) tutorialPopup->EnableBtnNow();
    if (objectToEnable) objectToEnable->SetActive(true);
}

}  // namespace brindlewick
