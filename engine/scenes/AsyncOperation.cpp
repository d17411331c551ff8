/*
 * Copies of a handle share one heap-allocated State, which holds the result flags, the handler
 * list and the signal that routines wait on. MakePending creates that state, SetProgress and
 * Complete change it, and the queries treat a handle without state as finished. Completion is
 * one-way: once done is set, later progress or completion calls change nothing.
 */
#include "engine/scenes/AsyncOperation.h"

#include <algorithm>

namespace Engine {

struct AsyncOperation::State {
    bool done = false;
    bool success = false;
    float progress = 0;
    Event<const AsyncOperation&> completed;
    WaitSignal signal;
};

AsyncOperation AsyncOperation::MakePending() {
    AsyncOperation op;
    op.state = std::make_shared<State>();
    return op;
}

bool AsyncOperation::IsDone() const {
    return !state || state->done;
}

bool AsyncOperation::Succeeded() const {
    return state && state->done && state->success;
}

float AsyncOperation::Progress() const {
    return !state || state->done ? 1.0f : state->progress;
}

Event<const AsyncOperation&>& AsyncOperation::Completed() {
    // An empty handle never completes later: its handlers go to a list nobody raises.
    static Event<const AsyncOperation&> never;
    return state ? state->completed : never;
}

void AsyncOperation::OnCompleted(std::function<void(const AsyncOperation&)> handler,
                                 const EngineObject* owner) {
    if (!handler) return;
    // A handler added after completion would miss the single Invoke. Past this branch state is
    // non-null, because IsDone is true for an empty handle.
    if (IsDone()) {
        if (!owner || !owner->IsMarked()) handler(*this);
        return;
    }
    state->completed.Add(std::move(handler), owner);
}

void AsyncOperation::SetProgress(float value) {
    if (state && !state->done) state->progress = std::clamp(value, 0.0f, 1.0f);
}

void AsyncOperation::Complete(bool success) {
    if (!state || state->done) return;
    std::shared_ptr<State> keep = state;  // handlers may drop the last other handle
    // Set before the handlers run, so a handler that queries the operation sees the final result
    // and a nested Complete returns early.
    keep->done = true;
    keep->success = success;
    keep->progress = 1;
    keep->completed.Invoke(*this);
    keep->signal.Fire();
}

AsyncOperation::Awaiter AsyncOperation::operator co_await() const {
    if (!state) return Awaiter{};
    return Awaiter{state, &state->signal};
}

}  // namespace Engine
