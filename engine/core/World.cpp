/*
 * Keeps the scene objects of a running world and drives them through frames. Scenes own root
 * objects, and objects own their components and children; the frame-call lists, start queue and
 * destroy queues merely point at them. RunFrame advances the clock, then takes first-frame calls,
 * physics, input, frame calls, routines, animation, late calls, rendering and end-of-frame calls
 * in a fixed order. Destroy marks objects at once but leaves deletion to ProcessDestruction at the
 * end of the frame, so loops over the lists can meet marked components but not freed ones. Slots
 * in those lists are nulled rather than erased while loops may run, and CompactEnabledList closes
 * the holes once the frame's work is over.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/VisualChanges.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {
World* currentWorld = nullptr;

// The objects one removal pass takes out, by address, with their place in the pass's order. Open
// addressing over a table at most half full: the pass over a list that loses objects then reads only the
// list's own pointers, not every sibling object (most of a long list is out of the cache).
class RemovalSlots {
public:
    // The largest size_t, which cannot collide with a real position in the pass's order.
    static constexpr size_t kNone = ~size_t{0};

    // Picks the smallest power of two that holds at least twice the count, with a minimum of 16: 8
    // objects get 16 entries and a shift of 60, 9 objects get 32 and a shift of 59. The empty half
    // is what ends the probe loops in Insert and Find.
    explicit RemovalSlots(size_t count) {
        int bits = 4;
        while ((size_t{1} << bits) < 2 * count) ++bits;
        shift = 64 - bits;
        entries.resize(size_t{1} << bits);
    }
    // False when the object is already there.
    bool Insert(const SceneObject* object, size_t slot) {
        // Linear probing: the mask wraps the index past the end, which works because the table
        // size is a power of two.
        for (size_t i = Home(object);; i = (i + 1) & (entries.size() - 1)) {
            if (entries[i].object == object) return false;
            if (!entries[i].object) {
                entries[i] = {object, slot};
                return true;
            }
        }
    }
    size_t Find(const SceneObject* object) const {
        for (size_t i = Home(object);; i = (i + 1) & (entries.size() - 1)) {
            if (entries[i].object == object) return entries[i].slot;
            // An empty entry ends the search, since Insert would have used it. This holds because
            // entries are never taken out again.
            if (!entries[i].object) return kNone;
        }
    }

private:
    struct Entry {
        const SceneObject* object = nullptr;
        size_t slot = 0;
    };
    size_t Home(const SceneObject* object) const {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
        // The multiplication mixes the address into the high bits, and the shift keeps just enough
        // of them to index the table. The low bits of an address would be poor keys because
        // alignment leaves them equal.
        return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> shift);
    }

    std::vector<Entry> entries;
    int shift = 60;
};

// The wheel slot of a game time; times beyond any reachable slot share the last one.
long long DestroySlotOf(double time, double slotSeconds) {
    const double slot = std::floor(time / slotSeconds);
    // Written as a negated comparison so that NaN takes this branch as well as infinity; casting
    // either to an integer would be undefined. With slots of 0.5 seconds, a time of 2.6 gives slot
    // 5, and negative times give slot 0.
    if (!(slot < 4e18)) return 4'000'000'000'000'000'000LL;
    return slot < 0 ? 0 : static_cast<long long>(slot);
}
}  // namespace

World::World()
    : persistent(std::make_unique<Scene>("", "Persistent")), routines(std::make_unique<RoutineScheduler>()) {
    // Worlds nest: the newest one is current and hands the place back when it ends, so they must
    // be destroyed in the reverse order of their creation.
    previous = currentWorld;
    currentWorld = this;
}

World::~World() {
    // An orderly teardown when Quit() did not run: every object gets its disable and destroy calls while
    // the systems still exist, so components unregister from whatever they joined. Objects created during
    // the teardown are removed without calls below.
    if (!quitting) {
        quitting = true;
        // Keeps AddSystem from inserting into the systems list while ProcessDestruction walks it.
        inFrame = true;
        for (auto& s : scenes) {
            for (auto& root : s->roots) Destroy(root.get());
        }
        for (auto& root : persistent->roots) Destroy(root.get());
        DestroyPending("the world's teardown (what is left is removed without calls)");
    }
    // The raw pointer lists go first, then the objects, then the systems and the routine
    // scheduler, so that destructors of objects still find both. This world stays current until
    // the last line, which keeps World::Get() answering during all of it.
    enabledList.clear();
    for (auto& list : callLists) list.clear();
    startQueue.clear();
    delayedCalls.clear();
    for (auto& s : scenes) s->roots.clear();
    persistent->roots.clear();
    scenes.clear();
    systems.clear();
    pendingSystems.clear();
    systemsBySlot.clear();
    routines.reset();
    currentWorld = previous;
}

World& World::Get() {
    assert(currentWorld && "No world is running: create an Engine::World (the app and test fixtures do).");
    return *currentWorld;
}

World* World::Current() {
    return currentWorld;
}

// ---- scenes ----

Scene* World::CreateScene(std::string path, std::string name) {
    scenes.push_back(std::make_unique<Scene>(std::move(path), std::move(name)));
    Scene* s = scenes.back().get();
    if (!activeScene) activeScene = s;
    return s;
}

Scene* World::GetScene(int index) const {
    if (index < 0 || index >= SceneCount()) return nullptr;
    return scenes[static_cast<size_t>(index)].get();
}

void World::SetActiveScene(Scene* scene) {
    // Null and the persistent scene are ignored, so new roots do not land among the kept objects
    // by way of the active scene.
    if (scene && scene != persistent.get()) activeScene = scene;
}

void World::UnloadScene(Scene* scene, std::function<void()> done) {
    // A second request for a scene already unloading is dropped together with its callback.
    if (!scene || scene->unloading) return;
    scene->unloading = true;
    // Destroy only marks and queues, so the roots list does not change under this loop.
    // CompleteUnloads removes the scene once the list has emptied.
    for (auto& r : scene->roots) Destroy(r.get());
    pendingUnloads.push_back({scene, std::move(done)});
}

void World::KeepAcrossLoads(SceneObject* object) {
    if (!object || object->IsMarked()) return;
    // Scenes own roots only, so a child is first detached, keeping its world pose, and then moved
    // like any other root.
    if (object->parent) object->SetParent(nullptr, true);
    Scene* from = object->scene;
    if (!from || from == persistent.get()) return;
    auto it = std::find_if(from->roots.begin(), from->roots.end(),
                           [object](const auto& p) { return p.get() == object; });
    if (it == from->roots.end()) return;
    std::unique_ptr<SceneObject> self = std::move(*it);
    from->roots.erase(it);
    object->scene = persistent.get();
    persistent->roots.push_back(std::move(self));
}

Scene* World::SetLoadingScene(Scene* scene) {
    // The former value is returned so that a caller can put it back after a nested load.
    Scene* previous = loadingScene;
    loadingScene = scene;
    return previous;
}

SceneObject* World::AddRoot(std::unique_ptr<SceneObject> root, Scene* scene, bool activate) {
    // Without an explicit scene, the scene being loaded comes first, unless it is already
    // unloading, then the active one. If neither exists, an untitled scene is made, so the root
    // has an owner in each case.
    if (!scene) scene = loadingScene && !loadingScene->IsUnloading() ? loadingScene : activeScene;
    if (!scene) scene = CreateScene("", "Untitled");
    SceneObject* raw = root.get();
    raw->parent = nullptr;
    raw->scene = scene;
    scene->roots.push_back(std::move(root));
    if (activate && raw->IsActiveInTree()) ActivateTree(raw);
    return raw;
}

void World::Activate(SceneObject* object) {
    if (object && object->IsActiveInTree() && !object->IsMarked()) ActivateTree(object);
}

// ---- lifecycle ----

void World::ActivateTree(SceneObject* object) {
    if (!object->IsActiveInTree()) return;
    // ProcessDestruction reads this flag: an object that was never active gets no disable or
    // destroy calls.
    object->everActive = true;
    // Index loops: calls may add components or children.
    for (size_t i = 0; i < object->components.size(); ++i) {
        Component* c = object->components[i].get();
        if (c->IsMarked()) continue;
        if (!c->created) {
            // Set before the call, so that an activation reached from within OnCreate does not
            // create the component a second time.
            c->created = true;
            c->OnCreate();
        }
        // All conditions are tested again after OnCreate, which may have disabled the component,
        // destroyed it or switched the object off.
        if (c->enabled && !c->enableCalled && !c->IsMarked() && object->IsActiveInTree()) EnableComponent(c);
    }
    for (size_t i = 0; i < object->children.size(); ++i) {
        SceneObject* child = object->children[i].get();
        // Parents finish their components before their children start. A component of the parent
        // may have deactivated the object, so the tree is checked again for each child.
        if (child->activeSelf && object->IsActiveInTree()) ActivateTree(child);
    }
}

void World::DeactivateTree(SceneObject* object) {
    for (size_t i = 0; i < object->components.size(); ++i) {
        Component* c = object->components[i].get();
        if (c->enableCalled) DisableComponent(c);
        // Routines stop even for a component that was not enabled, since the object as a whole is
        // going inactive.
        routines->StopAllOf(c);
    }
    for (size_t i = 0; i < object->children.size(); ++i) {
        SceneObject* child = object->children[i].get();
        // A child that is switched off itself was already inactive, so its subtree has nothing to
        // disable.
        if (child->activeSelf) DeactivateTree(child);
    }
}

// Joins the lists before calling OnEnable, so a component that disables itself inside OnEnable
// finds its slots and can be taken out again. Components without frame calls join neither the
// lists nor the start queue, and so also miss the focus and quit calls that go through
// enabledList.
void World::EnableComponent(Component* c) {
    c->enableCalled = true;
    if (c->frameCalls) {
        c->enabledSlot = static_cast<int>(enabledList.size());
        enabledList.push_back(c);
        for (int k = 0; k < Component::kFrameCallCount; ++k) {
            // Bit k of idleCalls says that frame call k does nothing for this component.
            // ForEachCall drops such an entry when it finds the bit set; this keeps it out at
            // later enables.
            if (c->idleCalls & (1u << k)) continue;
            c->callSlots[k] = static_cast<int>(callLists[k].size());
            callLists[k].push_back(c);
        }
        if (!c->started && !c->startQueued) {
            // Guards against a duplicate entry when the component is disabled and enabled again
            // before the start queue runs.
            c->startQueued = true;
            startQueue.emplace_back(c);
        }
    }
    c->OnEnable();
}

void World::DropFromLists(Component* c) {
    if (c->enabledSlot >= 0 && static_cast<size_t>(c->enabledSlot) < enabledList.size()) {
        // The entry is nulled instead of erased: a loop may be standing in this list, and erasing
        // would shift the others away from the slots they remember.
        enabledList[static_cast<size_t>(c->enabledSlot)] = nullptr;
        listHoles = true;
    }
    // A slot of -1 means not listed, which makes a second call for the same component do nothing.
    c->enabledSlot = -1;
    for (int k = 0; k < Component::kFrameCallCount; ++k) {
        int slot = c->callSlots[k];
        if (slot >= 0 && static_cast<size_t>(slot) < callLists[k].size()) {
            callLists[k][static_cast<size_t>(slot)] = nullptr;
            listHoles = true;
        }
        c->callSlots[k] = -1;
    }
}

void World::DisableComponent(Component* c) {
    // The flag and the lists are cleared before OnDisable, so disabling again from inside it does
    // not repeat the call.
    c->enableCalled = false;
    DropFromLists(c);
    c->OnDisable();
}

void World::ForgetComponent(Component* c) {
    DropFromLists(c);
}

template <class F>
void World::ForEachEnabled(F&& f) {
    // The count is taken once, so components enabled during the pass wait for the next one.
    // Indexing into the vector stays valid when such an addition makes it reallocate.
    size_t count = enabledList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = enabledList[i];
        if (!c || !c->started || c->IsMarked()) continue;
        f(c);
    }
}

template <Component::FrameCall call, class F>
void World::ForEachCall(F&& f) {
    std::vector<Component*>& list = callLists[call];
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Components enabled after this frame's first-frame step are listed but not started, so
        // they are passed over until OnFirstFrame has run.
        if (!c || !c->started || c->IsMarked()) continue;
        f(c);
        // Only the base version sets the bit, and it does nothing else, so the entry is still c's.
        if ((c->idleCalls & (1u << call)) && list[i] == c) {
            // If c was disabled and enabled again during its own call, this slot is already null
            // and callSlots names a new one. The comparison with c above protects that new slot
            // from being lost here.
            list[i] = nullptr;
            c->callSlots[call] = -1;
            listHoles = true;
        }
    }
}

// Closes the holes while keeping the order, and rewrites each remembered slot to match: for A,
// null, B, the slot of B goes from 2 to 1 and the list shrinks to two. It must not run while a
// loop walks the lists, as entries move below the loop's index.
void World::CompactEnabledList() {
    if (!listHoles) return;
    listHoles = false;
    size_t w = 0;
    for (size_t r = 0; r < enabledList.size(); ++r) {
        Component* c = enabledList[r];
        if (!c) continue;
        c->enabledSlot = static_cast<int>(w);
        enabledList[w++] = c;
    }
    enabledList.resize(w);
    for (int k = 0; k < Component::kFrameCallCount; ++k) {
        std::vector<Component*>& list = callLists[k];
        w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            Component* c = list[r];
            if (!c) continue;
            c->callSlots[k] = static_cast<int>(w);
            list[w++] = c;
        }
        list.resize(w);
    }
}

// ---- destruction ----

void World::MarkTree(SceneObject* object) {
    object->SetMarked();
    for (auto& c : object->components) {
        if (c->IsMarked()) continue;
        c->SetMarked();
        // Most components never start a routine: nothing to stop then.
        if (!c->routines.empty()) routines->StopAllOf(c.get());
    }
    for (auto& child : object->children) MarkTree(child.get());
}

void World::Destroy(SceneObject* object, float delay) {
    if (!object || object->IsMarked()) return;
    if (delay > 0) {
        // Delays count in scaled game time, so they stand still while timeScale is 0.
        double due = clock.time + delay;
        if (object->destroyPending) {
            // A second request keeps the sooner time and the place of the first.
            if (due >= object->destroyDue) return;
        } else {
            object->destroyPending = true;
            object->destroySequence = destroySequence++;
        }
        object->destroyDue = due;
        if (destroyWheel.empty()) destroyWheel.resize(static_cast<size_t>(kDestroySlots));
        // The clamp keeps the entry from landing behind the cursor, where it would wait for a
        // whole turn of the wheel. The cursor's own slot is still fine, because TakeDueDestroys
        // starts with it again.
        const long long slot = std::max(destroyCursor, DestroySlotOf(due, kDestroySlotSeconds));
        // An earlier entry of the same object stays in the wheel. After requests for 5 seconds and
        // then 2 seconds, destroyDue matches only the second entry, and the first is discarded as
        // stale when its slot is visited.
        destroyWheel[static_cast<size_t>(slot % kDestroySlots)].push_back(
            {Ref<SceneObject>(object), due, object->destroySequence});
        ++delayedDestroyCount;
        return;
    }
    VisualChanges::Note();
    MarkTree(object);
    destroyQueue.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->IsMarked()) return;
    // The object and its other components rely on the transform, so it lives exactly as long as
    // its object.
    if (component == component->Owner()->GetTransform()) {
        Log::Error("A transform cannot be destroyed on its own: destroy its scene object instead.");
        return;
    }
    VisualChanges::Note();
    component->SetMarked();
    routines->StopAllOf(component);
    componentDestroyQueue.push_back(component);
}

void World::DisableCallsPreOrder(SceneObject* o) {
    for (size_t i = 0; i < o->components.size(); ++i) {
        Component* c = o->components[i].get();
        if (c->enableCalled) DisableComponent(c);
    }
    for (size_t i = 0; i < o->children.size(); ++i) DisableCallsPreOrder(o->children[i].get());
}

void World::DestroyCallsPreOrder(SceneObject* o) {
    for (size_t i = 0; i < o->components.size(); ++i) {
        Component* c = o->components[i].get();
        if (c->created) c->OnDestroy();
    }
    for (size_t i = 0; i < o->children.size(); ++i) DestroyCallsPreOrder(o->children[i].get());
}

void World::RemoveObjects(std::vector<Ref<SceneObject>>& objects) {
    // One pass over each list that loses objects, then the objects are deleted in the given order, each
    // reference dropped with its object (while its life record is still in the cache).
    RemovalSlots slots(objects.size());
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = objects[i].Get();
        // The index in the given order becomes the object's slot, which later decides the order of
        // deletion. Removed and repeated objects are skipped.
        if (!o || !slots.Insert(o, i)) continue;
        auto* list = o->parent ? &o->parent->children : &o->scene->roots;
        // Objects of one list mostly come in a row (a scene's roots as it unloads).
        if (lists.empty() || lists.back() != list) lists.push_back(list);
    }
    // Sorting by address serves only to bring equal list pointers together for unique; the order
    // of the lists does not affect the result.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    std::vector<std::unique_ptr<SceneObject>> owned(objects.size());
    for (auto* list : lists) {
        size_t w = 0;
        for (size_t i = 0; i < list->size(); ++i) {
            auto& p = (*list)[i];
            const size_t slot = slots.Find(p.get());
            if (slot != RemovalSlots::kNone) {
                // Ownership moves out while the survivors close up in their old order. Nothing is
                // deleted until all lists are done, because a list belongs to a parent or scene
                // that must outlive its pass.
                owned[slot] = std::move(p);
            } else {
                if (w != i) (*list)[w] = std::move(p);
                ++w;
            }
        }
        list->resize(w);
    }
    for (size_t i = 0; i < owned.size(); ++i) {
        owned[i].reset();
        objects[i].Reset();
    }
}

void World::TakeDueDestroys(std::vector<DelayedDestroy>& due) {
    const long long now = DestroySlotOf(clock.time, kDestroySlotSeconds);
    // With no entries, only the cursor moves. This also covers a wheel that has not been sized
    // yet, which the indexing below could not handle.
    if (delayedDestroyCount == 0) {
        destroyCursor = std::max(destroyCursor, now);
        return;
    }
    // A clock that ran a whole turn or more since the last visit visits every slot once.
    const long long first = std::max(destroyCursor, now - kDestroySlots + 1);
    for (long long s = first; s <= now; ++s) {
        std::vector<DelayedDestroy>& slot = destroyWheel[static_cast<size_t>(s % kDestroySlots)];
        size_t w = 0;
        for (size_t i = 0; i < slot.size(); ++i) {
            DelayedDestroy& d = slot[i];
            SceneObject* o = d.object.Get();
            // Stale: removed objects, and entries whose time a later request moved earlier.
            const bool stale = !o || !o->destroyPending || o->destroyDue != d.due;
            // A slot is shared by times that lie whole turns apart, so the due time itself is
            // compared and entries for a later turn stay.
            if (stale || clock.time >= d.due) {
                if (!stale) {
                    o->destroyPending = false;
                    due.push_back(std::move(d));
                }
                --delayedDestroyCount;
            } else {
                if (w != i) slot[w] = std::move(d);
                ++w;
            }
        }
        slot.resize(w);
    }
    destroyCursor = std::max(destroyCursor, now);
}

bool World::ProcessDestruction() {
    bool didWork = false;
    // Delayed destructions that are due, in the order they were first requested.
    std::vector<DelayedDestroy> due;
    TakeDueDestroys(due);
    // Entries come out by wheel slot, so the sequence numbers are needed to restore the order of
    // the requests.
    std::sort(due.begin(), due.end(),
              [](const DelayedDestroy& a, const DelayedDestroy& b) { return a.sequence < b.sequence; });
    for (DelayedDestroy& d : due) {
        if (SceneObject* o = d.object.Get()) Destroy(o);
    }

    // Disable and destroy calls may queue more objects, so rounds go on until both queues are
    // empty. Each round works on queues it has taken over, and new requests collect in the
    // members.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        didWork = true;
        auto objects = std::move(destroyQueue);
        destroyQueue.clear();
        // Held by reference before any object goes: a destroyed component whose object is removed in this
        // pass reads empty below instead of dangling.
        auto components = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        std::vector<Ref<Component>> live(components.begin(), components.end());
        // A queued object whose ancestor is also queued goes with the ancestor.
        std::vector<Ref<SceneObject>> roots;
        for (SceneObject* o : objects) {
            bool ancestorQueued = false;
            // Marking covers whole subtrees, so a marked ancestor means this object is deleted
            // along with it. If a child was queued first and its parent afterwards, only the
            // parent stays here, and the child gets its calls once.
            for (SceneObject* p = o->parent; p && !ancestorQueued; p = p->parent)
                ancestorQueued = p->IsMarked();
            if (!ancestorQueued) roots.emplace_back(o);
        }
        // The disable calls of the whole batch come before its first destroy call, so an OnDestroy
        // that looks at another object of the batch finds it already disabled.
        for (auto& r : roots) {
            SceneObject* o = r.Get();
            if (o && o->everActive) DisableCallsPreOrder(o);
        }
        for (auto& r : roots) {
            SceneObject* o = r.Get();
            if (o && o->everActive) DestroyCallsPreOrder(o);
        }
        RemoveObjects(roots);

        for (auto& ref : live) {
            Component* c = ref.Get();
            if (!c || c->Owner()->IsMarked()) continue;
            if (c->enableCalled) DisableComponent(c);
            if (c->created) c->OnDestroy();
        }
        // Deletion is a loop of its own, so the calls above run while all components of the batch
        // still exist.
        for (auto& ref : live) {
            Component* c = ref.Get();
            if (!c) continue;
            auto& list = c->Owner()->components;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
    }
    if (didWork) {
        // Told once after the queues have emptied, not once per object.
        for (size_t i = 0; i < systems.size(); ++i) systems[i]->ObjectsRemoved();
    }
    return didWork;
}

void World::DestroyPending(const char* what) {
    // Systems may ask for more destruction from ObjectsRemoved, hence the repeated passes. A pass
    // without work ends the loop early.
    for (int pass = 0; pass < kMaxDestructionPasses; ++pass) {
        if (!ProcessDestruction()) return;
    }
    if (destroyQueue.empty() && componentDestroyQueue.empty()) return;
    Log::Warning("Destroy calls kept destroying more objects for " + std::to_string(kMaxDestructionPasses) +
                 " passes while " + what + ".");
}

bool World::CompleteUnloads() {
    if (pendingUnloads.empty()) return false;
    bool didWork = false;
    for (size_t i = 0; i < pendingUnloads.size();) {
        Scene* s = pendingUnloads[i].scene;
        if (!s->roots.empty()) {
            // Objects added to an unloading scene after the unload began go too.
            for (auto& r : s->roots) Destroy(r.get());
            ++i;
            continue;
        }
        // The callback and the request are taken out before the call, because the callback may
        // start another unload and change pendingUnloads. The index stays put, as the next request
        // has moved into this place.
        std::function<void()> done = std::move(pendingUnloads[i].done);
        pendingUnloads.erase(pendingUnloads.begin() + static_cast<std::ptrdiff_t>(i));
        auto it = std::find_if(scenes.begin(), scenes.end(), [s](const auto& p) { return p.get() == s; });
        if (it != scenes.end()) scenes.erase(it);
        // The pointer is only compared here, since the scene itself is already gone. The first
        // remaining scene takes over as the active one.
        if (activeScene == s) activeScene = scenes.empty() ? nullptr : scenes.front().get();
        didWork = true;
        if (done) done();
    }
    return didWork;
}

// ---- delayed calls ----

void World::ScheduleCall(Component* component, std::string name, float delay) {
    // The frame number is stored along with the due time, so that even a delay of 0 waits for a
    // later frame.
    delayedCalls.push_back({Ref<Component>(component), std::move(name),
                            clock.time + static_cast<double>(delay), clock.frame, callSequence++});
}

void World::CancelCalls(Component* component, std::string_view name) {
    std::erase_if(delayedCalls,
                  [&](const DelayedCall& d) { return d.target.Get() == component && d.name == name; });
}

bool World::IsCallPending(const Component* component, std::string_view name) const {
    for (const DelayedCall& d : delayedCalls) {
        // The IsAlive test matters for a null component, which would otherwise match entries whose
        // target has been removed.
        if (d.target.Get() == component && d.name == name && d.target.IsAlive()) return true;
    }
    return false;
}

void World::RunDelayedCalls() {
    std::erase_if(delayedCalls, [](const DelayedCall& d) { return !d.target.IsAlive(); });
    // Due calls are moved out before the first one runs, because an operation may schedule or
    // cancel calls and so change delayedCalls.
    std::vector<DelayedCall> due;
    for (size_t i = 0; i < delayedCalls.size();) {
        DelayedCall& d = delayedCalls[i];
        if (d.frame < clock.frame && clock.time >= d.due) {
            due.push_back(std::move(d));
            delayedCalls.erase(delayedCalls.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        // Earlier due times run first, and equal ones in the order they were scheduled.
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (DelayedCall& d : due) {
        if (Component* c = d.target.Get(); c && !c->IsMarked()) c->CallOperation(d.name);
    }
}

// ---- lookups ----

static SceneObject* FindByName(SceneObject* o, std::string_view name) {
    if (o->IsMarked() || !o->IsActiveInTree()) return nullptr;
    if (o->Name() == name) return o;
    for (int i = 0; i < o->ChildCount(); ++i) {
        if (SceneObject* f = FindByName(o->Child(i), name)) return f;
    }
    return nullptr;
}

SceneObject* World::FindObject(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachRoot([&](SceneObject* root) {
        found = FindByName(root, name);
        return found == nullptr;
    });
    return found;
}

// ---- systems ----

void World::AddSystem(std::size_t slot, std::unique_ptr<WorldSystem> system) {
    if (slot >= systemsBySlot.size()) systemsBySlot.resize(slot + 1, nullptr);
    // The system can be looked up by slot right away, even while it still waits to join the
    // ordered list that the steps walk.
    systemsBySlot[slot] = system.get();
    // A system created while a step iterates the list joins before the next step, so no system of the
    // running step is skipped or called twice.
    pendingSystems.push_back(std::move(system));
    if (!inFrame) MergePendingSystems();
}

void World::MergePendingSystems() {
    for (auto& system : pendingSystems) {
        int order = system->Order();
        // Inserts before the first system with a greater order, so equal orders keep the order of
        // creation: a new 20 among 10, 20, 30 goes between 20 and 30.
        auto at = std::find_if(systems.begin(), systems.end(),
                               [order](const auto& s) { return s->Order() > order; });
        systems.insert(at, std::move(system));
    }
    pendingSystems.clear();
}

// ---- the frame ----

void World::AdvanceClock() {
    float dt = clock.fixedFrameTime;
    // A positive fixedFrameTime replaces the wall clock and makes frames repeatable. Otherwise the
    // first frame, which has no earlier one to measure from, counts as a sixtieth of a second.
    if (dt <= 0) {
        auto now = std::chrono::steady_clock::now();
        dt = wallClockStarted ? std::chrono::duration<float>(now - lastFrameStart).count() : 1.0f / 60.0f;
        lastFrameStart = now;
        wallClockStarted = true;
    }
    // A long stall is cut to maxDelta: with a limit of 0.25, a pause of 3 seconds advances the
    // game by 0.25. The unscaled time is cut as well, so it can fall behind real time.
    dt = std::min(dt, clock.maxDelta);
    clock.frame += 1;
    clock.unscaledDelta = dt;
    clock.unscaledTime += dt;
    clock.delta = dt * clock.timeScale;
    clock.time += clock.delta;
}

void World::RunFirstFrameCalls() {
    // OnFirstFrame may enable further components; they are queued afresh and get their own first
    // call within the same step.
    while (!startQueue.empty()) {
        auto queue = std::move(startQueue);
        startQueue.clear();
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks below, so a component skipped here because it is disabled
            // can be queued again by EnableComponent.
            c->startQueued = false;
            if (c->started || c->IsMarked()) continue;
            if (!c->enableCalled) continue;  // disabled again: queued at its next enable
            c->started = true;
            c->OnFirstFrame();
        }
    }
}

void World::RunPhysics() {
    clock.accumulator += clock.delta;
    // Limits the catching up within one frame. With maxDelta 0.25 and fixedDelta 0.125 the limit
    // is 3 steps; at a timeScale of 4 a full frame brings 1.0 second, of which 3 steps use 0.375.
    int maxSteps = static_cast<int>(std::ceil(clock.maxDelta / clock.fixedDelta)) + 1;
    int steps = 0;
    const double epsilon = 1e-7;
    // The epsilon lets a step run when rounding has left the accumulator a hair short of
    // fixedDelta.
    while (clock.accumulator + epsilon >= clock.fixedDelta && steps < maxSteps) {
        clock.inFixedStep = true;
        clock.fixedTime += clock.fixedDelta;
        ForEachCall<Component::kPhysicsStepCall>([](Component* c) { c->OnPhysicsStep(); });
        MergePendingSystems();
        for (size_t i = 0; i < systems.size(); ++i) systems[i]->PhysicsStep(clock.fixedDelta);
        routines->ResumeFixedStep();
        clock.inFixedStep = false;
        clock.accumulator -= clock.fixedDelta;
        ++steps;
    }
    // Time left over at the limit is dropped, 0.625 in the example above, so that a backlog does
    // not grow from frame to frame.
    if (steps == maxSteps) clock.accumulator = 0;
}

void World::RunFrame() {
    inFrame = true;
    step = FrameStep::Clock;
    AdvanceClock();

    step = FrameStep::FirstFrameCalls;
    RunFirstFrameCalls();

    step = FrameStep::Physics;
    RunPhysics();

    step = FrameStep::Input;
    if (pendingFocus >= 0) {
        bool focus = pendingFocus == 1;
        // Reset before delivery, so a focus change requested by one of the calls is kept for the
        // next frame.
        pendingFocus = -1;
        if (focus != hasFocus) DeliverFocus(focus);
    }
    MergePendingSystems();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->Input();

    step = FrameStep::Frame;
    ForEachCall<Component::kFrameCall>([](Component* c) { c->OnFrame(); });
    MergePendingSystems();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->AfterFrame(clock.delta);

    step = FrameStep::Routines;
    // Routines resume before the delayed calls, and both see the state that this frame's OnFrame
    // calls left behind.
    routines->ResumeFrameWaiters();
    RunDelayedCalls();

    step = FrameStep::Animation;
    MergePendingSystems();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->Animate(clock.delta, clock.unscaledDelta);

    step = FrameStep::LateFrame;
    ForEachCall<Component::kLateFrameCall>([](Component* c) { c->OnLateFrame(); });
    MergePendingSystems();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->AfterLateFrame(clock.unscaledDelta);

    step = FrameStep::Render;
    MergePendingSystems();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->Render();

    step = FrameStep::EndOfFrame;
    routines->ResumeEndOfFrame();
    ForEachCall<Component::kEndOfFrameCall>([](Component* c) { c->OnEndOfFrame(); });

    step = FrameStep::Destruction;
    bool work = true;
    for (int pass = 0; work && pass < kMaxDestructionPasses; ++pass) {
        work = ProcessDestruction();
        // The call stands on the left of the or so that it runs even when work is already true;
        // the same goes for FrameEnd below.
        work = CompleteUnloads() || work;
        MergePendingSystems();
        for (size_t i = 0; i < systems.size(); ++i) work = systems[i]->FrameEnd() || work;
    }
    if (work) {
        Log::Warning("The destruction step did not settle in " + std::to_string(kMaxDestructionPasses) +
                     " passes (destroy calls, unloads or systems kept making work); the rest goes in the " +
                     "next frame.");
    }
    // No loop over the call lists is running at this point, so entries may move.
    CompactEnabledList();
    MergePendingSystems();
    inFrame = false;
    step = FrameStep::None;
}

void World::DeliverFocus(bool focus) {
    // Set before the calls, so that code they reach already reads the new state. Systems hear of
    // the change before components do.
    hasFocus = focus;
    MergePendingSystems();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->FocusChanged(focus);
    ForEachEnabled([focus](Component* c) { c->OnFocusChanged(focus); });
}

void World::EnterBackground() {
    // A focus change queued before this one is overtaken by it.
    pendingFocus = -1;
    if (hasFocus) {
        // As inside a frame: a system the calls create joins after the calls, not while they iterate.
        const bool wasInFrame = inFrame;
        inFrame = true;
        DeliverFocus(false);
        inFrame = wasInFrame;
    }
    // The hooks run even if the focus was already gone. The index loop allows a hook to add
    // another.
    for (size_t i = 0; i < backgroundHooks.size(); ++i) backgroundHooks[i]();
}

void World::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested; ++i) RunFrame();
}

void World::Quit() {
    if (quitting) return;
    // Makes later calls return at once and tells the destructor that the teardown calls have
    // already been made.
    quitting = true;
    inFrame = true;
    // OnQuit comes first, while all objects still exist. The quit hooks at the end run after the
    // objects have had their disable and destroy calls.
    ForEachEnabled([](Component* c) { c->OnQuit(); });
    for (auto& s : scenes) {
        for (auto& root : s->roots) Destroy(root.get());
    }
    for (auto& root : persistent->roots) Destroy(root.get());
    DestroyPending("quitting (what is left is removed without calls)");
    for (auto& hook : quitHooks) hook();
}

}  // namespace Engine
