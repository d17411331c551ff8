#pragma once
// An operation that completes later (a scene load or unload, an asset release). The handle is cheap to
// copy; every copy sees the same operation. Completion happens once, at step 11 of a frame: the
// operation reads done, its Completed handlers run in subscription order, then the routines awaiting it
// resume, all at once inside that step.
//
//     AsyncOperation load = SceneManager::LoadAdditiveAsync("Scenes/Map1");
//     co_await load;                      // inside a routine
//     if (!load.Succeeded()) ...

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class AsyncOperation {
public:
    // An empty handle reads as done and failed; awaiting it does not suspend.
    AsyncOperation() = default;
    // A pending operation, for the module that runs it.
    static AsyncOperation MakePending();

    bool IsDone() const;
    // True once done when the operation did what it was asked (false for a path that names no scene).
    bool Succeeded() const;
    // 0 while queued, rising while it runs, 1 once done.
    float Progress() const;

    // Raised once at completion; a handler whose owner has been destroyed does not run.
    Event<const AsyncOperation&>& Completed();
    // Adds a completion handler, or runs it at once when the operation is already done.
    void OnCompleted(std::function<void(const AsyncOperation&)> handler, const EngineObject* owner = nullptr);

    // For the module that runs the operation.
    void SetProgress(float value);
    // Marks it done, runs the Completed handlers, then resumes awaiting routines. A second call does nothing.
    void Complete(bool success);

    bool operator==(const AsyncOperation& other) const { return state == other.state; }

    struct Awaiter {
        std::shared_ptr<void> keep;  // keeps the operation alive while a routine waits
        WaitSignal* signal = nullptr;
        bool await_ready() const noexcept { return !signal || signal->Fired(); }
        bool await_suspend(std::coroutine_handle<> awaiting) {
            return WaitSignal::Awaiter{*signal}.await_suspend(awaiting);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

}  // namespace Engine
