#pragma once
// The running world: scenes, the component lifecycle, the clock and the frame loop. One world runs at a
// time (World::Current()); tests create a fresh one per case.
//
// One frame, identical headless and windowed (tests walk frames and compare recorded calls with this). Each
// step is a FrameStep, named as in this table:
//   1. Clock: frame time (fixed headless, else measured and capped at 0.333 s); game and unscaled time.
//   2. FirstFrameCalls: before-first-frame calls of components enabled and active since the last frame, in
//      enabling order, repeated until none is pending (components created inside get theirs here too).
//   3. Physics: as many fixed steps as the accumulator holds; per step: physics-step calls, systems'
//      simulation and contact calls, routines waiting for the fixed step. Time::Delta() is the fixed step.
//   4. Input: focus change calls, then systems' input (touch and pointer events to the UI, input actions).
//   5. Frame: per-frame calls in enabling order (only after the component's before-first-frame call);
//      then systems' after-frame work (navigation agents advance).
//   6. Routines: routines waiting for time, the next frame or a condition, in the order they suspended;
//      then due delayed calls by due time, ties in scheduling order.
//   7. Animation: systems' animation: tweens, then animation state machines and their events.
//   8. LateFrame: late-frame calls; then systems' after-late work (UI layouts, audio positions).
//   9. Render: systems' render (nothing headless).
//  10. EndOfFrame: end-of-frame routines, then end-of-frame calls.
//  11. Destruction: marked objects and components get disable calls, then destroy calls, and are removed;
//      scene unloads and loads complete; repeated until nothing is pending, at most
//      kMaxDestructionPasses times (reaching it is logged; what is left goes in the next frame).
//
// Lifecycle: a component's creation call runs once, synchronously, the first time its object is active in
// the tree (inside instantiation, SetActive(true), the scene load, or AddComponent). Within one activation
// objects go in depth-first pre-order and each component gets creation then enable before the next one.
// Destroying marks at once (lookups, routines, delayed calls and event deliveries stop) and removes at
// FrameStep::Destruction; an object never activated is removed without calls.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Engine {

struct RoutineScheduler;

// The steps of a frame, in the order of the table above. None: outside a frame.
enum class FrameStep : int {
    None = 0,
    Clock = 1,
    FirstFrameCalls = 2,
    Physics = 3,
    Input = 4,
    Frame = 5,
    Routines = 6,
    Animation = 7,
    LateFrame = 8,
    Render = 9,
    EndOfFrame = 10,
    Destruction = 11,
};

// A module's per-world service, called by the frame loop at its steps. Created on first use with
// World::GetSystem<S>() and destroyed with the world. Lower Order() runs first within a step.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual int Order() const { return 0; }
    virtual void PhysicsStep(float /*fixedDelta*/) {}
    // At FrameStep::Input, before the input step, when the application gained or lost focus.
    virtual void FocusChanged(bool /*hasFocus*/) {}
    virtual void Input() {}
    virtual void AfterFrame(float /*delta*/) {}
    virtual void Animate(float /*delta*/, float /*unscaledDelta*/) {}
    virtual void AfterLateFrame(float /*unscaledDelta*/) {}
    virtual void Render() {}
    // At FrameStep::Destruction, after removals. Returns true when it did work that may need another pass.
    virtual bool FrameEnd() { return false; }
    // Called when objects were removed at FrameStep::Destruction, so systems can drop what they held for
    // them.
    virtual void ObjectsRemoved() {}
};

struct Clock {
    double time = 0;          // game time
    double unscaledTime = 0;  // also real time since start headless
    double fixedTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float fixedDelta = 0.02f;
    float timeScale = 1;
    float maxDelta = 0.3333333f;
    float fixedFrameTime = 1.0f / 60.0f;  // > 0: every frame lasts this long (headless); 0: measured
    long long frame = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double accumulator = 0;
};

class World {
public:
    // Passes of the destruction step per frame: destroy calls that destroy more objects get further
    // passes up to this many; a chain still going then is logged and finishes in the next frame.
    static constexpr int kMaxDestructionPasses = 64;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The running world. Asserts with a message when none exists.
    static World& Get();
    static World* Current();

    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    // > 0: fixed frame time in seconds (deterministic); 0: measured wall time.
    void SetFrameTime(float seconds) { clock.fixedFrameTime = seconds; }

    // Runs one frame in the order above.
    void RunFrame();
    // The step of the frame now running; FrameStep::None between frames.
    FrameStep CurrentStep() const { return step; }
    void RunFrames(int count);
    // Takes effect after the current frame (the app loop checks it).
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }
    // Quit calls to every live component in enabling order, every scene unloaded, then the quit hooks run.
    void Quit();
    void AddQuitHook(std::function<void()> hook) { quitHooks.push_back(std::move(hook)); }
    // Queues a focus change, delivered at FrameStep::Input of the next frame when it differs from the current
    // one.
    void SetFocus(bool hasFocus) { pendingFocus = hasFocus ? 1 : 0; }
    bool HasFocus() const { return hasFocus; }
    // The application is going to the background, where the system may end it without a quit and where no
    // frame runs: the focus loss is delivered at once (systems, then components in enabling order, as at
    // FrameStep::Input) when the world had focus, then the background hooks run in the order they were
    // added, every time. Coming back is an ordinary SetFocus(true). Call between frames.
    void EnterBackground();
    void AddBackgroundHook(std::function<void()> hook) { backgroundHooks.push_back(std::move(hook)); }

    // Scenes. Index 0 is the boot scene; the persistent set is not counted.
    Scene* CreateScene(std::string path, std::string name);
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    Scene* GetScene(int index) const;
    Scene* ActiveScene() const { return activeScene; }
    void SetActiveScene(Scene* scene);
    Scene* PersistentScene() { return persistent.get(); }
    // Marks every object of the scene; at FrameStep::Destruction they are removed, the scene leaves the list
    // (the active scene falls back to index 0) and `done` runs.
    void UnloadScene(Scene* scene, std::function<void()> done = {});
    // Moves a root object (a child is first made a root keeping its world pose) into the persistent set.
    void KeepAcrossLoads(SceneObject* object);

    // Attaches a built object tree as the last root of `scene` and, when it is active, runs its activation
    // (creation and enable calls). Returns the root. A null scene means the scene being loaded while a
    // scene load runs its objects' creation and enable calls (see SetLoadingScene), else the active scene.
    SceneObject* AddRoot(std::unique_ptr<SceneObject> root, Scene* scene = nullptr, bool activate = true);
    // Scene loads set this around the activation of a new scene's roots, so what the new scene's objects
    // create without a parent (a map's HUD, its spectator camera) belongs to that scene and unloads with it,
    // although the scene switch makes it the active scene only later. Returns the previous value, which
    // the caller restores afterwards.
    Scene* SetLoadingScene(Scene* scene);
    Scene* LoadingScene() const { return loadingScene; }
    // Runs the activation of an attached subtree built inactive-in-tree (scene loads batch their roots).
    void Activate(SceneObject* object);

    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component);

    // Scene-wide lookups over active objects: scenes in index order, then the persistent set; roots in order,
    // depth-first. Marked objects are skipped.
    template <class T>
    T* FindFirst() const {
        T* found = nullptr;
        ForEachRoot([&](SceneObject* root) {
            if (!found) found = root->GetComponentInChildren<T>(false);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        ForEachRoot([&](SceneObject* root) {
            root->CollectInChildren(out, false);
            return true;
        });
        return out;
    }
    SceneObject* FindObject(std::string_view name) const;

    template <class S>
    S& GetSystem() {
        const std::size_t slot = SystemSlot<S>();
        if (slot < systemsBySlot.size() && systemsBySlot[slot]) return static_cast<S&>(*systemsBySlot[slot]);
        auto system = std::make_unique<S>();
        S& ref = *system;
        AddSystem(slot, std::move(system));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        const std::size_t slot = SystemSlot<S>();
        return slot < systemsBySlot.size() ? static_cast<S*>(systemsBySlot[slot]) : nullptr;
    }

private:
    // A number per system type, the same in every world, handed out on first use: systems are found by
    // indexing, without hashing the type's name.
    template <class S>
    static std::size_t SystemSlot() {
        static const std::size_t slot = systemSlotCount++;
        return slot;
    }
    static inline std::size_t systemSlotCount = 0;

    // Lifecycle transitions driven by SceneObject and Component; the routine scheduler reaches its own
    // state through RoutineScheduler::Of.
    friend class SceneObject;
    friend class Component;
    friend struct RoutineScheduler;

    void ActivateTree(SceneObject* object);
    void DeactivateTree(SceneObject* object);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void ScheduleCall(Component* component, std::string name, float delay);
    void CancelCalls(Component* component, std::string_view name);
    bool IsCallPending(const Component* component, std::string_view name) const;
    void ForgetComponent(Component* component);

    struct DelayedCall {
        Ref<Component> target;
        std::string name;
        double due = 0;
        long long frame = 0;
        unsigned long long sequence = 0;
    };
    // A delayed destroy waiting in its time slot. An object asked to go later holds one live entry (its
    // sooner time); entries whose time was moved earlier stay and are dropped when their slot comes up.
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due = 0;
        unsigned long long sequence = 0;  // of the object's first request: due ones go in that order
    };
    // Delayed destroys wait in a wheel of time slots: slot s holds the entries due within
    // [s, s + 1) slot widths of game time, at index s modulo the wheel's size, where entries of later
    // turns wait with it. The destruction step visits only the slots the clock has reached since the last
    // visit, so asking and collecting cost the same however many destroys wait.
    static constexpr double kDestroySlotSeconds = 1.0 / 128;
    static constexpr long long kDestroySlots = 512;  // four seconds a turn
    struct PendingUnload {
        Scene* scene;
        std::function<void()> done;
    };

    void AddSystem(std::size_t slot, std::unique_ptr<WorldSystem> system);
    void MergePendingSystems();
    void AdvanceClock();
    void DeliverFocus(bool focus);
    void RunFirstFrameCalls();
    void RunPhysics();
    void RunDelayedCalls();
    bool ProcessDestruction();
    // Destruction passes until nothing is pending or the cap is reached (logged with `what`).
    void DestroyPending(const char* what);
    bool CompleteUnloads();
    void MarkTree(SceneObject* object);
    void DisableCallsPreOrder(SceneObject* object);
    void DestroyCallsPreOrder(SceneObject* object);
    // Removes and deletes the objects (with their subtrees) and empties the references.
    void RemoveObjects(std::vector<Ref<SceneObject>>& objects);
    // Moves the due delayed destroys of the slots the clock has reached into `due` and drops stale entries.
    void TakeDueDestroys(std::vector<DelayedDestroy>& due);
    void CompactEnabledList();
    template <class F>
    void ForEachEnabled(F&& f);
    // One of the four per-frame calls to every started component of its list, in enabling order; a
    // component whose base version ran leaves that list.
    template <Component::FrameCall call, class F>
    void ForEachCall(F&& f);
    void DropFromLists(Component* component);
    // Calls f(root) for every root in lookup order until f returns false.
    template <class F>
    void ForEachRoot(F&& f) const {
        for (const auto& s : scenes) {
            for (const auto& r : s->roots) {
                if (r->IsMarked()) continue;
                if (!f(r.get())) return;
            }
        }
        for (const auto& r : persistent->roots) {
            if (r->IsMarked()) continue;
            if (!f(r.get())) return;
        }
    }

    Clock clock;
    std::chrono::steady_clock::time_point lastFrameStart;
    bool wallClockStarted = false;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* activeScene = nullptr;
    Scene* loadingScene = nullptr;        // a scene load's scene while its roots are activated
    std::vector<Component*> enabledList;  // enabling order; null entries are removed at the destruction step
    // The components that may do work in each per-frame call: those of the enabled list whose base
    // version of the call has not run. Enabling order; null entries are removed at the destruction step.
    std::vector<Component*> callLists[Component::kFrameCallCount];
    bool listHoles = false;
    std::vector<Ref<Component>> startQueue;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    std::vector<std::vector<DelayedDestroy>> destroyWheel;  // kDestroySlots slots once one is asked
    long long destroyCursor = 0;                            // the earliest slot that can hold a due entry
    size_t delayedDestroyCount = 0;                         // entries in the wheel, stale ones included
    unsigned long long destroySequence = 0;
    std::vector<DelayedCall> delayedCalls;
    unsigned long long callSequence = 0;
    std::vector<PendingUnload> pendingUnloads;
    std::vector<std::unique_ptr<WorldSystem>> systems;         // sorted by Order(), then creation
    std::vector<std::unique_ptr<WorldSystem>> pendingSystems;  // created during a frame, merged between steps
    std::vector<WorldSystem*> systemsBySlot;  // by SystemSlot; nullptr where a world has none of that type
    std::unique_ptr<RoutineScheduler> routines;
    std::vector<std::function<void()>> quitHooks;
    std::vector<std::function<void()>> backgroundHooks;
    World* previous = nullptr;
    int pendingFocus = -1;
    bool hasFocus = true;
    bool quitRequested = false;
    bool quitting = false;
    bool inFrame = false;
    FrameStep step = FrameStep::None;
};

// Shorthands for the running world.
inline void Destroy(SceneObject* object, float delay = 0) {
    World::Get().Destroy(object, delay);
}
inline void Destroy(Component* component) {
    World::Get().Destroy(component);
}
template <class T>
T* FindFirst() {
    return World::Get().FindFirst<T>();
}
template <class T>
std::vector<T*> FindAll() {
    return World::Get().FindAll<T>();
}

}  // namespace Engine
