#include "engine/physics2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/dispatch.hpp"
#include "engine/world.hpp"

namespace engine {

Bounds2D BoxCollider2D::WorldBounds() const {
    const GameObject& o = gameObject();
    const Vector3 centre = o.TransformPoint(Vector3(offset));
    const Vector3 s = o.LossyScale();
    const float hx = std::fabs(size.x * s.x) * 0.5F;
    const float hy = std::fabs(size.y * s.y) * 0.5F;
    return {{centre.x - hx, centre.y - hy}, {centre.x + hx, centre.y + hy}};
}

void BoxCollider2D::Awake() { world().contacts().Add(*this); }

namespace detail {

void Contacts::Add(BoxCollider2D& box) {
    box.id_ = nextId_++;
    boxes_.emplace_back(&box);
}

void Contacts::Deliver(GameObject& self, GameObject& other) {
    const std::size_t n = self.componentCount();
    for (std::size_t i = 0; i < n; ++i) {
        if (!self.IsAlive() || !other.IsAlive()) return;
        Component* c = self.GetComponentAt(i);
        if (!c || !c->IsActiveAndEnabled()) continue;
        Guarded("OnTriggerEnter2D", c, [&] { c->OnTriggerEnter2D(other); });
    }
}

void Contacts::Step() {
    std::erase_if(boxes_, [](const Ref<BoxCollider2D>& b) { return !b; });
    struct Entry {
        BoxCollider2D* box;
        Bounds2D bounds;
    };
    std::vector<Entry> live;
    live.reserve(boxes_.size());
    for (const auto& b : boxes_) {
        if (b->IsActiveAndEnabled()) live.push_back({b.get(), b->WorldBounds()});
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<BoxCollider2D*, BoxCollider2D*>> begun;
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            if (&live[i].box->gameObject() == &live[j].box->gameObject()) continue;
            if (!live[i].bounds.Overlaps(live[j].bounds)) continue;
            const std::uint64_t a = live[i].box->id();
            const std::uint64_t b = live[j].box->id();
            now.emplace_back(std::min(a, b), std::max(a, b));
            if (!std::binary_search(touching_.begin(), touching_.end(), now.back())) {
                begun.emplace_back(live[i].box, live[j].box);
            }
        }
    }
    std::sort(now.begin(), now.end());
    touching_ = std::move(now);
    // Handles, because a contact callback may destroy the other party.
    for (auto& [a, b] : begun) {
        Ref<GameObject> oa = &a->gameObject();
        Ref<GameObject> ob = &b->gameObject();
        if (oa && ob) Deliver(*oa, *ob);
        if (oa && ob) Deliver(*ob, *oa);
    }
}

}  // namespace detail
}  // namespace engine
