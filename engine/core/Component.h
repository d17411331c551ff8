#pragma once
// A component: behaviour or data attached to a scene object. The world calls its lifecycle operations in
// the frame order written in World.h. Override only what the component needs.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OperationArgument.h"

namespace Engine {

class SceneObject;
class Transform;
class World;
struct RoutineRecord;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    SceneObject* Owner() const { return owner; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    // The component's own switch. Enable and disable calls follow it while the object is active in the tree.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the tree, and not marked for destruction.
    bool IsActiveAndEnabled() const;
    // Whether the creation call has run.
    bool IsCreated() const { return created; }

    // Schedules the operation registered under `name` after `delay` seconds of game time (a delay <= 0 runs
    // at the next frame). Several pending calls of one name are allowed. An unknown name logs an error and
    // schedules nothing. Calls fire whether or not the component is enabled; destruction drops them.
    void CallLater(std::string_view name, float delay);
    void CancelCalls(std::string_view name);
    bool IsCallPending(std::string_view name) const;
    // Calls the operation registered under `name` at once. Returns false (and logs) when none exists or the
    // argument kind does not match.
    bool CallOperation(std::string_view name, const OperationArgument& argument = {});

    // Stops every routine started on this component.
    void StopAllRoutines();
    // How many routines started on this component have neither ended nor been stopped.
    int RunningRoutineCount() const;

protected:
    friend class SceneObject;
    friend class World;

    // For components with no per-frame work (transforms, data holders): they stay out of the frame lists.
    void SkipFrameCalls() { frameCalls = false; }

    // Lifecycle, in the order the world calls them. See the frame table in World.h. The four per-frame
    // calls cost nothing for a component that does not override them: the base version tells the world,
    // which stops making that call to the component.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() { idleCalls |= 1u << kFrameCall; }
    virtual void OnPhysicsStep() { idleCalls |= 1u << kPhysicsStepCall; }
    virtual void OnLateFrame() { idleCalls |= 1u << kLateFrameCall; }
    virtual void OnEndOfFrame() { idleCalls |= 1u << kEndOfFrameCall; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnQuit() {}

private:
    // The per-frame calls, each with its own list in the world.
    enum FrameCall { kPhysicsStepCall, kFrameCall, kLateFrameCall, kEndOfFrameCall, kFrameCallCount };

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;       // before-first-frame call has run
    bool enableCalled = false;  // the last call made was an enable call
    bool startQueued = false;
    bool frameCalls = true;
    int enabledSlot = -1;                               // index in the world's enabled list, or -1
    int callSlots[kFrameCallCount] = {-1, -1, -1, -1};  // index in each per-frame call list, or -1
    unsigned idleCalls = 0;  // per-frame calls found not overridden (bits by FrameCall)
    // What ComponentCast last found this component to be (see ComponentCast.h): its dynamic type then,
    // and the number of its kind.
    mutable const std::type_info* kindType = nullptr;
    mutable std::uint32_t kindIndex = 0;
    std::vector<std::shared_ptr<RoutineRecord>> routines;

    friend struct RoutineScheduler;
    friend struct ComponentKind;
};

}  // namespace Engine
