#pragma once
// 2D trigger boxes. A BoxCollider2D is an axis-aligned box of `size` centred at `offset` in its
// object's local space; in the world its centre follows the object's transform and its size
// is scaled by the object's world scale (rotation is not applied to the box).
//
// Once a frame, after the updates, the world reports each contact that began: two boxes of
// different objects that overlap now (touching edges count) and did not overlap in the
// previous frame. Each object's enabled components get OnTriggerEnter2D with the other
// object. A contact that persists is reported once; after the boxes separate (or one of them
// is hidden, disabled or destroyed) a new overlap reports again. Only boxes that are enabled,
// awake and on objects active in the scene take part.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {

struct Bounds2D {
    Vector2 min;
    Vector2 max;
    bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

class BoxCollider2D final : public Component {
public:
    Vector2 size{1.0F, 1.0F};
    Vector2 offset;

    Bounds2D WorldBounds() const;
    std::uint64_t id() const { return id_; }

protected:
    void Awake() override;

private:
    friend class detail::Contacts;
    std::uint64_t id_ = 0;
};

namespace detail {

class Contacts {
public:
    void Add(BoxCollider2D& box);
    // Finds the contacts begun since the last step and delivers them.
    void Step();
    std::size_t touchingCount() const { return touching_.size(); }

private:
    static void Deliver(GameObject& self, GameObject& other);
    std::vector<Ref<BoxCollider2D>> boxes_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> touching_;  // sorted id pairs
    std::uint64_t nextId_ = 1;
};

}  // namespace detail
}  // namespace engine
