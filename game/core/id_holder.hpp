#pragma once
// The base of every persisted component and the interface most of them implement.
// `id` is the component's save key, set per instance in the scene; an empty key means the
// component neither reads nor writes a file and runs from its in-memory defaults.
#include <string>

#include "engine/component.hpp"

namespace brindlewick {

class IdHolder : public engine::Component {
public:
    std::string id;
};

// Components that own one record: write it, and read (or initialise) and apply it.
class ISave {
public:
    virtual ~ISave() = default;
    virtual void SaveDataParams() = 0;
    virtual void GetDataParams() = 0;
};

}  // namespace brindlewick
