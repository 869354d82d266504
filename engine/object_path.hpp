#pragma once
// Paths that name one scene object from the top of the scene, as scripts and tools write
// them: object names joined by '/', e.g. "Canvas/BottomBar/Buttons/MapButton".
//
// Where siblings share a name, "Name[n]" picks the n-th of them (from 0, in sibling order,
// hidden ones counted), and a bare "Name" is ambiguous; "Name[0]" is also accepted for a name
// nobody shares. A backslash takes the next character into the name as it is ("A\/B" is the
// one name "A/B"); formatting escapes '\', '/', '[' and a space at either end of the path, and
// writes an empty name as "[n]". So every path formatted here parses back to the same object.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.hpp"

namespace engine {

class GameObject;
class World;

struct PathStep {
    std::string name;
    std::optional<std::size_t> index;  // among the siblings called `name`

    friend bool operator==(const PathStep&, const PathStep&) = default;
};
using ObjectPath = std::vector<PathStep>;

// The error says what is wrong and where ("empty name after 'Canvas/'").
Result<ObjectPath> ParseObjectPath(std::string_view text);
std::string FormatObjectPath(const ObjectPath& path);

// The path that names `object` now: an index on every name its siblings share.
ObjectPath PathOf(const GameObject& object);

// The object a path names. The error names the first step that does not resolve and what is
// there instead: "'Canvas/BottomBar' has no object 'Map' (it has: Buttons)".
Result<GameObject*> FindByPath(const World& world, const ObjectPath& path);

// Every object of the world, parents before children in sibling order, hidden ones included,
// with its formatted path.
void ForEachObjectPath(const World& world, const std::function<void(const GameObject&, const std::string&)>& visit);

}  // namespace engine
