/*
 * Runs delayed, per-frame and tween-bound callbacks as coroutines on one published component. Each
 * starter builds its coroutine with the matching "...Routine" function, moves the callback into it
 * and passes it to StartOnHolder. The coroutines share no state: each keeps its parameters and
 * locals in its own frame.
 */
#include "GameAssets/Scripts/RoutinesHolder.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Morvent::RoutinesHolder)

namespace Morvent {

// The routine is already built, but not started, when it arrives here. Without a holder it is
// dropped unstarted, so its callback never runs; `operation` only names the caller in the log.
Engine::RoutineHandle RoutinesHolder::StartOnHolder(Engine::Routine routine, const char* operation) {
    RoutinesHolder* holder = Instance();
    if (holder == nullptr) {
        Engine::Log::Error(std::string("RoutinesHolder::") + operation +
                           ": no RoutinesHolder is published; the boot scene must hold one.");
        return {};
    }
    return Engine::StartRoutine(holder, std::move(routine));
}

// Coroutine parameters are copied into the routine's frame, so the callbacks live as long as it does.

Engine::Routine RoutinesHolder::InvokeAfterDelayRoutine(float delay, std::function<void()> callback) {
    co_await Engine::Wait::Seconds(delay);
    if (callback) callback();
}

Engine::RoutineHandle RoutinesHolder::InvokeAfterDelay(float delay, std::function<void()> callback) {
    return StartOnHolder(InvokeAfterDelayRoutine(delay, std::move(callback)), "InvokeAfterDelay");
}

Engine::Routine RoutinesHolder::InvokeAfterEndOfFrameRoutine(std::function<void()> callback) {
    co_await Engine::Wait::EndOfFrame();
    if (callback) callback();
}

Engine::RoutineHandle RoutinesHolder::InvokeAfterEndOfFrame(std::function<void()> callback) {
    return StartOnHolder(InvokeAfterEndOfFrameRoutine(std::move(callback)), "InvokeAfterEndOfFrame");
}

Engine::Routine RoutinesHolder::InvokeOnNextFrameRoutine(std::function<void()> callback) {
    co_await Engine::Wait::NextFrame();
    if (callback) callback();
}

Engine::RoutineHandle RoutinesHolder::InvokeOnNextFrame(std::function<void()> callback) {
    return StartOnHolder(InvokeOnNextFrameRoutine(std::move(callback)), "InvokeOnNextFrame");
}

Engine::Routine RoutinesHolder::AnimateValueRoutine(float from, float to, float duration,
                                                    std::function<void(float)> callback) {
    float elapsed = 0.0f;
    // With duration 0.25 and frames of 0.1 s, elapsed 0, 0.1 and 0.2 give fractions 0, 0.4 and
    // 0.8; at 0.3 the loop ends.
    while (elapsed <= duration) {
        // With a duration of 0 the only step inside the loop is elapsed = 0, which passes `from`.
        const float fraction = duration > 0.0f ? Engine::Mathf::Clamp01(elapsed / duration) : 0.0f;
        if (callback) callback(from + fraction * (to - from));
        co_await Engine::Wait::NextFrame();
        // Read after the wait, so elapsed grows by the frame just begun and not by the one in
        // which the step above ran.
        elapsed += Engine::Time::Delta();
    }
    // Elapsed usually jumps past duration, so the loop alone could stop short of the end value. If
    // it lands exactly on duration, the loop has already passed fraction 1 and the end value is
    // delivered again here, one frame later.
    if (callback) callback(to);
}

Engine::RoutineHandle RoutinesHolder::AnimateValue(float from, float to, float duration,
                                                   std::function<void(float)> callback) {
    return StartOnHolder(AnimateValueRoutine(from, to, duration, std::move(callback)), "AnimateValue");
}

Engine::Routine RoutinesHolder::WaitForTweenRoutine(Engine::Tween tween, std::function<void()> onFinish) {
    // Shared by the tween's callback and the wait's test. Either may outlive the other, for
    // example when the routine is stopped before the tween completes, so neither may hold a plain
    // reference to a local.
    auto finished = std::make_shared<bool>(false);
    if (tween.IsComplete()) {
        *finished = true;
    } else {
        tween.OnComplete([finished] { *finished = true; });
    }
    // A named awaiter: GCC 12 mishandles a capturing lambda inside a temporary of a co_await expression
    // (it destroys the captured shared pointer once too often).
    Engine::Wait::Awaiter untilFinished = Engine::Wait::Until([finished] { return *finished; });
    co_await untilFinished;
    if (onFinish) onFinish();
}

Engine::RoutineHandle RoutinesHolder::WaitForTween(Engine::Tween tween, std::function<void()> onFinish) {
    return StartOnHolder(WaitForTweenRoutine(std::move(tween), std::move(onFinish)), "WaitForTween");
}

}  // namespace Morvent
