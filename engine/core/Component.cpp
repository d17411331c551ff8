/*
 * Connects a component to its world: enabling, delayed calls, operations called by name and
 * routines. Operations are found in the type registry, while scheduling and enable or disable
 * calls are passed to the world. Changing the enabled flag reaches the world only for a created,
 * unmarked component on an active object.
 */
#include "engine/core/Component.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/VisualChanges.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {

Component::~Component() {
    for (auto& r : routines) {
        r->stopped = true;
        // A running routine may be the one destroying this component, and destroying a coroutine
        // that is not suspended is undefined. It is only marked stopped and keeps its handle.
        if (r->handle && !r->running) {
            r->handle.destroy();
            r->handle = nullptr;
        }
    }
    if (World* world = World::Current()) world->ForgetComponent(this);
    ++SceneObject::hierarchyEpoch;
}

Transform* Component::GetTransform() const {
    return owner ? owner->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    static const std::string none;
    return owner ? owner->Name() : none;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    VisualChanges::Note();
    enabled = value;
    // The flag is already stored, so IsActiveAndEnabled reflects it even when no call is made now.
    if (!owner || !created || IsMarked() || !owner->IsActiveInTree()) return;
    World& world = World::Get();
    // Testing enableCalled keeps the calls paired: a component whose enable call has not happened
    // gets no disable call.
    if (value && !enableCalled) {
        world.EnableComponent(this);
    } else if (!value && enableCalled) {
        world.DisableComponent(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !IsMarked() && owner && owner->IsActiveInTree();
}

void Component::CallLater(std::string_view name, float delay) {
    const ComponentType* type = TypeRegistry::Of(*this);
    // Checked now so that a wrong name is reported where the call is requested, not after the
    // delay.
    if (!type || type->operations.find(name) == type->operations.end()) {
        Log::Error("No operation '" + std::string(name) + "' on " + TypeRegistry::SimpleNameOf(*this) +
                   ": register it in RegisterOperations before calling it later.");
        return;
    }
    World::Get().ScheduleCall(this, std::string(name), delay);
}

void Component::CancelCalls(std::string_view name) {
    World::Get().CancelCalls(this, name);
}

bool Component::IsCallPending(std::string_view name) const {
    return World::Get().IsCallPending(this, name);
}

bool Component::CallOperation(std::string_view name, const OperationArgument& argument) {
    const ComponentType* type = TypeRegistry::Of(*this);
    if (type) {
        auto it = type->operations.find(name);
        if (it != type->operations.end()) {
            // A false result means the operation rejected the argument's kind; this is logged
            // separately from an unknown name.
            if (it->second(*this, argument)) return true;
            Log::Error("Operation '" + std::string(name) + "' on " + type->simpleName +
                       " does not take an argument of that kind.");
            return false;
        }
    }
    Log::Error("No operation '" + std::string(name) + "' on " + TypeRegistry::SimpleNameOf(*this) + ".");
    return false;
}

void Component::StopAllRoutines() {
    if (World* world = World::Current()) RoutineScheduler::Of(*world).StopAllOf(this);
}

int Component::RunningRoutineCount() const {
    int running = 0;
    // Finished and stopped records can still be in the list, so its size is not the answer.
    for (const auto& record : routines) running += record->done || record->stopped ? 0 : 1;
    return running;
}

}  // namespace Engine
