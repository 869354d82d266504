/*
 * Sorts each scene object into one tap state and builds on that single answer. TapStateOf does the
 * sorting; TappableButton turns the result into a button or a reason, PrintTree into a mark, and
 * ReachableButtons keeps only the tappable ones that also win the window's hit test when SDL is
 * built in. PathsUnder is the shared walk, with the caller's predicate choosing what to keep. No
 * state is held between calls, so an answer is good only until the scene changes.
 */
#include "app/scene_tree.hpp"

#include <iterator>
#include <ostream>

#include "engine/game_object.hpp"
#include "engine/object_path.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

#ifdef BW_HAVE_SDL
#include "backends/sdl/layout.hpp"
#endif

namespace app {

namespace {

std::string Quoted(const engine::GameObject& o) { return "'" + engine::FormatObjectPath(engine::PathOf(o)) + "'"; }

// The outermost object at or above `o` that is switched off: the one to open first.
const engine::GameObject* OutermostInactive(const engine::GameObject& o) {
    const engine::GameObject* found = nullptr;
    // The walk runs up to the root and overwrites as it goes, so with A and B both off in A/B/C
    // the answer is A: switching on B alone would still leave C hidden.
    for (const engine::GameObject* at = &o; at; at = at->parent()) {
        if (!at->activeSelf()) found = at;
    }
    return found;
}

}  // namespace

TapState TapStateOf(const engine::GameObject& object) {
    const engine::Button* b = object.GetComponent<engine::Button>();
    if (!b) return TapState::NotAButton;
    // The order decides which reason wins: a greyed button under a closed panel counts as Hidden,
    // not Greyed.
    if (!object.activeInHierarchy()) return TapState::Hidden;
    if (!b->enabled()) return TapState::Off;
    if (!b->interactable) return TapState::Greyed;
    return TapState::Tappable;
}

engine::Result<engine::Button*> TappableButton(const engine::GameObject& object) {
    switch (TapStateOf(object)) {
        case TapState::Tappable: return object.GetComponent<engine::Button>();
        case TapState::NotAButton: {
            std::string why = "it is not a button";
            for (const engine::GameObject* at = object.parent(); at; at = at->parent()) {
                if (at->GetComponent<engine::Button>()) {
                    why += " (the button above it is " + Quoted(*at) + ")";
                    break;
                }
            }
            return engine::Error{why};
        }
        case TapState::Hidden: {
            const engine::GameObject* off = OutermostInactive(object);
            // Naming the object itself would only repeat the path the caller already prints, so a
            // parent is named only when it is the cause.
            if (off == &object || !off) return engine::Error{"it is hidden (not shown)"};
            return engine::Error{"it is hidden: " + Quoted(*off) + " is not shown"};
        }
        case TapState::Off: return engine::Error{"it is switched off (its button is disabled)"};
        case TapState::Greyed: return engine::Error{"it is greyed (not interactable)"};
    }
    return engine::Error{"it cannot be tapped"};
}

namespace {

void Visit(const engine::GameObject& o, bool hidden, const std::function<bool(const engine::GameObject&)>& keep,
           std::vector<std::string>& paths) {
    // An inactive object makes everything below it inactive too, so the whole branch can be
    // skipped without asking `keep`.
    if (!hidden && !o.activeInHierarchy()) return;
    if (keep(o)) paths.push_back(engine::FormatObjectPath(engine::PathOf(o)));
    for (std::size_t i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), hidden, keep, paths);
}

}  // namespace

std::vector<std::string> PathsUnder(const engine::GameObject& root, bool hidden,
                                    const std::function<bool(const engine::GameObject&)>& keep) {
    std::vector<std::string> paths;
    Visit(root, hidden, keep, paths);
    return paths;
}

std::vector<std::string> ReachableButtons(const engine::World& world) {
    std::vector<std::string> paths;
#ifdef BW_HAVE_SDL
    // Laid out once and shared by every root, since the hit test has to see controls under the
    // other roots as well.
    const std::vector<sdl::LaidOut> layout = sdl::LayOut(world);
#endif
    for (std::size_t r = 0; r < world.rootCount(); ++r) {
        std::vector<std::string> more = PathsUnder(*world.GetRoot(r), false, [&](const engine::GameObject& o) {
            if (TapStateOf(o) != TapState::Tappable) return false;
#ifdef BW_HAVE_SDL
            const sdl::LaidOut* at = sdl::FindLaidOut(layout, &o);
            if (!at || sdl::HitTest(layout, at->CanvasCentre()).button != o.GetComponent<engine::Button>()) return false;
#endif
            return true;
        });
        paths.insert(paths.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return paths;
}

void PrintTree(const engine::World& world, std::ostream& out) {
    engine::ForEachObjectPath(world, [&out](const engine::GameObject& o, const std::string& path) {
        const char* mark = "";
        switch (TapStateOf(o)) {
            case TapState::Tappable: mark = "tap"; break;
            case TapState::Greyed: mark = "greyed"; break;
            case TapState::Off: mark = "off"; break;
            case TapState::Hidden: mark = "hidden"; break;
            case TapState::NotAButton: mark = o.activeInHierarchy() ? "" : "(hidden)"; break;
        }
        std::string line = mark;
        // Nine columns fit the longest mark, "(hidden)" with eight characters, plus one blank;
        // "tap" gets six.
        line.resize(9, ' ');
        out << line << path << "\n";
    });
    out << std::flush;
}

}  // namespace app
