/*
 * Owns the object tree and takes components through their life: Awake, OnEnable, Start, Update,
 * OnDisable, OnDestroy. Frame runs the queued starts, the updates, contacts, delayed calls,
 * routines and tweens, and only then ProcessPending frees what was destroyed and loads a requested
 * scene. Destroy therefore just marks and detaches; RunRemovals calls the last hooks and frees the
 * memory. Objects made between BeginConstruction and EndConstruction stay dormant until the
 * outermost bracket closes, when Activate wakes them together. Hooks run through Guarded and may
 * call back into the world, which is why flags are set before a hook and lists are swapped out
 * before they are walked.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio.hpp"
#include "engine/dispatch.hpp"
#include "engine/physics2d.hpp"
#include "engine/platform/services.hpp"
#include "engine/scheduler.hpp"
#include "engine/tween.hpp"

namespace engine {

namespace {
// Removal hooks may destroy more objects; past this many rounds in one frame the rest waits
// for the next frame rather than spinning.
constexpr int kMaxRemovalRounds = 64;
// A Start may enable components that need a Start of their own; past this many rounds they stay
// queued for the next frame.
constexpr int kMaxStartRounds = 64;

void CollectTree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (GameObject* c = o.GetChild(i)) CollectTree(*c, out);
    }
}
}  // namespace

World::World()
    : scheduler_(std::make_unique<detail::Scheduler>(time_)),
      contacts_(std::make_unique<detail::Contacts>()),
      tweens_(std::make_unique<TweenSystem>(*this)) {}

// Calls no OnDisable or OnDestroy itself; Shutdown has to run first for the objects to get them.
World::~World() {
    // Routine frames go first, while everything they might point at still exists.
    scheduler_.reset();
    tweens_.reset();
    graveyard_.clear();
    roots_.clear();
    contacts_.reset();
}

void World::SetTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0.0) {
        log().Warning("Time scale " + std::to_string(scale) + " refused");
        return;
    }
    time_.timeScale = scale;
}

// ---- objects ---------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject& o = *owned;
    if (constructing_ > 0) {
        o.constructing_ = true;
        // Only the top of each new tree is noted, since EndConstruction reaches the rest through
        // it. An object built under a parent that is already live counts as a top too.
        if (!parent || !parent->constructing_) built_.push_back(&o);
    }
    if (parent && !parent->IsAlive()) o.MarkDead();  // goes with its dying parent
    AttachTo(std::move(owned), parent);
    RecomputeActive(o, parent ? parent->activeInHierarchy_ : true);
    return o;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) { return NewObject(std::move(name), parent); }

GameObject* World::Instantiate(const Template& t, GameObject* parent) {
    BeginConstruction();
    GameObject& root = NewObject(t.name, parent);
    const bool ok = Guarded("template '" + t.name + "'", nullptr, [&] {
        if (t.build) t.build(root);
    });
    if (!ok) {
        // Out of built_, so EndConstruction does not wake the half-built tree. It goes to the
        // graveyard like any destroyed object, and components that never had Awake get no
        // OnDestroy there.
        std::erase(built_, &root);
        MarkDestroyed(root);
        graveyard_.push_back(Detach(root));
        EndConstruction();
        return nullptr;
    }
    EndConstruction();
    return &root;
}

void World::EndConstruction() {
    // Brackets nest: a template instantiated inside a scene's build takes the count from 2 to 1
    // and wakes nothing; the scene's own end takes it to 0 and wakes everything.
    if (--constructing_ > 0) return;
    std::vector<GameObject*> tops;
    // Swapped out because the hooks run by Activate may open a new bracket, which fills built_
    // again.
    tops.swap(built_);
    for (GameObject* top : tops) {
        std::vector<GameObject*> tree;
        CollectTree(*top, tree);
        // The flags of all the trees are cleared before the first Awake, as Activate passes over
        // objects still under construction.
        for (GameObject* o : tree) o->constructing_ = false;
    }
    Activate(tops);
}

void World::Register(Component& c, GameObject& o) {
    c.object_ = &o;
    c.world_ = this;
    // The sequence number fixes the order of updates, oldest component first; index_ is the place
    // in components_ that RunRemovals empties later.
    c.seq_ = nextSeq_++;
    c.index_ = components_.size();
    components_.push_back(&c);
    if (!o.IsAlive()) {
        c.MarkDead();
        c.doomed_ = true;
        return;
    }
    // On a live, visible object the hooks run at once. Activate walks the whole tree below the
    // object, but components already awake and enabled are passed over.
    if (!o.constructing_ && o.activeInHierarchy_) Activate({&o});
}

std::vector<Component*> World::ActiveComponentsIn(GameObject& root) const {
    std::vector<Component*> out;
    std::vector<GameObject*> stack{&root};
    // Depth first, in sibling order, skipping hidden branches.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_ || !o->IsAlive()) continue;
        for (const auto& c : o->components_) {
            if (!c->removed_) out.push_back(c.get());
        }
        // Pushed in reverse so that the first child is popped first.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

// Runs in two passes, so every Awake in the list comes before the first OnEnable. The test is made
// again for each component because an earlier hook may have hidden or destroyed it; Destroy only
// marks, so the pointers in the list can still be read. A component with enabled_ off gets its
// Awake but no OnEnable.
void World::Activate(const std::vector<GameObject*>& tops) {
    std::vector<Component*> list;
    for (GameObject* top : tops) {
        if (!top->IsAlive() || !top->activeInHierarchy_) continue;
        auto part = ActiveComponentsIn(*top);
        list.insert(list.end(), part.begin(), part.end());
    }
    auto live = [](const Component* c) {
        return c->IsAlive() && !c->removed_ && c->object_->activeInHierarchy_ && !c->object_->constructing_;
    };
    for (Component* c : list) {
        if (c->awake_ || !live(c)) continue;
        // Set before the call, so an Awake that leads back into Activate is not run twice, and one
        // that fails is not tried again.
        c->awake_ = true;
        Guarded("Awake", c, [c] { c->Awake(); });
    }
    for (Component* c : list) {
        if (live(c) && c->awake_ && c->enabled_ && !c->liveEnabled_) EnableComponent(*c);
    }
}

// Needs a list taken before the tree was hidden. Routines stop even on components that were
// disabled already, while CancelAll is left to destruction.
void World::Deactivate(const std::vector<Component*>& wereActive) {
    for (Component* c : wereActive) {
        if (!c->IsAlive()) continue;
        scheduler_->StopAll(*c);
        if (c->liveEnabled_) DisableComponent(*c);
    }
}

void World::EnableComponent(Component& c) {
    if (c.liveEnabled_) return;
    c.liveEnabled_ = true;
    // One disabled and enabled again before the list was tidied is still listed; adding it twice
    // would update it twice a frame.
    if (!c.noUpdate_ && !c.listed_ && !c.asleep_) {
        c.listed_ = true;
        // Appending leaves the cursor and end of a running update pass valid. With 3 and 7 listed,
        // enabling 5 sets the flag, and the next RunUpdates sorts the list before its pass.
        updatersUnsorted_ = updatersUnsorted_ || (!updaters_.empty() && updaters_.back()->seq_ > c.seq_);
        updaters_.push_back(&c);
    }
    Guarded("OnEnable", &c, [&c] { c.OnEnable(); });
    // Queued even if OnEnable has just disabled the component; RunStarts then drops it and the
    // next enable queues it again.
    QueueStart(c);
}

void World::ListForUpdates(Component& c) {
    if (c.listed_) return;  // paused and resumed before the list was tidied: still there
    if (!c.liveEnabled_ || c.noUpdate_ || c.doomed_) return;
    c.listed_ = true;
    const auto bySeq = [](const Component* a, const Component* b) { return a->seq_ < b->seq_; };
    if (!updating_) {
        // A binary search needs a sorted list; here the sort already due will put the component in
        // its place.
        if (updatersUnsorted_) {
            updaters_.push_back(&c);
            return;
        }
        const auto at = std::lower_bound(updaters_.begin(), updaters_.end(), &c, bySeq);
        updaters_.insert(at, &c);
        return;
    }
    // This frame's turn (sorted, the ones enabled during it come after): a place still to come
    // gets this frame's Update, as it would have had unpaused.
    const auto end = updaters_.begin() + static_cast<std::ptrdiff_t>(updateEnd_);
    // With 2, 5, 9 listed and 5 updating (cursor 1, end 3), resuming 7 inserts at 2 and it updates
    // this frame. Resuming 3 inserts at 1, so the cursor moves to 2 to stay on 5, and 3 waits for
    // the next frame.
    const auto at = std::lower_bound(updaters_.begin(), end, &c, bySeq);
    const auto index = static_cast<std::size_t>(at - updaters_.begin());
    updaters_.insert(at, &c);
    ++updateEnd_;
    // At or before the one updating now: its turn is past.
    if (index <= updateCursor_) ++updateCursor_;
}

void World::DisableComponent(Component& c) {
    if (!c.liveEnabled_) return;
    c.liveEnabled_ = false;
    // The entry stays in updaters_ until RunUpdates tidies the list; erasing it here would shift
    // places under a running pass.
    updatersStale_ = true;
    Guarded("OnDisable", &c, [&c] { c.OnDisable(); });
}

void World::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

// Changes flags only and calls no hooks. Callers collect the active components before it and run
// Deactivate or Activate after it.
void World::RecomputeActive(GameObject& o, bool parentActive) {
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    for (auto& child : o.children_) RecomputeActive(*child, o.activeInHierarchy_);
}

void World::SetObjectActive(GameObject& o, bool active) {
    const bool was = o.activeInHierarchy_;
    const bool live = o.IsAlive() && !o.constructing_;
    std::vector<Component*> wereActive;
    // Collected now, because the walk skips hidden objects and would find nothing once the flags
    // are off.
    if (live && was && !active) wereActive = ActiveComponentsIn(o);
    o.activeSelf_ = active;
    RecomputeActive(o, o.parent_ ? o.parent_->activeInHierarchy_ : true);
    // Dead objects and those under construction get the new flags but no hooks. Under a hidden
    // parent nothing becomes visible either, so neither branch below runs.
    if (!live) return;
    if (was && !o.activeInHierarchy_) Deactivate(wereActive);
    if (!was && o.activeInHierarchy_) Activate({&o});
}

// Hands ownership to the caller, who must attach or bury the object; dropping the result frees it.
// Null when the object is not in its parent's list or among the roots.
std::unique_ptr<GameObject> World::Detach(GameObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    if (o.parent_) ++o.parent_->layoutEpoch_;
    o.parent_ = nullptr;
    o.Moved();
    return owned;
}

void World::AttachTo(std::unique_ptr<GameObject> o, GameObject* parent) {
    o->parent_ = parent;
    o->Moved();
    (parent ? parent->children_ : roots_).push_back(std::move(o));
}

bool World::Reparent(GameObject& o, GameObject* newParent, bool worldPositionStays) {
    if (newParent == o.parent_) return true;
    if (!o.IsAlive()) return false;
    // An object placed under its own descendant would form a loop that no root owns.
    if (newParent && (!newParent->IsAlive() || newParent->IsChildOf(o))) {
        log().Warning("SetParent of '" + o.name + "' under '" + newParent->name + "' refused");
        return false;
    }
    // World values depend on the parent, so they are read before the object is detached.
    const Vector3 worldPos = o.Position();
    const Vector3 worldScale = o.LossyScale();
    const float worldRot = o.EulerZ();
    const bool was = o.activeInHierarchy_;
    const bool live = !o.constructing_;
    std::vector<Component*> wereActive;
    if (live && was) wereActive = ActiveComponentsIn(o);

    auto owned = Detach(o);
    if (!owned) return false;
    AttachTo(std::move(owned), newParent);
    if (newParent) o.keepAcrossLoads_ = false;  // only top-level objects are kept
    if (worldPositionStays) {
        // A world angle of 90 under a parent at 30 becomes a local 60; a world scale of 2 under a
        // parent of 4 becomes 0.5. Under a parent scale of 0 the world scale is stored as it is.
        // Without worldPositionStays the local values stay and the object shifts with its new
        // parent.
        o.localEulerZ_ = worldRot - (newParent ? newParent->EulerZ() : 0.0F);
        const Vector3 ps = newParent ? newParent->LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b == 0.0F ? a : a / b; };
        o.localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        o.Moved(false);
        o.SetPosition(worldPos);
    }
    RecomputeActive(o, newParent ? newParent->activeInHierarchy_ : true);
    if (!live) return true;
    if (was && !o.activeInHierarchy_) Deactivate(wereActive);
    if (!was && o.activeInHierarchy_) Activate({&o});
    return true;
}

void World::KeepAcrossSceneLoads(GameObject& object) {
    if (!object.IsAlive()) return;
    // Moved to the top level first, since a scene load looks at the flag on roots only.
    if (object.parent_) Reparent(object, nullptr, true);
    object.keepAcrossLoads_ = true;
}

GameObject* World::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        // The first root of that name settles the search: for "A/B/C" its own Find gets "B/C", and
        // later roots called A are not tried. Hidden objects are found too.
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r.get();
        return r->Find(path.substr(slash + 1));
    }
    return nullptr;
}

// ---- destruction -----------------------------------------------------------------------

void World::MarkDestroyed(GameObject& o) {
    // Death shows at once through IsAlive, and routines and delayed calls end here, but OnDisable
    // and OnDestroy wait for RunRemovals.
    o.MarkDead();
    for (auto& c : o.components_) {
        c->MarkDead();
        c->doomed_ = true;
        scheduler_->StopAll(*c);
        scheduler_->CancelAll(*c);
    }
    if (o.boxes_ > 0) contacts_->ObjectMoved(o);
    for (auto& child : o.children_) MarkDestroyed(*child);
}

void World::Destroy(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // EndConstruction must not meet this pointer later. Children stay attached to the dying object
    // and are freed with it.
    std::erase(built_, object);
    MarkDestroyed(*object);
    if (auto owned = Detach(*object)) graveyard_.push_back(std::move(owned));
}

void World::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    component->MarkDead();
    component->doomed_ = true;
    // The component stays in its object's list until RunRemovals; this flag makes the tree walks
    // skip it meanwhile.
    component->removed_ = true;
    if (component->contactBox_) contacts_->MarkChanged(*static_cast<BoxCollider2D*>(component));
    scheduler_->StopAll(*component);
    scheduler_->CancelAll(*component);
    removedComponents_.push_back(component);
}

void World::RunRemovals() {
    for (int round = 0; round < kMaxRemovalRounds; ++round) {
        if (graveyard_.empty() && removedComponents_.empty()) return;
        // Taken out first: what the hooks destroy lands in the emptied members and is handled in
        // the next round.
        auto graves = std::move(graveyard_);
        graveyard_.clear();
        auto loose = std::move(removedComponents_);
        removedComponents_.clear();

        std::vector<Component*> dying = loose;
        for (auto& g : graves) {
            std::vector<GameObject*> tree;
            CollectTree(*g, tree);
            for (GameObject* o : tree) {
                for (auto& c : o->components_) {
                    if (!c->removed_) dying.push_back(c.get());  // removed ones are in `loose`
                }
            }
        }
        // Every OnDisable of the round runs before the first OnDestroy, with all the dying objects
        // still in memory.
        for (Component* c : dying) DisableComponent(*c);
        for (Component* c : dying) {
            if (c->awake_) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
        }
        // Nothing may point at them once they are freed.
        for (Component* c : dying) c->removed_ = true;
        for (Component* c : dying) {
            if (c->index_ < components_.size() && components_[c->index_] == c) {
                // Emptied, not erased, so the index_ of the others stays right.
                components_[c->index_] = nullptr;
                ++emptyPlaces_;
            }
        }
        // Closing the gaps renumbers everything, so it waits until more than half the places are
        // empty: with 100 places, 50 empty ones stay and 51 trigger it.
        if (emptyPlaces_ * 2 > components_.size()) {
            std::erase(components_, nullptr);
            for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->index_ = i;
            emptyPlaces_ = 0;
        }
        std::erase_if(updaters_, [](const Component* c) { return c->removed_ && !c->IsAlive(); });
        std::erase_if(startQueue_, [](const Component* c) { return c->removed_ && !c->IsAlive(); });
        // These go before the graves: the object that owns one may itself be in a grave, and its
        // list is needed here.
        for (Component* c : loose) {
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        graves.clear();
    }
}

// ---- scenes ----------------------------------------------------------------------------

int World::AddScene(std::string name, std::function<void(World&)> build) {
    scenes_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(scenes_.size() - 1);
}

bool World::LoadScene(std::string_view name) {
    // When two scenes share a name, the one added first is found.
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            // Only noted; ProcessPending does the load, after the frame if one is running. A later
            // request replaces this one.
            pendingScene_ = i;
            return true;
        }
    }
    log().Error(std::string("Scene '").append(name).append("' is not registered"));
    return false;
}

bool World::LoadScene(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= scenes_.size()) {
        log().Error("Scene " + std::to_string(index) + " is not registered");
        return false;
    }
    pendingScene_ = static_cast<std::size_t>(index);
    return true;
}

void World::ApplySceneLoad() {
    const std::size_t index = *pendingScene_;
    // Cleared first, so a scene requested by the hooks or the build below is kept for the next
    // ProcessPending.
    pendingScene_.reset();
    std::vector<GameObject*> leaving;
    for (const auto& r : roots_) {
        if (!r->keepAcrossLoads_) leaving.push_back(r.get());
    }
    // Works on a copy because Destroy takes each object out of roots_.
    for (GameObject* o : leaving) Destroy(o);
    // The old scene's last hooks run before the new scene's build begins.
    RunRemovals();
    activeScene_ = scenes_[index].name;
    BeginConstruction();
    Guarded("scene '" + activeScene_ + "'", nullptr, [&] {
        if (scenes_[index].build) scenes_[index].build(*this);
    });
    // Reached even when the build failed, so whatever it had made by then is woken and stays.
    EndConstruction();
}

// ---- frames ----------------------------------------------------------------------------

void World::RunStarts() {
    for (int round = 0; round < kMaxStartRounds && !startQueue_.empty(); ++round) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        // Cleared for the whole batch before any Start runs, so a component enabled again by one
        // of them can be queued for the next round.
        for (Component* c : queue) c->startQueued_ = false;
        for (Component* c : queue) {
            // One disabled again before its first frame starts when it is next enabled.
            if (c->started_ || !c->IsAlive() || !c->liveEnabled_) continue;
            // Set before the call: a Start that fails is not repeated, and the component still
            // gets its updates.
            c->started_ = true;
            Guarded("Start", c, [c] { c->Start(); });
        }
    }
}

void World::RunUpdates() {
    if (updatersStale_) {
        updatersStale_ = false;
        std::erase_if(updaters_, [](Component* c) {
            if (c->liveEnabled_ && !c->noUpdate_ && !c->asleep_) return false;
            // Lets EnableComponent or ListForUpdates list it again.
            c->listed_ = false;
            return true;
        });
    }
    if (updatersUnsorted_) {
        updatersUnsorted_ = false;
        std::sort(updaters_.begin(), updaters_.end(), [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
    }
    // Components enabled during the updates get their first Update next frame. An enabled
    // component's object is active in the scene (a hidden one's components are disabled).
    updating_ = true;
    updateEnd_ = updaters_.size();
    for (updateCursor_ = 0; updateCursor_ < updateEnd_; ++updateCursor_) {
        Component* c = updaters_[updateCursor_];
        // Checked at each turn, since an earlier Update may have disabled, paused or destroyed
        // this one.
        if (!c->started_ || !c->liveEnabled_ || c->doomed_ || c->asleep_) continue;
        Guarded("Update", c, [c] { c->Update(); });
        // One whose Update turned out empty is not called again.
        updatersStale_ = updatersStale_ || c->noUpdate_;
    }
    updating_ = false;
}

void World::Frame(double realSeconds) {
    if (inFrame_) {
        log().Error("Frame called from inside a frame");
        return;
    }
    // A bad duration counts as 0; the frame still runs and is counted.
    if (!std::isfinite(realSeconds) || realSeconds < 0.0) realSeconds = 0.0;
    inFrame_ = true;
    time_.unscaledDeltaTime = realSeconds;
    time_.deltaTime = realSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += realSeconds;
    ++time_.frameCount;

    RunStarts();
    RunUpdates();
    contacts_->Step();
    scheduler_->TickCalls();
    scheduler_->TickRoutines();
    tweens_->Step(time_.deltaTime);
    // Lowered before ProcessPending, which does nothing while a frame is running.
    inFrame_ = false;
    ProcessPending();
}

void World::ProcessPending() {
    if (inFrame_) return;
    RunRemovals();
    if (pendingScene_) {
        ApplySceneLoad();
        // Frees what the new scene's build and first hooks destroyed.
        RunRemovals();
    }
}

void World::SendApplicationPause(bool paused) {
    // The count is taken beforehand, so components added by a hook are not told. Hidden and
    // disabled ones are, once they have had Awake.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->awake_ && c->IsAlive()) Guarded("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
    }
}

void World::SendApplicationQuit() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->awake_ && c->IsAlive()) Guarded("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
    }
}

void World::Shutdown() {
    if (inFrame_) return;
    // Drops a requested scene so that it is not loaded into the emptied world. Objects kept across
    // loads are destroyed here as well.
    pendingScene_.reset();
    std::vector<GameObject*> all;
    for (const auto& r : roots_) all.push_back(r.get());
    for (GameObject* o : all) Destroy(o);
    RunRemovals();
}

void World::SetClipLength(std::string clip, double seconds) {
    for (auto& [name, len] : clipLengths_) {
        if (name == clip) {
            len = seconds;
            return;
        }
    }
    clipLengths_.emplace_back(std::move(clip), seconds);
}

void World::NoteAudioStarted(AudioSource& source) {
    // Bounded for an output that never takes them (the window reads the scene itself).
    if (startedAudio_.size() >= 4096) startedAudio_.erase(startedAudio_.begin(), startedAudio_.begin() + 2048);
    startedAudio_.emplace_back(&source);
}

// Hands over the list and leaves it empty, so each start is reported once.
std::vector<Ref<AudioSource>> World::TakeStartedAudio() { return std::exchange(startedAudio_, {}); }

std::optional<double> World::ClipLength(std::string_view clip) const {
    for (const auto& [name, len] : clipLengths_) {
        if (name == clip) return len;
    }
    // An unknown clip is told apart from one whose length was set to 0.
    return std::nullopt;
}

}  // namespace engine
