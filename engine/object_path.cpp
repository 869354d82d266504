/*
 * Turns paths to scene objects from text into steps and back, and matches the steps against the
 * live tree. Lookup goes down from the top level one sibling list per step, while building an
 * object's path climbs through its parents and then reverses the steps. Both number same-named
 * siblings in the order of one shared list, which is what makes an index mean the same object
 * either way. Nothing is cached, so adding, renaming or reordering siblings can change what a path
 * names.
 */
#include "engine/object_path.hpp"

#include <algorithm>
#include <charconv>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {

// What a line reader trims off a path's ends; formatting escapes it there.
bool IsEdgeSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The children of `parent`, or the top-level objects for nullptr.
std::vector<const GameObject*> Siblings(const World& world, const GameObject* parent) {
    // No test of the active flag here: skipping hidden objects would shift the indexes that both
    // formatting and lookup count from this list.
    std::vector<const GameObject*> out;
    if (parent) {
        out.reserve(parent->childCount());
        for (std::size_t i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i));
    } else {
        out.reserve(world.rootCount());
        for (std::size_t i = 0; i < world.rootCount(); ++i) out.push_back(world.GetRoot(i));
    }
    return out;
}

void AppendName(std::string& out, std::string_view name) {
    for (const char c : name) {
        // A ']' needs no escape, since the parser gives it a meaning only after an unescaped '['.
        if (c == '\\' || c == '/' || c == '[') out += '\\';
        out += c;
    }
}

void AppendStep(std::string& out, const PathStep& step) {
    AppendName(out, step.name);
    // An empty name without an index is written "[0]", because the parser refuses a step with
    // neither name nor index.
    if (step.index || step.name.empty()) out += "[" + std::to_string(step.index.value_or(0)) + "]";
}

std::string NameOnly(std::string_view name) {
    std::string s;
    AppendName(s, name);
    return s;
}

// Steps for a list of siblings: each name its siblings share gets its place among them.
std::vector<PathStep> StepsFor(const std::vector<const GameObject*>& siblings) {
    // Siblings A, B, A give the steps A[0], B, A[1]. An empty name gets its index even when it is
    // the only one.
    std::vector<PathStep> steps(siblings.size());
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        const std::string& name = siblings[i]->name;
        std::size_t before = 0;
        std::size_t total = 0;
        for (std::size_t j = 0; j < siblings.size(); ++j) {
            if (siblings[j]->name != name) continue;
            ++total;
            if (j < i) ++before;
        }
        steps[i].name = name;
        if (total > 1 || name.empty()) steps[i].index = before;
    }
    return steps;
}

// "(it has: A, B, C)": the distinct names there, the first few of them.
std::string Listing(const std::vector<const GameObject*>& siblings, bool top) {
    constexpr std::size_t kShown = 8;
    if (siblings.empty()) return top ? " (the scene is empty)" : " (it has no children)";
    // The views point into the objects' own names, so they hold only while those names stay
    // unchanged.
    std::vector<std::string_view> names;
    for (const GameObject* o : siblings) {
        if (std::find(names.begin(), names.end(), std::string_view(o->name)) == names.end()) names.push_back(o->name);
    }
    std::string s = top ? " (there are: " : " (it has: ";
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) s += (i ? ", " : "") + NameOnly(names[i]);
    if (names.size() > kShown) s += ", ... " + std::to_string(names.size()) + " names in all";
    return s + ")";
}

// Why `step` names no single object among `siblings`, of which `count` carry its name.
std::string Mismatch(const PathStep& step, std::size_t count, const std::vector<const GameObject*>& siblings,
                     bool top) {
    const std::string name = NameOnly(step.name);
    if (count == 0) return " has no object '" + name + "'" + Listing(siblings, top);
    // Reached only with an index of 1 or more: a bare name or [0] would have matched the one
    // object.
    if (count == 1) return " has only one object '" + name + "'";
    const std::string range = name + "[0] to " + name + "[" + std::to_string(count - 1) + "]";
    if (step.index) return " has only " + std::to_string(count) + " objects named '" + name + "' (" + range + ")";
    return " has " + std::to_string(count) + " objects named '" + name + "': say which with " + range;
}

void Walk(const World& world, const GameObject* parent, ObjectPath& path,
          const std::function<void(const GameObject&, const std::string&)>& visit) {
    // The list and its steps are taken before the first visit at this level, so a sibling renamed
    // or added by a visit does not show in the paths here. An object's children are listed only
    // after its own visit.
    const std::vector<const GameObject*> siblings = Siblings(world, parent);
    const std::vector<PathStep> steps = StepsFor(siblings);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        path.push_back(steps[i]);
        visit(*siblings[i], FormatObjectPath(path));
        Walk(world, siblings[i], path, visit);
        path.pop_back();
    }
}

}  // namespace

Result<ObjectPath> ParseObjectPath(std::string_view text) {
    if (text.empty()) return Error{"an empty path"};
    ObjectPath out;
    PathStep step;
    const auto where = [&](std::size_t at) {
        return at == 0 ? std::string("at the start") : "after '" + std::string(text.substr(0, at)) + "'";
    };
    std::size_t stepStart = 0;
    const auto finish = [&](std::size_t at) -> Status {
        if (step.name.empty() && !step.index) return Error{"an empty name " + where(stepStart)};
        out.push_back(std::move(step));
        // The moved-from step may still hold its index, which would otherwise carry over to the
        // next name.
        step = {};
        stepStart = at + 1;
        return {};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            if (i + 1 == text.size()) return Error{"a '\\' at the end escapes nothing"};
            // Taking the next character here keeps an escaped '/' or '[' from reaching the
            // branches below.
            step.name += text[++i];
        } else if (c == '/') {
            if (Status s = finish(i); !s) return Error{s.error()};
        } else if (c == '[') {
            const std::size_t close = text.find(']', i);
            const std::string_view digits =
                close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
            std::size_t n = 0;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            // An index must close its step: "A[1]/B" is accepted, "A[1]B" is not.
            const bool atEnd = close != std::string_view::npos && (close + 1 == text.size() || text[close + 1] == '/');
            // Signs, spaces and trailing letters fail the end check or the conversion, and a
            // number too large for size_t fails through ec.
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !atEnd) {
                return Error{"a bad index " + where(i) +
                             ": an index is a whole number in [] at the end of a name (a '[' in a name is written \\[)"};
            }
            step.index = n;
            i = close;
        } else {
            step.name += c;
        }
    }
    if (Status s = finish(text.size()); !s) return Error{s.error()};
    return out;
}

std::string FormatObjectPath(const ObjectPath& path) {
    std::string s;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i) s += '/';
        AppendStep(s, path[i]);
    }
    const bool lone = s.size() == 1;  // one space is both ends: one escape does
    if (!s.empty() && IsEdgeSpace(s.front())) s.insert(s.begin(), '\\');
    if (!lone && IsEdgeSpace(s.back())) s.insert(s.end() - 1, '\\');
    return s;
}

ObjectPath PathOf(const GameObject& object) {
    ObjectPath path;
    for (const GameObject* at = &object; at; at = at->parent()) {
        const std::vector<const GameObject*> siblings = Siblings(at->world(), at->parent());
        const auto it = std::find(siblings.begin(), siblings.end(), at);
        const std::vector<PathStep> steps = StepsFor(siblings);
        // An object no longer in its parent's list gets its bare name, so that path need not lead
        // back to it.
        path.push_back(it == siblings.end() ? PathStep{at->name, std::nullopt}
                                            : steps[static_cast<std::size_t>(it - siblings.begin())]);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

Result<GameObject*> FindByPath(const World& world, const ObjectPath& path) {
    if (path.empty()) return Error{"an empty path"};
    const GameObject* parent = nullptr;
    for (std::size_t k = 0; k < path.size(); ++k) {
        const PathStep& step = path[k];
        const std::vector<const GameObject*> siblings = Siblings(world, parent);
        std::vector<const GameObject*> named;
        for (const GameObject* o : siblings) {
            if (o->name == step.name) named.push_back(o);
        }
        // With an index, the step needs more namesakes than the index; without one, exactly one.
        // Three objects named A accept A[0] to A[2] and refuse a bare A.
        const bool found = step.index ? *step.index < named.size() : named.size() == 1;
        if (!found) {
            // Only the steps already resolved, so the error names the deepest object reached.
            const ObjectPath above(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(k));
            const std::string where = k == 0 ? "the top of the scene" : "'" + FormatObjectPath(above) + "'";
            return Error{where + Mismatch(step, named.size(), siblings, k == 0)};
        }
        parent = named[step.index.value_or(0)];
    }
    // Not null here: the path has at least one step, and each step that passed set an object.
    return const_cast<GameObject*>(parent);
}

void ForEachObjectPath(const World& world, const std::function<void(const GameObject&, const std::string&)>& visit) {
    ObjectPath path;
    Walk(world, nullptr, path, visit);
}

}  // namespace engine
