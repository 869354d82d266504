#pragma once
// The in-game video: a full-screen "sponsor break" with the sponsor's name, a countdown and a
// close button. Watched to the end it reports a completed view; closed early (by the player,
// by a network that stops early, or by the screen going away) an incomplete one. It counts
// real time, so the bell does not shorten it. Registers only if none is registered; the ad
// networks play on the registered one.
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "game/ads/ad_networks.hpp"

namespace engine {
class Text;
}  // namespace engine

namespace brindlewick {

class SponsorBreak : public engine::Component, public ads::VideoPlayer {
public:
    static inline engine::SharedInstance<SponsorBreak> Instance;
    // A network that stops its videos early stops them this far in.
    static constexpr double kEarlyStopShare = 0.4;

    engine::Ref<engine::GameObject> screen;  // shown while a video plays
    engine::Ref<engine::Text> sponsorText;
    engine::Ref<engine::Text> countdownText;
    double videoSeconds = 15.0;

    bool PlayVideo(std::string_view sponsor, bool stopEarly, std::function<void(bool completed)> ended) override;
    // The close button: ends the video now, incomplete unless its time is up.
    void CloseBtn();
    bool playing() const { return static_cast<bool>(ended_); }
    double remainingSeconds() const { return remaining_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void End(bool completed);
    void ShowCountdown();

    std::function<void(bool)> ended_;
    double remaining_ = 0.0;
    double stopAt_ = -1.0;  // remaining time at which a stopping network ends it
};

}  // namespace brindlewick
