#pragma once
// Scene objects: a name, a tag, an active flag, a place in a tree of objects with sibling
// order, a 2D transform (position, scale and rotation about z, local and world), the rectangle
// of a screen element, and owned components. Objects are made by World::CreateObject,
// World::Instantiate or AddChild, and removed by World::Destroy; a removed object is out of
// its parent's child list at once (see engine/world.hpp for when memory goes).
//
// World transforms compose parent first: world = parent(local), where each level applies its
// scale, then its rotation about z, then its position. Screen elements anchor at the centre of
// their parent, so an anchored position is the local x and y.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {

class World;

class GameObject : public Tracked {
public:
    ~GameObject() override;

    std::string name;
    std::string tag;
    bool CompareTag(std::string_view t) const { return tag == t; }
    World& world() const { return *world_; }

    // Shown state. activeInHierarchy: this and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Tree. Indexes out of range give nullptr (and a warning), never a crash.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);  // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves this object under `newParent` (nullptr: to the scene's top level). With
    // worldPositionStays the world position, rotation and scale are kept; otherwise the local
    // ones. Refused (false, logged) for a dead parent or one inside this object's own tree.
    bool SetParent(GameObject* newParent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;  // true for the object itself too
    // A direct child by name, or a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    // A new empty child (last sibling), for templates and scene builders.
    GameObject& AddChild(std::string childName);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
    }
    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Moved(false);
    }
    Vector3 LossyScale() const;
    float localEulerZ() const { return localEulerZ_; }  // degrees, counter-clockwise
    void SetLocalEulerZ(float degrees) {
        localEulerZ_ = degrees;
        Moved(false);
    }
    void Rotate(float degrees) {
        localEulerZ_ += degrees;
        Moved(false);
    }
    float EulerZ() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) {
        sizeDelta_ = size;
        ++layoutEpoch_;
        if (parent_) ++parent_->layoutEpoch_;
    }
    Vector2 anchoredPosition() const { return localPosition_.xy(); }
    void SetAnchoredPosition(Vector2 p) {
        localPosition_ = {p.x, p.y, localPosition_.z};
        Moved();
    }
    // Counts the changes of this object's place in the world: its own transform's, its
    // parent's, or an ancestor's. World values computed at one count stand until the next.
    std::uint64_t transformEpoch() const { return epoch_; }
    // Counts the changes a layout of this object's children follows: its own size, and its
    // children's sizes, places (not their scale or turn), showing, order and number.
    std::uint64_t layoutEpoch() const { return layoutEpoch_; }

    // Components. Lookups skip components that have been destroyed.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then each ancestor in turn, shown or hidden.
    template <class T>
    T* GetComponentInParent() const;
    // This object first, then its descendants depth first; hidden ones only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    std::size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }

    // Calls the operation `message` registered (Component::OnMessage) by each live component
    // of this object; returns how many ran. None found is logged as a warning.
    int SendMessage(std::string_view message);

private:
    friend class World;
    friend class Component;
    friend class BoxCollider2D;
    GameObject(World& world, std::string objectName);

    Component& Attach(std::unique_ptr<Component> c);
    // The transform of this object or of an ancestor changed; `placeChanged`: this object's own
    // place, which its parent's layout follows.
    void Moved(bool placeChanged = true);

    // This object's local space in the world, kept until the next change of its own or an
    // ancestor's transform: x' = a x + b y + tx, y' = c x + d y + ty, z' = sz z + tz, with
    // the world scale (as lossyScale reads it) and turn beside.
    struct Placement {
        float a = 1.0F, b = 0.0F, c = 0.0F, d = 1.0F, tx = 0.0F, ty = 0.0F, sz = 1.0F, tz = 0.0F;
        Vector3 scale = Vector3::One();
        float turn = 0.0F;
    };
    const Placement& ToWorld() const;
    // The world back in this object's local space; false when a scale of 0 leaves none.
    bool FromWorld(Vector3 world, Vector3& local) const;
    Vector3 InverseStepwise(Vector3 world) const;  // level by level, for a scale of 0
    template <class F>
    void ForEachInTree(F&& f, bool includeInactive) const;

    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::One();
    float localEulerZ_ = 0.0F;
    std::uint64_t epoch_ = 0;
    std::uint64_t layoutEpoch_ = 0;
    std::uint32_t boxes_ = 0;  // trigger boxes on it, told when it moves
    mutable Placement toWorld_;
    mutable std::uint64_t toWorldAt_ = ~std::uint64_t{0};
    mutable Placement fromWorld_;  // the inverse of toWorld_ (scale and turn unused)
    mutable std::uint64_t fromWorldAt_ = ~std::uint64_t{0};
    mutable bool fromWorldSingular_ = false;
    Vector2 sizeDelta_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool constructing_ = false;  // built by a template or scene that has not finished yet
    bool keepAcrossLoads_ = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    Attach(std::move(owned));
    return c;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->removed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->removed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class F>
void GameObject::ForEachInTree(F&& f, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    f(*this);
    for (const auto& child : children_) child->ForEachInTree(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInTree([&](const GameObject& o) {
        if (!found) found = o.GetComponent<T>();
    }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInTree([&](const GameObject& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
    }, includeInactive);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
