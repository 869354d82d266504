/*
 * Stores a window's place in the preferences and later turns it back into one that can be seen.
 * LoadWindowPlace rejects values that are missing or out of range but knows nothing of displays;
 * FitOntoDisplays then picks a display by overlap area and shrinks, moves or centres the window on
 * it. Saving checks nothing, so loading is where bad numbers are stopped.
 */
#include "backends/sdl/window_place.hpp"

#include <algorithm>

#include "engine/platform/preferences.hpp"

namespace sdl {

namespace {

constexpr const char* kX = "WINDOW X";
constexpr const char* kY = "WINDOW Y";
constexpr const char* kWidth = "WINDOW WIDTH";
constexpr const char* kHeight = "WINDOW HEIGHT";
constexpr const char* kFullscreen = "WINDOW FULLSCREEN";

// Positions further out than any desktop are nonsense, not a display far away.
constexpr int kFarthest = 1 << 20;

// Shared area of window and display, 0 when they only touch or lie apart. The operands are widened
// before adding, so an edge past the int range cannot overflow.
long long Overlap(const WindowPlace& w, const DisplayArea& d) {
    const long long left = std::max<long long>(w.x, d.x);
    const long long right = std::min<long long>(static_cast<long long>(w.x) + w.width, static_cast<long long>(d.x) + d.width);
    const long long top = std::max<long long>(w.y, d.y);
    const long long bottom = std::min<long long>(static_cast<long long>(w.y) + w.height, static_cast<long long>(d.y) + d.height);
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

}  // namespace

std::optional<WindowPlace> LoadWindowPlace(const engine::Preferences& prefs) {
    for (const char* key : {kX, kY, kWidth, kHeight}) {
        // The fullscreen key is not required: without it the place still loads, as windowed.
        if (!prefs.HasKey(key)) return std::nullopt;
    }
    WindowPlace p;
    p.x = prefs.GetInt(kX);
    p.y = prefs.GetInt(kY);
    p.width = prefs.GetInt(kWidth);
    p.height = prefs.GetInt(kHeight);
    p.fullscreen = prefs.GetInt(kFullscreen, 0) != 0;
    if (p.width < kMinWindowWidth || p.height < kMinWindowHeight || p.width > kFarthest || p.height > kFarthest ||
        p.x < -kFarthest || p.x > kFarthest || p.y < -kFarthest || p.y > kFarthest) {
        return std::nullopt;
    }
    return p;
}

void SaveWindowPlace(engine::Preferences& prefs, const WindowPlace& place) {
    prefs.SetInt(kX, place.x);
    prefs.SetInt(kY, place.y);
    prefs.SetInt(kWidth, place.width);
    prefs.SetInt(kHeight, place.height);
    prefs.SetInt(kFullscreen, place.fullscreen ? 1 : 0);
}

WindowPlace FitOntoDisplays(const WindowPlace& place, const std::vector<DisplayArea>& displays) {
    const DisplayArea* best = nullptr;
    long long bestOverlap = 0;
    for (const DisplayArea& d : displays) {
        if (d.width <= 0 || d.height <= 0) continue;
        const long long o = Overlap(place, d);
        // Strictly greater: on a tie the earlier display wins, and no overlap at all leaves best
        // null.
        if (o > bestOverlap) {
            bestOverlap = o;
            best = &d;
        }
    }
    WindowPlace p = place;
    const bool lost = best == nullptr;
    if (lost) {
        for (const DisplayArea& d : displays) {
            if (d.width > 0 && d.height > 0) {
                best = &d;
                break;
            }
        }
    }
    if (!best) return p;
    // Size before position: the clamps below need a window no larger than the display, or their
    // upper bound would fall under the lower. A 400 wide window at x 1800 on a 1920 wide display
    // at 0 moves to 1520.
    p.width = std::min(p.width, best->width);
    p.height = std::min(p.height, best->height);
    if (lost) {
        p.x = best->x + (best->width - p.width) / 2;
        p.y = best->y + (best->height - p.height) / 2;
    } else {
        p.x = std::clamp(p.x, best->x, best->x + best->width - p.width);
        p.y = std::clamp(p.y, best->y, best->y + best->height - p.height);
    }
    return p;
}

}  // namespace sdl
