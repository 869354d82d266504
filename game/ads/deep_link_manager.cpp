/*
 * Decides whether one flag turns on, by comparing a fetched number with the build number. Awake
 * settles which instance is kept, Start launches the routine, and the routine suspends until its
 * request is done. Every exit leaves the flag as it was, except the offline one and a high enough
 * answer.
 */
#include "game/ads/deep_link_manager.hpp"

#include <memory>
#include <optional>

#include "engine/platform/app.hpp"
#include "engine/platform/services.hpp"
#include "engine/platform/web_loader.hpp"
#include "engine/world.hpp"
#include "game/ads/remote_answers.hpp"

namespace brindlewick {

void DeepLinkManager::Awake() {
    if (Instance.Register(*this, engine::SharedPolicy::FirstWins)) world().KeepAcrossSceneLoads(gameObject());
}

void DeepLinkManager::Start() { StartCoroutine(GetDeepLink()); }

engine::Routine DeepLinkManager::GetDeepLink() {
    const engine::AppServices* app = engine::services().app;
    // Without an app service reachability cannot be asked, so the routine goes on to the fetch.
    if (app && app->InternetReachable() == engine::Reachability::None) {
        show = true;
        co_return;
    }
    if (AdsEnabledlink.empty()) co_return;
    engine::WebLoader* web = engine::services().web;
    if (!web) {
        engine::log().Warning("The tutorial switch cannot be fetched: no web loader; tutorials stay off");
        co_return;
    }
    const std::shared_ptr<const engine::WebRequest> request = web->Get(AdsEnabledlink);
    // The wait's condition owns nothing: the routine's frame keeps the request, and GCC 12
    // destroys a co_await's temporaries twice when a routine is stopped while it waits.
    if (!request->done()) co_await engine::WaitUntil([r = request.get()] { return r->done(); });
    const engine::WebAnswer& answer = request->answer();
    if (!answer.ok()) {
        engine::log().Warning(std::string("The tutorial switch was not fetched (") + engine::WebOutcomeName(answer.outcome) +
                              ": " + answer.message + "); tutorials stay off");
        co_return;
    }
    // A blank answer is split off before parsing so that it ends quietly instead of being logged
    // as an error.
    if (TrimWhiteSpace(answer.text).empty()) co_return;
    const std::optional<int> published = ParseSwitchNumber(answer.text);
    if (!published) {
        engine::log().Error("The tutorial switch's answer " + ShortForLog(answer.text) +
                            " is not a whole number; tutorials stay off");
        co_return;
    }
    // With buildNo 12, an answer of 12 or 15 turns the flag on, while 11 leaves it unchanged.
    if (*published >= buildNo) show = true;
}

}  // namespace brindlewick
