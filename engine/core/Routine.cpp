/*
 * Runs coroutines that belong to components. Start runs a routine straight to its first wait. The
 * await functions then park the current record in one of three scheduler lists or among the
 * waiters of a child, a handle or a signal. The scheduler's passes empty those lists through
 * Resume, the one place that continues a coroutine, and a routine that finishes resumes its
 * waiters at once. Stopping a suspended routine destroys its frame and wakes no waiter.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {

// Rethrows to learn the type. Swallowing the error lets the coroutine reach its end, so Resume
// treats it as finished and its waiters continue.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("An error escaped a routine and ended it: ") + e.what());
    } catch (...) {
        Log::Error("An unknown error escaped a routine and ended it.");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

// Also frees the frame of a routine that Start refuses, since Start takes it by value and returns
// before Release.
Routine::~Routine() {
    if (handle) handle.destroy();
}

static RoutineScheduler& Scheduler() {
    return RoutineScheduler::Of(World::Get());
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    RoutineScheduler& s = Scheduler();
    std::shared_ptr<RoutineRecord> parent = s.CurrentShared();
    assert(parent && "A routine was awaited outside a running routine: start it with StartRoutine.");
    std::shared_ptr<RoutineRecord> record = s.Start(parent->owner, std::move(child));
    if (!record) return true;  // refused: the parent never resumes, like a stopped child
    // The child has already run to its first wait inside Start. If it ended there, returning false
    // continues the parent without suspending it.
    if (record->done) return false;
    record->waiters.push_back(parent);
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto r = record.lock();
    return r && !r->done && !r->stopped;
}

void RoutineHandle::Stop() {
    if (auto r = record.lock()) Scheduler().Stop(r);
    record.reset();
}

bool RoutineHandle::await_ready() const noexcept {
    auto r = record.lock();
    return r && r->done;
}

bool RoutineHandle::await_suspend(std::coroutine_handle<>) {
    RoutineScheduler& s = Scheduler();
    std::shared_ptr<RoutineRecord> parent = s.CurrentShared();
    assert(parent && "A routine handle was awaited outside a running routine.");
    auto r = record.lock();
    if (r && r->done) return false;
    if (r && !r->stopped) r->waiters.push_back(parent);
    return true;
}

void WaitSignal::Fire() {
    if (fired) return;
    fired = true;
    // The loop works on locals only, so a resumed routine may change or even destroy this signal.
    auto list = std::move(waiters);
    waiters.clear();
    World* world = World::Current();
    if (!world) return;
    for (auto& w : list) {
        if (auto r = w.lock()) RoutineScheduler::Of(*world).Resume(r);
    }
}

bool WaitSignal::Awaiter::await_suspend(std::coroutine_handle<>) {
    std::shared_ptr<RoutineRecord> current = Scheduler().CurrentShared();
    assert(current && "A signal was awaited outside a running routine.");
    signal.waiters.push_back(current);
    return true;
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
    return RoutineHandle(Scheduler().Start(owner, std::move(routine)));
}

void StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

namespace Wait {
void Awaiter::await_suspend(std::coroutine_handle<>) {
    Scheduler().Suspend(*this);
}
}  // namespace Wait

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    // Owners destroy the frames of their routines; anything left here is only bookkeeping.
    frameWaiters.clear();
    endOfFrameWaiters.clear();
    fixedWaiters.clear();
}

bool RoutineScheduler::IsAlive(const RoutineRecord& r) const {
    return r.ownerLife && r.ownerLife->object && !r.ownerLife->marked;
}

std::shared_ptr<RoutineRecord> RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!owner) {
        Log::Error("A routine was started without a component: pass the component that owns it.");
        return nullptr;
    }
    // The component's own enabled switch is not looked at, so a disabled component on an active
    // object can still start routines.
    if (owner->IsMarked() || !owner->Owner() || !owner->Owner()->IsActiveInTree()) {
        Log::Error("Cannot start a routine on '" + owner->Name() +
                   "': its object is inactive or being destroyed.");
        return nullptr;
    }
    auto record = std::make_shared<RoutineRecord>();
    record->handle = routine.Release();
    record->owner = owner;
    record->ownerLife = owner->Life();
    // Ended records leave the list here, not when they end, so it can hold some until the next
    // start.
    std::erase_if(owner->routines, [](const auto& r) { return r->done || r->stopped; });
    // Listed before the first run, so that StopAllOf called from the routine's own opening code
    // reaches it.
    owner->routines.push_back(record);
    Resume(record);
    return record;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineRecord>& record) {
    if (!record || record->done || record->stopped) return;
    record->stopped = true;
    // A coroutine must not be destroyed while it executes. One that stops itself is only flagged
    // here, and Resume destroys it once it suspends.
    if (!record->running && record->handle) {
        record->handle.destroy();
        record->handle = nullptr;
    }
}

void RoutineScheduler::StopAllOf(Component* owner) {
    // Destroying a frame runs the destructors of its locals, which may start or stop routines, so
    // the loop walks a copy.
    auto list = owner->routines;
    for (auto& r : list) Stop(r);
    owner->routines.clear();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineRecord>& record) {
    if (!record || record->done || record->stopped || !record->handle || record->running) return;
    if (!IsAlive(*record)) {
        Stop(record);
        return;
    }
    record->waiting = false;
    // Resumes nest, for example when a parent starts a child, so the outer routine is put back as
    // current afterwards.
    std::shared_ptr<RoutineRecord> previous = current;
    current = record;
    record->running = true;
    record->handle.resume();
    record->running = false;
    current = previous;

    if (record->handle.done()) {
        record->done = true;
        // The frame goes before the waiters run, so the child's locals are already destroyed when
        // a parent continues.
        record->handle.destroy();
        record->handle = nullptr;
        auto waiting = std::move(record->waiters);
        record->waiters.clear();
        for (auto& w : waiting) {
            if (auto parent = w.lock()) Resume(parent);
        }
    } else if (record->stopped) {
        record->handle.destroy();
        record->handle = nullptr;
    }
}

void RoutineScheduler::Suspend(const Wait::Awaiter& awaiter) {
    assert(current && "A wait was awaited outside a running routine: start it with StartRoutine.");
    World& world = World::Get();
    RoutineRecord& r = *current;
    r.kind = awaiter.kind;
    // Copied to the record, so the passes can test the wait without touching the coroutine's
    // frame.
    r.seconds = awaiter.seconds;
    r.condition = awaiter.condition;
    r.waitStart = world.GetClock().time;
    r.waitFrame = world.GetClock().frame;
    r.waitStep = world.CurrentStep();
    r.waiting = true;
    switch (awaiter.kind) {
        case Wait::Kind::Seconds:
        case Wait::Kind::NextFrame:
        case Wait::Kind::Condition:
            frameWaiters.push_back(current);
            break;
        case Wait::Kind::EndOfFrame:
            endOfFrameWaiters.push_back(current);
            break;
        case Wait::Kind::FixedStep:
            fixedWaiters.push_back(current);
            break;
    }
}

void RoutineScheduler::ResumeFrameWaiters() {
    const Clock& clock = World::Get().GetClock();
    // Waits begun during this pass land in the fresh list and are first looked at in the next
    // pass.
    auto list = std::move(frameWaiters);
    frameWaiters.clear();
    for (auto& r : list) {
        if (r->done || r->stopped || !r->handle) continue;
        if (!IsAlive(*r)) {
            Stop(r);
            continue;
        }
        bool ready = false;
        switch (r->kind) {
            case Wait::Kind::Seconds:
                // A wait of 0.5 begun at time 2.0 ends in the first later frame whose time is at
                // least 2.5. A wait of 0 still takes one frame.
                ready = clock.frame > r->waitFrame &&
                        clock.time - r->waitStart >= static_cast<double>(r->seconds);
                break;
            case Wait::Kind::NextFrame:
                ready = clock.frame > r->waitFrame;
                break;
            case Wait::Kind::Condition:
                // A condition awaited in a step before Routines may be tested in the same frame;
                // otherwise its first test is in a later frame. An empty condition counts as met.
                if (clock.frame > r->waitFrame || r->waitStep < FrameStep::Routines) {
                    ready = !r->condition || r->condition();
                }
                break;
            default:
                break;
        }
        if (ready) {
            Resume(r);
        } else {
            frameWaiters.push_back(r);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Taken out first, so a routine that waits for the end of frame in a loop runs once per call
    // instead of endlessly.
    auto list = std::move(endOfFrameWaiters);
    endOfFrameWaiters.clear();
    for (auto& r : list) Resume(r);
}

void RoutineScheduler::ResumeFixedStep() {
    auto list = std::move(fixedWaiters);
    fixedWaiters.clear();
    for (auto& r : list) Resume(r);
}

}  // namespace Engine
