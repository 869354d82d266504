/*
 * Carries the player from the splash to the intro or the game. Splash and IntroManager communicate
 * through stored preferences: LoadGame writes INTRO_SHOWN, and Splash::LoadSceneNow reads it at a
 * later start to choose the scene. Timed steps run through Invoke or a coroutine, and leaving_
 * keeps the intro from loading the game twice.
 */
#include "game/onboarding/splash.hpp"

#include "engine/platform/analytics.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "engine/world.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/core/constants_god.hpp"
#include "game/onboarding/text_animation.hpp"

namespace brindlewick {

void Splash::Start() {
    engine::Services& s = engine::services();
    if (s.app) s.app->SetScreenNeverSleeps(true);
    // Tests that the key exists, not its value. The 0 stored here creates it, so a start after an
    // unfinished intro keeps its preferences and still goes to the intro.
    if (s.prefs && !s.prefs->HasKey(ConstantsGod::INTRO_SHOWN)) {
        s.prefs->DeleteAll();
        s.prefs->SetInt(ConstantsGod::INTRO_SHOWN, 0);
        s.prefs->SetInt(ConstantsGod::MAIN_TUTORAIL_SHOWN, 0);
    }
    if (loadOnStart) StartCoroutine(Animate());
    if (s.analytics) s.analytics->LogEvent(AnalyticsEventName(AnalyticsEvents::GameOpen));
}

engine::Routine Splash::Animate() {
    for (const engine::Ref<engine::GameObject>& character : Characters) {
        // The wait comes before the test, so a missing character still takes its interval: five
        // entries and the default delay of 1 make about 1.5 s until the load.
        co_await engine::WaitForSeconds(kCharacterInterval);
        if (!character) continue;
        character->SetActive(true);
        character->SendMessage("Appear");
    }
    co_await engine::WaitForSeconds(delay);
    LoadSceneNow();
}

void Splash::LoadSceneNow() {
    const engine::Preferences* prefs = engine::services().prefs;
    // Without a preference store the intro is chosen.
    const bool introShown = prefs && prefs->GetInt(ConstantsGod::INTRO_SHOWN) != 0;
    world().LoadScene(introShown ? gameSceneName : introSceneName);
}

void IntroManager::Start() {
    Invoke("StartIntro", startDelay, [this] {
        if (anim) anim->SetEnabled(true);
        Invoke("ShowNext", textShowingDelay, [this] { ShowNext(); });
    });
}

void IntroManager::NextBtn() { ShowNext(); }

void IntroManager::SkipBtn() { LoadGame(); }

// With three texts, the first three calls type a page and the fourth loads the game; an empty list
// loads it at the first call. After a skip, a call still queued by Start returns at once.
void IntroManager::ShowNext() {
    if (leaving_) return;
    if (index >= static_cast<int>(introTexts.size())) {
        LoadGame();
        return;
    }
    if (nextBtn) nextBtn->gameObject().SetActive(false);
    const std::string& text = introTexts[static_cast<std::size_t>(index)];
    ++index;
    if (storyText) storyText->ShowTextAnimation(text, nextBtn ? &nextBtn->gameObject() : nullptr);
}

void IntroManager::LoadGame() {
    if (leaving_) return;  // a skip pressed while the last page hands over
    leaving_ = true;
    if (engine::Preferences* prefs = engine::services().prefs) {
        prefs->SetInt(ConstantsGod::INTRO_SHOWN, 1);
        prefs->SetInt(ConstantsGod::COMING_FROM_INTRO, 1);
    }
    if (loading) loading->SetActive(true);
    world().LoadScene(gameSceneName);
}

void LoadScene::Start() {
    if (loadOnStart) Invoke("LoadSceneNow", delay, [this] { LoadSceneNow(); });
}

void LoadScene::LoadSceneNow() { world().LoadScene(sceneName); }

}  // namespace brindlewick
