#pragma once
// The three scenes in order: the splash, the story intro on the first start only, the game.
//
// Splash, when its scene starts: keeps the screen awake; on the first start (no "INTRO SHOWN"
// stored) erases every stored preference and leaves exactly "INTRO SHOWN" = 0 and
// "MAIN TUTORAIL SHOWN" = 0; with loadOnStart, shows its characters one every 0.1 s (each is
// sent "Appear" to play its entrance), waits `delay` and loads the intro while "INTRO SHOWN" is
// 0, else the game; logs "GameOpen" straight to the analytics sink at every start.
//
// IntroManager types one story text a page: after startDelay it switches its animator on and
// after textShowingDelay more types the first page; the next button (shown half a second after
// the last character) types the next page, and after the last one, or at Skip, it stores
// "INTRO SHOWN" = 1 and "COMING FROM INTRO" = 1, shows the loading overlay and loads the game.
//
// LoadScene loads sceneName `delay` seconds after its scene starts when loadOnStart is set, or
// when a control calls LoadSceneNow.
#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"

namespace brindlewick {

class TextAnimation;

class Splash : public engine::Component {
public:
    std::string introSceneName;
    std::string gameSceneName;
    bool loadOnStart = true;
    float delay = 1.0F;
    std::vector<engine::Ref<engine::GameObject>> Characters;

    void LoadSceneNow();

    static constexpr double kCharacterInterval = 0.1;

protected:
    void Start() override;

private:
    engine::Routine Animate();
};

class IntroManager : public engine::Component {
public:
    // The intro on screen, for a run without a player to read it (headless).
    static inline engine::SharedInstance<IntroManager> Instance;

    engine::Ref<engine::GameObject> storyPopup;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<TextAnimation> storyText;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Animator> anim;
    std::vector<std::string> introTexts;
    std::string gameSceneName;
    float startDelay = 0.5F;
    float textShowingDelay = 0.5F;
    int index = 0;

    void NextBtn();
    void SkipBtn();

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::NewestWins); }
    void Start() override;

private:
    void ShowNext();
    void LoadGame();
    bool leaving_ = false;
};

class LoadScene : public engine::Component {
public:
    std::string sceneName;
    bool loadOnStart = false;
    float delay = 0.0F;

    void LoadSceneNow();

protected:
    void Start() override;
};

}  // namespace brindlewick
