#pragma once
// The world's routine scheduler (internal to the engine; game code uses Routine.h).

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace Engine {

struct RoutineRecord {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    Wait::Kind kind = Wait::Kind::NextFrame;
    bool waiting = false;  // in one of the scheduler's wait lists
    double waitStart = 0;
    long long waitFrame = 0;
    FrameStep waitStep = FrameStep::None;  // the frame step in which the wait began
    float seconds = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopped = false;
    bool done = false;
    std::vector<std::weak_ptr<RoutineRecord>> waiters;  // routines waiting for this one to end
};

struct RoutineScheduler {
    ~RoutineScheduler();

    // The scheduler of `world`.
    static RoutineScheduler& Of(World& world) { return *world.routines; }

    std::shared_ptr<RoutineRecord> Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineRecord>& record);
    void StopAllOf(Component* owner);
    // Runs one step of the routine; handles its end (resuming routines waiting for it).
    void Resume(const std::shared_ptr<RoutineRecord>& record);
    void Suspend(const Wait::Awaiter& awaiter);

    // Frame steps.
    void ResumeFrameWaiters();  // FrameStep::Routines
    void ResumeEndOfFrame();    // FrameStep::EndOfFrame
    void ResumeFixedStep();     // FrameStep::Physics, after each physics step

    std::shared_ptr<RoutineRecord> CurrentShared() const { return current; }
    RoutineRecord* Current() const { return current.get(); }
    bool IsAlive(const RoutineRecord& r) const;

    std::shared_ptr<RoutineRecord> current;
    std::vector<std::shared_ptr<RoutineRecord>> frameWaiters;
    std::vector<std::shared_ptr<RoutineRecord>> endOfFrameWaiters;
    std::vector<std::shared_ptr<RoutineRecord>> fixedWaiters;
};

}  // namespace Engine
