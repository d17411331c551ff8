#pragma once
// The boot scene's host of frame routines for code without a component of its own (static and plain
// services, callbacks of screens that may be destroyed). It lives for the whole process, so routines
// started on it survive every change of the content scene; it never stops them itself.
//
// Each routine comes in two forms: a starting operation that starts it on the published holder and
// returns its handle (empty, with a logged error, when no holder exists), and a building operation
// ("...Routine") that returns it unstarted, for callers that start it on the holder or on their own
// component. Starting runs the first step inside the call. Times are seconds of game time. An empty
// callback is skipped.
//
// Timing (frame steps as in engine/core/World.h):
// - InvokeAfterDelay(d): the callback runs at step 6 of the first frame in which d seconds have passed
//   since the start; never in the starting frame, also for d <= 0.
// - InvokeAfterEndOfFrame: step 10 of the starting frame (when started before step 10).
// - InvokeOnNextFrame: step 6 of the next frame.
// - AnimateValue(from, to, duration): `from` inside the starting call, then once per frame
//   from + clamp01(t / duration) * (to - from) while the elapsed time t <= duration, and finally exactly
//   `to`. Duration 0: `from` at the start and `to` in the next frame; negative: only `to`, at the start.
// - WaitForTween(tween, onFinish): a tween already complete is left untouched; otherwise its completion
//   callback is replaced by one that ends the wait. The wait is tested at step 6 of each frame, so
//   onFinish runs at the first step 6 after the completion (the next frame at the earliest). A tween
//   killed before it completes never ends the wait: onFinish never runs.

#include <functional>

#include "GameAssets/Scripts/Common/StaticComponent.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace Morvent {

class RoutinesHolder : public StaticComponent<RoutinesHolder> {
public:
    RoutinesHolder() { SkipFrameCalls(); }

    static Engine::RoutineHandle InvokeAfterDelay(float delay, std::function<void()> callback);
    static Engine::Routine InvokeAfterDelayRoutine(float delay, std::function<void()> callback);

    static Engine::RoutineHandle InvokeAfterEndOfFrame(std::function<void()> callback);
    static Engine::Routine InvokeAfterEndOfFrameRoutine(std::function<void()> callback);

    static Engine::RoutineHandle InvokeOnNextFrame(std::function<void()> callback);
    static Engine::Routine InvokeOnNextFrameRoutine(std::function<void()> callback);

    static Engine::RoutineHandle AnimateValue(float from, float to, float duration,
                                              std::function<void(float)> callback);
    static Engine::Routine AnimateValueRoutine(float from, float to, float duration,
                                               std::function<void(float)> callback);

    static Engine::RoutineHandle WaitForTween(Engine::Tween tween, std::function<void()> onFinish);
    static Engine::Routine WaitForTweenRoutine(Engine::Tween tween, std::function<void()> onFinish);

private:
    // Starts `routine` on the published holder; logs and returns an empty handle when there is none.
    static Engine::RoutineHandle StartOnHolder(Engine::Routine routine, const char* operation);
};

}  // namespace Morvent
