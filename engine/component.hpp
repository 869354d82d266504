#pragma once
// The base of every scene component. A component is owned by one GameObject, created with
// GameObject::AddComponent<T>() (or by a template), and destroyed with its object or by
// World::Destroy(component). Do set-up in Awake, not in the constructor: the object is not
// attached yet while the constructor runs.
//
// Lifecycle, in the order the hooks run. Every hook runs inside a catch-all: an error escaping
// it is logged with engine::log().Error and ends that hook only.
//   Awake()              created: the first time the object is active in the scene. Every
//                        component of the tree it came in with exists (fields set by the
//                        template), but others in the tree may not be awake yet. For a tree
//                        instantiated active this runs inside the Instantiate call.
//   OnEnable()           each time the component becomes enabled while its object is active in
//                        the scene. At the first activation, every component of the activated
//                        tree has had Awake before any of them gets OnEnable.
//   Start()              once, at the start of the first frame after the first OnEnable and
//                        before the first Update. Every component of the scene is awake.
//   Update()             every frame while enabled and active in the scene, after Start.
//   OnTriggerEnter2D(o)  after the frame's updates, when a box of this object begins touching a
//                        box of `o` (see engine/physics2d.hpp). Only while enabled and active.
//   OnDisable()          when the component is disabled, or its object or an ancestor is
//                        hidden, or before OnDestroy if it was enabled. Its routines stop when
//                        the object is hidden; its delayed calls go on.
//   OnApplicationPause(p), OnApplicationQuit()
//                        sent to every awake component, shown or hidden, when the back end
//                        pauses, resumes or quits the application.
//   OnDestroy()          the object is going away: it reads as absent to every handle already,
//                        its routines and delayed calls are gone, but its own children and
//                        components are still there. Runs at the end of the frame of the
//                        Destroy call, only for components that had Awake (one never woken has
//                        loaded nothing, so has nothing to save). Memory is freed after every
//                        OnDestroy of the destroyed tree has run.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"

namespace engine {

class GameObject;
class World;
struct Time;
struct Template;
namespace detail {
class Contacts;
class Scheduler;
}  // namespace detail

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    World& world() const;
    const Time& time() const;

    // The component's own switch; a disabled component gets no Update or contacts, but its
    // routines and delayed calls keep running.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    // Routines belong to this component: they stop when its object is hidden or destroyed.
    // Starting one while the object is not active in the scene is refused (logged; the handle
    // is empty). To host another component's routine, start it on the host.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Delayed calls by name, in game time. Each call runs no earlier than the next frame;
    // several pending calls of one name all run. They survive hiding, not destruction.
    void Invoke(std::string_view name, double delay, std::function<void()> fn);
    void InvokeRepeating(std::string_view name, double delay, double period, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // A component with nothing to do each frame for a while: no Update until resumed. Resuming
    // during the frame's updates gets this frame's Update if its turn is still to come.
    void PauseUpdates();
    void ResumeUpdates();

    // A named operation others may call through GameObject::SendMessage (animation events,
    // editor bindings).
    void OnMessage(std::string name, std::function<void()> fn);

    // Shortcuts to the world's object operations.
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr) const;
    void Destroy(GameObject* object) const;
    void Destroy(Component* component) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base does nothing and says so: the world stops calling a component that keeps it.
    virtual void Update();
    virtual void OnTriggerEnter2D(GameObject& other) { (void)other; }
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    friend class detail::Contacts;

    // What the frame's loops read comes first, beside the virtual table.
    GameObject* object_ = nullptr;
    World* world_ = nullptr;  // its object's, kept here so the frame's time is one step away
    bool enabled_ = true;
    bool awake_ = false;
    bool liveEnabled_ = false;  // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool removed_ = false;      // destroyed on its own or with its object
    bool noUpdate_ = false;     // its Update is the base one
    bool listed_ = false;       // in the world's list of those it updates
    bool doomed_ = false;       // destroyed (what IsAlive says, kept beside the other flags)
    bool asleep_ = false;       // updates paused
    bool contactBox_ = false;   // a trigger box the contacts keep (found without a cast)
    std::uint64_t seq_ = 0;     // creation order
    std::size_t index_ = 0;     // its place in the world's list of every component
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

}  // namespace engine

#include "engine/game_object.hpp"
