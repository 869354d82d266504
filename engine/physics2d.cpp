#include "engine/physics2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/dispatch.hpp"
#include "engine/world.hpp"

namespace engine {

Bounds2D BoxCollider2D::WorldBounds() const {
    const GameObject& o = gameObject();
    if (boundsEpoch_ == o.transformEpoch() && boundsSize_ == size && boundsOffset_ == offset) return bounds_;
    const Vector3 centre = o.TransformPoint(Vector3(offset));
    const Vector3 s = o.LossyScale();
    const float hx = std::fabs(size.x * s.x) * 0.5F;
    const float hy = std::fabs(size.y * s.y) * 0.5F;
    bounds_ = {{centre.x - hx, centre.y - hy}, {centre.x + hx, centre.y + hy}};
    boundsEpoch_ = o.transformEpoch();
    boundsSize_ = size;
    boundsOffset_ = offset;
    return bounds_;
}

void BoxCollider2D::Awake() {
    world().contacts().Add(*this);
    ++gameObject().boxes_;
}

void BoxCollider2D::OnEnable() { world().contacts().MarkChanged(*this); }

void BoxCollider2D::OnDisable() { world().contacts().MarkChanged(*this); }

namespace detail {

void Contacts::Add(BoxCollider2D& box) {
    box.id_ = nextId_++;
    box.contactBox_ = true;
    box.slot_ = slots_.size();
    Slot slot;
    slot.ref = &box;
    slot.box = &box;
    slot.object = &box.gameObject();
    slot.id = box.id_;
    slots_.push_back(slot);
    changed_.push_back(box.slot_);
}

void Contacts::MarkChanged(BoxCollider2D& box) {
    const std::size_t i = box.slot_;
    if (i >= slots_.size() || slots_[i].box != &box || slots_[i].changed) return;
    slots_[i].changed = true;
    changed_.push_back(i);
}

void Contacts::ObjectMoved(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (c && c->contactBox_) MarkChanged(*static_cast<BoxCollider2D*>(c));
    }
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
    // Only the boxes that changed are read again; a destroyed box leaves its slot now, while
    // it is still there to be told its new place in the list.
    // Size and offset are plain fields: a change is seen here, without a move.
    for (Slot& slot : slots_) {
        if (slot.live && !slot.changed && (slot.size != slot.box->size || slot.offset != slot.box->offset)) {
            slot.changed = true;
            changed_.push_back(static_cast<std::size_t>(&slot - slots_.data()));
        }
    }
    if (changed_.empty() && !byBottom_.empty()) return;  // the same contacts as last step
    bool joinedOrLeft = byBottom_.empty();
    for (const std::size_t i : changed_) {
        Slot& slot = slots_[i];
        slot.changed = false;
        BoxCollider2D* box = slot.ref.get();
        if (!box || box->doomed_) {
            slot.box = nullptr;
            joinedOrLeft = joinedOrLeft || slot.live;
            slot.live = false;
            lost_ = true;
            continue;
        }
        // Enabled, awake and shown (what isActiveAndEnabled says), read from the box itself.
        const bool live = box->liveEnabled_;
        joinedOrLeft = joinedOrLeft || live != slot.live;
        slot.live = live;
        if (live) {
            slot.bounds = box->WorldBounds();
            slot.size = box->size;
            slot.offset = box->offset;
        }
    }
    changed_.clear();
    if (lost_) {
        lost_ = false;
        std::erase_if(slots_, [](const Slot& s) { return !s.box; });
        for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].box->slot_ = i;
        joinedOrLeft = true;
    }
    // Swept along y: a box is paired only with the boxes whose bottom lies at or below its top.
    // The order is kept from step to step, so moving boxes only need an insertion sort.
    const auto below = [this](std::size_t a, std::size_t b) { return slots_[a].bounds.min.y < slots_[b].bounds.min.y; };
    if (joinedOrLeft) {
        byBottom_.clear();
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].live) byBottom_.push_back(i);
        }
        std::sort(byBottom_.begin(), byBottom_.end(), below);
    } else {
        for (std::size_t k = 1; k < byBottom_.size(); ++k) {
            const std::size_t moving = byBottom_[k];
            std::size_t j = k;
            for (; j > 0 && below(moving, byBottom_[j - 1]); --j) byBottom_[j] = byBottom_[j - 1];
            byBottom_[j] = moving;
        }
    }
    now_.clear();
    begun_.clear();
    for (std::size_t s = 0; s < byBottom_.size(); ++s) {
        const Slot& first = slots_[byBottom_[s]];
        for (std::size_t t = s + 1; t < byBottom_.size(); ++t) {
            const Slot& second = slots_[byBottom_[t]];
            if (second.bounds.min.y > first.bounds.max.y) break;
            if (first.object == second.object) continue;
            if (!first.bounds.Overlaps(second.bounds)) continue;
            now_.emplace_back(std::min(first.id, second.id), std::max(first.id, second.id));
            if (!std::binary_search(touching_.begin(), touching_.end(), now_.back())) {
                begun_.emplace_back(std::min(byBottom_[s], byBottom_[t]), std::max(byBottom_[s], byBottom_[t]));
            }
        }
    }
    std::sort(now_.begin(), now_.end());
    touching_.swap(now_);
    // Begun contacts are told in the order the boxes came into the world, pair by pair.
    std::sort(begun_.begin(), begun_.end());
    // Objects taken first: a contact callback may destroy the other party, or add boxes.
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> tell;
    tell.reserve(begun_.size());
    for (const auto& [i, j] : begun_) tell.emplace_back(&slots_[i].box->gameObject(), &slots_[j].box->gameObject());
    for (auto& [a, b] : tell) {
        if (a && b) Deliver(*a, *b);
        if (a && b) Deliver(*b, *a);
    }
}

}  // namespace detail
}  // namespace engine
