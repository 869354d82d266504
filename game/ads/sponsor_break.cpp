/*
 * Runs one timed break at a time. PlayVideo stores the callback and sets the clock, Update counts
 * it down, and the finish, the early stop, the close button and destruction all leave through End.
 * The stored callback doubles as the playing flag.
 */
#include "game/ads/sponsor_break.hpp"

#include <cmath>
#include <utility>

#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace brindlewick {

void SponsorBreak::Awake() {
    Instance.Register(*this, engine::SharedPolicy::OnlyIfNone);
    if (screen) screen->SetActive(false);
}

bool SponsorBreak::PlayVideo(std::string_view sponsor, bool stopEarly, std::function<void(bool)> ended) {
    if (playing() || !ended) return false;
    ended_ = std::move(ended);
    // A break of no length is over at once, on the next frame.
    remaining_ = std::isfinite(videoSeconds) && videoSeconds > 0.0 ? videoSeconds : 0.0;
    // Kept as time left, not time played: 15 s with a share of 0.4 gives 9, so the break stops
    // after 6 s. -1 turns the check in Update off.
    stopAt_ = stopEarly ? remaining_ * (1.0 - kEarlyStopShare) : -1.0;
    if (sponsorText) sponsorText->text = "A word from " + std::string(sponsor);
    ShowCountdown();
    if (screen) screen->SetActive(true);
    return true;
}

void SponsorBreak::CloseBtn() {
    if (playing()) {
        End(remaining_ <= 0.0);
    } else if (screen) {
        screen->SetActive(false);  // a screen left up without a break goes too
    }
}

void SponsorBreak::Update() {
    if (!playing()) return;
    remaining_ -= time().unscaledDeltaTime;
    // A break of no length has stopAt_ at 0; the last test keeps it out of here, so it counts as
    // completed.
    if (stopAt_ >= 0.0 && remaining_ <= stopAt_ && remaining_ > 0.0) {
        End(false);
        return;
    }
    if (remaining_ <= 0.0) {
        remaining_ = 0.0;
        End(true);
        return;
    }
    ShowCountdown();
}

void SponsorBreak::OnDestroy() {
    if (playing()) End(false);
}

void SponsorBreak::End(bool completed) {
    // Moved out before it is called, so playing() is already false and the callback can start
    // another break.
    std::function<void(bool)> ended = std::exchange(ended_, nullptr);
    if (screen) screen->SetActive(false);
    ended(completed);
}

void SponsorBreak::ShowCountdown() {
    if (!countdownText) return;
    const int seconds = static_cast<int>(std::ceil(remaining_));
    countdownText->text = "Your reward in " + std::to_string(seconds) + " s";
}

}  // namespace brindlewick
