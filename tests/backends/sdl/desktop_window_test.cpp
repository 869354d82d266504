// The desktop's manners without a display server: the keys that switch fullscreen, the drawn
// icon, and the quiet look for a display (one answer, no library chatter on standard error).
#include <gtest/gtest.h>

#include <SDL.h>

#include "backends/sdl/art_icon.hpp"
#include "backends/sdl/desktop_window.hpp"
#include "backends/sdl/display_probe.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace sdl {
namespace {

using engine::testing_support::ScopedEnv;

// Tests three separate helpers of the desktop window, none of which needs a window to be opened.
// The key test feeds hand-made events to IsFullscreenKey, the icon test reads single pixels out of
// the drawn buffer, and the probe tests set environment variables before calling ProbeDisplay.
// Those variables are process-wide, so each probe test holds them in ScopedEnv objects that must
// stay alive until the probe has returned.
TEST(FullscreenKeys, AreF11AndAltEnterOnly) {
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        bool fullscreen;
    } cases[] = {
        {SDLK_F11, KMOD_NONE, true},      {SDLK_F11, KMOD_LSHIFT, true},   {SDLK_RETURN, KMOD_LALT, true},
        {SDLK_RETURN, KMOD_RALT, true},   {SDLK_KP_ENTER, KMOD_LALT, true}, {SDLK_RETURN, KMOD_NONE, false},
        {SDLK_RETURN, KMOD_LCTRL, false}, {SDLK_a, KMOD_LALT, false},      {SDLK_F10, KMOD_NONE, false},
        {SDLK_ESCAPE, KMOD_NONE, false},
    };
    // F11 counts with or without a modifier, while Return and keypad Enter need an Alt key: Return
    // with Ctrl, or Alt with another letter, must be refused.
    for (const auto& c : cases) {
        SDL_KeyboardEvent e{};
        e.type = SDL_KEYDOWN;
        e.keysym.sym = c.key;
        e.keysym.mod = c.mod;
        EXPECT_EQ(IsFullscreenKey(e), c.fullscreen) << SDL_GetKeyName(c.key) << " with modifiers " << c.mod;
    }
}

TEST(WindowIcon, IsATileWithClearCornersAndAnOpaqueMiddle) {
    constexpr int kSize = 64;
    const std::vector<std::uint8_t> px = art::DrawWindowIcon(kSize);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(kSize * kSize * 4));
    // Pixels are four bytes each, stored row by row with alpha last, hence the + 3.
    const auto alpha = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * kSize + x) * 4 + 3]; };
    for (const auto& [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
        EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(alpha(kSize / 2, kSize / 2), 255);
    // The barn is red: the middle of its wall has far more red than blue.
    const std::size_t wall = (static_cast<std::size_t>(kSize * 45 / 100) * kSize + kSize * 27 / 100) * 4;
    // Integer division puts the sample at column 17, row 28 of the 64 px tile. Adding 80 to a byte
    // is done in int, so a high blue value cannot wrap round and pass by mistake.
    EXPECT_GT(px[wall], px[wall + 2] + 80) << "rgb " << int(px[wall]) << " " << int(px[wall + 1]) << " " << int(px[wall + 2]);
}

TEST(DisplayProbe, WithNoDisplayItSaysSoAndNothingElseIsPrinted) {
    // With neither a driver nor a display named, a missing display is an ordinary answer and not a
    // problem: available and named are both false and the problem text stays empty.
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    const ScopedEnv x("DISPLAY", nullptr);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);  // what makes the libraries complain
    ::testing::internal::CaptureStderr();
    // The probe has to run between the start and end of the capture. The capture works on the file
    // descriptor, so it also catches what C libraries print directly.
    const DisplayProbe probe = ProbeDisplay();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(probe.available);
    EXPECT_FALSE(probe.named);
    EXPECT_EQ(probe.problem, "");
    EXPECT_EQ(printed, "");
}

TEST(DisplayProbe, ANamedDisplayThatCannotBeHadIsAProblemSaidOnOneLine) {
    const ScopedEnv driver("SDL_VIDEODRIVER", "nosuchdriver");
    ::testing::internal::CaptureStderr();
    const DisplayProbe probe = ProbeDisplay();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(probe.available);
    EXPECT_TRUE(probe.named);
    // rfind with position 0 can match only at the start, so this is a prefix test. The reason
    // inside the brackets is left open, as its wording is not fixed here.
    EXPECT_EQ(probe.problem.rfind("SDL_VIDEODRIVER=nosuchdriver (", 0), 0u) << probe.problem;
    EXPECT_EQ(probe.problem.find('\n'), std::string::npos);
}

TEST(DisplayProbe, TheDummyDriverAskedForByNameCounts) {
    const ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    // The dummy driver needs no screen, so this passes on a machine without one and shows that a
    // driver chosen by name is accepted.
    const DisplayProbe probe = ProbeDisplay();
    EXPECT_TRUE(probe.available);
    EXPECT_EQ(probe.problem, "");
    // SDL_WasInit gives back the mask of running subsystems, so zero means the probe shut video
    // down again after trying it.
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "the look leaves SDL as it found it";
}

}  // namespace
}  // namespace sdl
