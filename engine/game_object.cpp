#include "engine/game_object.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/dispatch.hpp"
#include "engine/platform/services.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846F / 180.0F;

Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0.0F) return v;
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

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
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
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

Vector3 GameObject::TransformPoint(Vector3 local) const {
    const Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    const Vector3 inParent = RotateZ(scaled, localEulerZ_) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = RotateZ(inParent - localPosition_, -localEulerZ_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

Vector3 GameObject::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void GameObject::SetPosition(Vector3 worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Vector3 GameObject::LossyScale() const {
    Vector3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

float GameObject::EulerZ() const {
    float z = 0.0F;
    for (const GameObject* o = this; o; o = o->parent_) z += o->localEulerZ_;
    return z;
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->Register(ref, *this);
    return ref;
}

int GameObject::SendMessage(std::string_view message) {
    int ran = 0;
    // Handlers may add components; walk by index over the ones present now.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive()) continue;
        for (std::size_t k = 0; k < c->messages_.size(); ++k) {
            if (c->messages_[k].first != message) continue;
            auto fn = c->messages_[k].second;  // a copy: the handler may re-register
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
