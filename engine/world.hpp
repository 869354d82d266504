#pragma once
// The scene system and frame loop a back end drives. One World holds the objects of the
// loaded scene (and those kept across loads), the game time, the routines and delayed calls,
// the trigger contacts, and the tweens.
//
// A frame (Frame(realSeconds)) runs, in order: game time advances; pending Start hooks; every
// Update; trigger contacts begun this frame; delayed calls that are due; routines whose wait
// is over; tweens; then the end of the frame: removal hooks of destroyed objects and
// components, their memory freed, and a requested scene load.
//
// Templates are functions that build an object tree, as the scene editor would hold them.
// Instantiate builds the whole tree first (every component exists, every field set), then runs
// the creation hooks of its active part before returning. Destroy is deferred: the object
// reads as absent at once, its hooks run and its memory goes at the end of the frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"

namespace engine {

class AudioSource;
class TweenSystem;
class BoxCollider2D;
namespace detail {
class Scheduler;
class Contacts;
}  // namespace detail

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

class World {
public:
    World();
    // Frees everything without running removal hooks (Shutdown runs them).
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Time& time() const { return time_; }
    // Negative or non-finite scales are refused (logged); 0 stops game time.
    void SetTimeScale(double scale);

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds the template's tree under `parent` (local placement as built). Returns nullptr,
    // and keeps nothing, if the builder fails.
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // The object (moved to the top level if needed) survives scene loads.
    void KeepAcrossSceneLoads(GameObject& object);

    std::size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    // A top-level object by name, or a path "root/child/...".
    GameObject* Find(std::string_view path) const;

    // Scenes are built by functions, registered by name; the index is the registration order.
    int AddScene(std::string name, std::function<void(World&)> build);
    // Takes effect at the end of the frame: the current scene's objects (except those kept
    // across loads) are destroyed with their removal hooks, then the new scene is built.
    // False (logged) for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int index);
    const std::string& activeSceneName() const { return activeScene_; }

    // Back ends: one frame of `realSeconds` real time.
    void Frame(double realSeconds);
    // Runs what waits for the end of a frame (removals, a scene load); back ends call it once
    // before the first frame so the first scene is built.
    void ProcessPending();
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Destroys every object with its removal hooks (after quitting).
    void Shutdown();

    // Headless audio: a clip with a known length stops playing once it has elapsed.
    void SetClipLength(std::string clip, double seconds);
    std::optional<double> ClipLength(std::string_view clip) const;
    // The sources whose Play was called since the audio output last took them, so an output
    // that only records starts need not walk the scene every frame.
    void NoteAudioStarted(AudioSource& source);
    std::vector<Ref<AudioSource>> TakeStartedAudio();

    TweenSystem& tweens() { return *tweens_; }
    detail::Scheduler& scheduler() { return *scheduler_; }
    detail::Contacts& contacts() { return *contacts_; }
    bool inFrame() const { return inFrame_; }

private:
    friend class GameObject;
    friend class Component;

    GameObject& NewObject(std::string name, GameObject* parent);
    void SetObjectActive(GameObject& o, bool active);
    bool Reparent(GameObject& o, GameObject* newParent, bool worldPositionStays);
    void Register(Component& c, GameObject& o);
    void BeginConstruction() { ++constructing_; }
    void EndConstruction();
    void Activate(const std::vector<GameObject*>& tops);
    std::vector<Component*> ActiveComponentsIn(GameObject& root) const;
    void Deactivate(const std::vector<Component*>& wereActive);
    void EnableComponent(Component& c);
    // Puts an enabled component back in the update list at its place in creation order.
    void ListForUpdates(Component& c);
    void DisableComponent(Component& c);
    void QueueStart(Component& c);
    void MarkDestroyed(GameObject& o);
    void MarkRemoved(Component& c);
    void RunStarts();
    void RunUpdates();
    void RunRemovals();
    void ApplySceneLoad();
    void RecomputeActive(GameObject& o, bool parentActive);
    std::unique_ptr<GameObject> Detach(GameObject& o);
    void AttachTo(std::unique_ptr<GameObject> o, GameObject* parent);

    Time time_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Every live component, in creation order; a freed one leaves an empty place until the
    // list is tidied (when at least half of it is empty).
    std::vector<Component*> components_;
    std::size_t emptyPlaces_ = 0;
    // The enabled ones whose Update may do something, in creation order (sorted again when
    // ones enabled since were appended).
    std::vector<Component*> updaters_;
    bool updatersUnsorted_ = false;
    bool updatersStale_ = false;  // some there were disabled, paused or showed an empty Update
    // While the updates run: the next one to update, and the end of this frame's turn.
    std::size_t updateCursor_ = 0;
    std::size_t updateEnd_ = 0;
    bool updating_ = false;
    std::uint64_t nextSeq_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> built_;       // tops of trees built while constructing
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Component*> removedComponents_;
    int constructing_ = 0;
    bool inFrame_ = false;

    struct Scene {
        std::string name;
        std::function<void(World&)> build;
    };
    std::vector<Scene> scenes_;
    std::string activeScene_;
    std::optional<std::size_t> pendingScene_;
    std::vector<std::pair<std::string, double>> clipLengths_;
    std::vector<Ref<AudioSource>> startedAudio_;

    std::unique_ptr<detail::Scheduler> scheduler_;
    std::unique_ptr<detail::Contacts> contacts_;
    std::unique_ptr<TweenSystem> tweens_;
};

}  // namespace engine
