#pragma once
// Frame routines: C++20 coroutines run on the main thread by the world, started on a component.
//
//   Engine::Routine Blink() { while (true) { Toggle(); co_await Engine::Wait::Seconds(0.5f); } }
//   blinkRoutine = Engine::StartRoutine(this, Blink());
//
// Timing (see the frame table and FrameStep in World.h):
// - Wait::Seconds(n): resumes at FrameStep::Routines of the first frame in which the game time elapsed
//   since the wait began is >= n; never in the frame it began, also for n <= 0.
// - Wait::NextFrame(): FrameStep::Routines of the next frame.
// - Wait::EndOfFrame(): FrameStep::EndOfFrame, in the same frame when the wait began before that step.
// - Wait::FixedStep(): after the contact calls of the next physics step (in the same frame when begun
//   before FrameStep::Physics).
// - Wait::Until(condition): tested once per frame at FrameStep::Routines; a wait begun before that step is
//   first tested in that frame, one begun later in the next.
// - co_await handle / co_await OtherRoutine(): resumes in the same pass when the other routine ends; a child
//   that is stopped never ends, so its parent stays suspended until stopped itself.
// - co_await signal (WaitSignal): resumes at once when the signal fires.
// A routine dies when its component is destroyed or its object deactivated (not when the component is only
// disabled). An error escaping a routine is logged and ends that routine only.

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;
struct RoutineRecord;

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

    // Awaiting a routine starts it as a child on the awaiting routine's component and waits for its end.
    struct ChildAwaiter {
        Routine& child;
        std::shared_ptr<RoutineRecord> started;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> awaiting);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{*this, nullptr}; }

private:
    Handle handle;
};

// A started routine. Empty when the start was refused. Stopping a finished routine is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRecord> record) : record(std::move(record)) {}

    // True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    void Stop();
    bool IsEmpty() const { return record.expired(); }

    bool await_ready() const noexcept;
    bool await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineRecord> record;
};

// A one-shot signal routines can wait for (asynchronous operations, tweens). Firing resumes every waiting
// routine at once, in the order they began waiting; waiting on a fired signal does not suspend.
class WaitSignal {
public:
    void Fire();
    bool Fired() const { return fired; }

    struct Awaiter {
        WaitSignal& signal;
        bool await_ready() const noexcept { return signal.fired; }
        bool await_suspend(std::coroutine_handle<> awaiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() { return Awaiter{*this}; }

private:
    bool fired = false;
    std::vector<std::weak_ptr<RoutineRecord>> waiters;
};

// Starts `routine` on `owner` and runs its first step inside this call. Refused (logged, empty handle, the
// routine never runs) when the owner is null, marked for destruction, or its object is not active.
RoutineHandle StartRoutine(Component* owner, Routine routine);
// Stops the routine held by `handle` (if any) and clears the handle.
void StopRoutine(RoutineHandle& handle);

namespace Wait {

enum class Kind { Seconds, NextFrame, EndOfFrame, FixedStep, Condition };

struct Awaiter {
    Kind kind;
    float seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}
};

inline Awaiter Seconds(float seconds) {
    return Awaiter{Kind::Seconds, seconds, {}};
}
inline Awaiter NextFrame() {
    return Awaiter{Kind::NextFrame, 0, {}};
}
inline Awaiter EndOfFrame() {
    return Awaiter{Kind::EndOfFrame, 0, {}};
}
inline Awaiter FixedStep() {
    return Awaiter{Kind::FixedStep, 0, {}};
}
inline Awaiter Until(std::function<bool()> condition) {
    return Awaiter{Kind::Condition, 0, std::move(condition)};
}
inline Awaiter While(std::function<bool()> condition) {
    return Until([c = std::move(condition)] { return !c(); });
}

}  // namespace Wait

}  // namespace Engine
