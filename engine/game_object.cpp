/*
 * Keeps the object tree and works out where each object stands in the world. A move only raises
 * epochs, through Moved; ToWorld later combines the parent's placement with the local one and
 * stores the result with the epoch it belongs to, and FromWorld stores the inverse in the same
 * way. The point conversions and the position, scale and turn getters all read through these.
 * Changes of activity and parent go to the world, which also holds the list of objects that have
 * no parent.
 */
#include "engine/game_object.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/dispatch.hpp"
#include "engine/physics2d.hpp"
#include "engine/platform/services.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846F / 180.0F;

// A positive angle turns x towards y: (1, 0) by 90 degrees becomes about (0, 1). The early return
// leaves unturned points free of rounding.
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0.0F) return v;
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale yields 0 instead of infinity or NaN, so a flattened axis maps back to the local
// origin.
float SafeDivide(float a, float b) { return b == 0.0F ? 0.0F : a / b; }
}  // namespace

namespace detail {
void ThrowMissingReference() {
    throw MissingReference("the object was destroyed but is still being used");
}
}  // namespace detail

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(&world) {}

GameObject::~GameObject() {
    // Children and components go first, so their handles read absent before ours does.
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    if (parent_) ++parent_->layoutEpoch_;
    world_->SetObjectActive(*this, active);
}

GameObject* GameObject::GetChild(std::size_t index) const {
    if (index >= children_.size()) {
        log().Warning("GetChild(" + std::to_string(index) + ") on '" + name + "' with " +
                      std::to_string(children_.size()) + " children");
        return nullptr;
    }
    return children_[index].get();
}

std::size_t GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    // Also the answer when the object is not in the list, so 0 does not prove that it is the first
    // sibling.
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The index is the final place, counted after the object has been taken out: in A B C D,
    // setting A to 2 gives B C A D. The clamp is what lets SetAsLastSibling pass the full size.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    if (parent_) ++parent_->layoutEpoch_;
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    SetSiblingIndex(list.size());
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

bool GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    return world_->Reparent(*this, newParent, worldPositionStays);
}

// Walks one name per level, hidden children included, and takes the first match without going
// back: if two children are called "a" and only the second holds "b", "a/b" finds nothing. An
// empty path gives null, and one trailing slash makes no difference.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject& GameObject::AddChild(std::string childName) { return world_->NewObject(std::move(childName), this); }

const GameObject::Placement& GameObject::ToWorld() const {
    if (toWorldAt_ == epoch_) return toWorld_;
    // a to d are the matrix in x' = a*x + b*y + tx and y' = c*x + d*y + ty. It scales first and
    // turns second: with scale (2, 1) and a turn of 90 degrees, the local offset (1, 0) becomes
    // about (0, 2).
    Placement local;
    if (localEulerZ_ != 0.0F) {
        const float c = std::cos(localEulerZ_ * kDegToRad);
        const float s = std::sin(localEulerZ_ * kDegToRad);
        local.a = c * localScale_.x;
        local.b = -s * localScale_.y;
        local.c = s * localScale_.x;
        local.d = c * localScale_.y;
    } else {
        local.a = localScale_.x;
        local.d = localScale_.y;
    }
    local.tx = localPosition_.x;
    local.ty = localPosition_.y;
    local.sz = localScale_.z;
    local.tz = localPosition_.z;
    local.scale = localScale_;
    local.turn = localEulerZ_;
    if (parent_) {
        const Placement& p = parent_->ToWorld();
        toWorld_.a = p.a * local.a + p.b * local.c;
        toWorld_.b = p.a * local.b + p.b * local.d;
        toWorld_.c = p.c * local.a + p.d * local.c;
        toWorld_.d = p.c * local.b + p.d * local.d;
        toWorld_.tx = p.a * local.tx + p.b * local.ty + p.tx;
        toWorld_.ty = p.c * local.tx + p.d * local.ty + p.ty;
        toWorld_.sz = p.sz * local.sz;
        toWorld_.tz = p.sz * local.tz + p.tz;
        // Scale and turn are combined separately from the matrix, as plain products and sums.
        // Below a turned object with an unevenly scaled ancestor the matrix can skew, and these
        // two then describe it only roughly.
        toWorld_.scale = {localScale_.x * p.scale.x, localScale_.y * p.scale.y, localScale_.z * p.scale.z};
        toWorld_.turn = localEulerZ_ + p.turn;
    } else {
        toWorld_ = local;
    }
    toWorldAt_ = epoch_;
    return toWorld_;
}

bool GameObject::FromWorld(Vector3 world, Vector3& local) const {
    if (fromWorldAt_ != epoch_) {
        const Placement& w = ToWorld();
        const float det = w.a * w.d - w.b * w.c;
        // The singular result is remembered as well, so a flattened object is not worked out again
        // until its epoch changes.
        fromWorldSingular_ = det == 0.0F || w.sz == 0.0F || !std::isfinite(det);
        if (!fromWorldSingular_) {
            fromWorld_.a = w.d / det;
            fromWorld_.b = -w.b / det;
            fromWorld_.c = -w.c / det;
            fromWorld_.d = w.a / det;
        }
        fromWorldAt_ = epoch_;
    }
    if (fromWorldSingular_) return false;
    // Reading toWorld_ directly is sound here, because the inverse is stored only after ToWorld
    // has run for the same epoch.
    const Placement& w = toWorld_;
    const float x = world.x - w.tx;
    const float y = world.y - w.ty;
    local = {fromWorld_.a * x + fromWorld_.b * y, fromWorld_.c * x + fromWorld_.d * y, (world.z - w.tz) / w.sz};
    return true;
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    const Placement& w = ToWorld();
    return {w.a * local.x + w.b * local.y + w.tx, w.c * local.x + w.d * local.y + w.ty, w.sz * local.z + w.tz};
}

// The fallback when the combined matrix has no inverse. It undoes position, turn and scale level
// by level from the root down, so a zero scale loses only its own axis. For a root at (3, 4) with
// scale (0, 2) and no turn, world (5, 10) gives (0, 3).
Vector3 GameObject::InverseStepwise(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseStepwise(world) : world;
    const Vector3 unrotated = RotateZ(inParent - localPosition_, -localEulerZ_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    Vector3 local;
    if (FromWorld(world, local)) return local;
    return InverseStepwise(world);
}

Vector3 GameObject::Position() const {
    const Placement& w = ToWorld();
    return {w.tx, w.ty, w.tz};
}

void GameObject::SetPosition(Vector3 worldPosition) {
    // Only the parent's placement matters, not this object's own turn or scale: under an unturned
    // parent at x 10 with scale 2, world x 14 is stored as local 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    Moved();
}

void GameObject::Moved(bool placeChanged) {
    ++epoch_;
    // The recursion below passes false, since a child carried along by its parent keeps its local
    // place and its siblings' layout is unchanged.
    if (placeChanged && parent_) ++parent_->layoutEpoch_;
    if (boxes_ > 0) world_->contacts().ObjectMoved(*this);
    // Every value kept for an object comes through its placement, which refreshes its parent's
    // first: a child whose placement is stale already has only stale ones below it.
    for (const auto& child : children_) {
        if (child->toWorldAt_ == child->epoch_) child->Moved(false);
    }
}

Vector3 GameObject::LossyScale() const { return ToWorld().scale; }

float GameObject::EulerZ() const { return ToWorld().turn; }

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    // Refers to the component itself, not to its slot in the vector, so it stays valid if
    // registering leads to more components being added.
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->Register(ref, *this);
    return ref;
}

int GameObject::SendMessage(std::string_view message) {
    int ran = 0;
    // Handlers may add components; walk by index over the ones present now.
    const std::size_t n = components_.size();
    // The second bound is checked on each pass because a handler may also leave the list shorter
    // than it was.
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive()) continue;
        for (std::size_t k = 0; k < c->messages_.size(); ++k) {
            if (c->messages_[k].first != message) continue;
            auto fn = c->messages_[k].second;  // a copy: the handler may re-register
            // Counted before the call, so a handler that throws still counts as a receiver and the
            // warning below is not logged.
            ++ran;
            Guarded(std::string("message '").append(message).append("'"), c, fn);
            break;
        }
    }
    if (ran == 0) {
        log().Warning(std::string("SendMessage '").append(message).append("' on '").append(name).append("' has no receiver"));
    }
    return ran;
}

}  // namespace engine
