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
// awake and on objects active in the scene take part. A box's bounds are read again only when
// its object (or an ancestor) moved, it was shown, enabled, resized or shifted.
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
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::Contacts;
    std::uint64_t id_ = 0;
    std::size_t slot_ = 0;  // its place in the contacts' list
    // The bounds last computed, for the object's transform count and this size and offset.
    mutable Bounds2D bounds_;
    mutable std::uint64_t boundsEpoch_ = ~std::uint64_t{0};
    mutable Vector2 boundsSize_;
    mutable Vector2 boundsOffset_;
};

namespace detail {

// Keeps each box's place and bounds as of its last change, so a step reads only the boxes
// that moved (their object or an ancestor), were resized, enabled, disabled or destroyed since.
class Contacts {
public:
    void Add(BoxCollider2D& box);
    // The box's bounds or its taking part may have changed.
    void MarkChanged(BoxCollider2D& box);
    // Every box of the object.
    void ObjectMoved(const GameObject& object);
    // Finds the contacts begun since the last step and delivers them.
    void Step();
    std::size_t touchingCount() const { return touching_.size(); }

private:
    static void Deliver(GameObject& self, GameObject& other);
    struct Slot {
        Ref<BoxCollider2D> ref;
        BoxCollider2D* box = nullptr;
        const GameObject* object = nullptr;
        std::uint64_t id = 0;
        Bounds2D bounds;
        Vector2 size;  // the box's size and offset when its bounds were read
        Vector2 offset;
        bool live = false;     // enabled, awake and shown
        bool changed = true;
    };
    std::vector<Slot> slots_;
    std::vector<std::size_t> changed_;  // slots to read again at the next step
    std::vector<std::size_t> byBottom_;  // the live slots by the bottom of their bounds
    std::vector<std::pair<std::uint64_t, std::uint64_t>> touching_;  // sorted id pairs
    std::uint64_t nextId_ = 1;
    bool lost_ = false;  // a box went: its slot is cleared at the next step
    std::vector<std::pair<std::uint64_t, std::uint64_t>> now_;
    std::vector<std::pair<std::size_t, std::size_t>> begun_;
};

}  // namespace detail
}  // namespace engine
