#pragma once
// Tweens: a value driven from its current value to an end value over a duration, by an ease, advanced by
// the world at frame step 7 (before animation). A Tween is a handle to a shared record: copies refer to
// the same tween, and a handle stays valid after the end, reading completed or killed.
//
//   Tween::LocalMove(panel, {0, 120, 0}, 0.25f).SetEase(Ease::OutBack).OnComplete([this] { Shown(); });
//   co_await Tween::Scale(icon, 1.2f, 0.1f).SetLoops(2, LoopType::Yoyo).WaitForCompletion();
//
// Timing and values:
// - Created tweens first advance at step 7 of the frame they were made in; one made during step 7 (in a
//   completion callback, say) first advances in the next frame.
// - After its delay the tween starts: the start value is read from the getter then, not at creation; the
//   part of that frame's time left after the delay already moves it.
// - Game time by default; SetUnscaled() uses unscaled time (unaffected by the time scale).
// - At the natural end the end value is written exactly (the last loop's end), then the completion
//   callback runs, then routines waiting on WaitForCompletion resume, all inside step 7.
// - A tween keeps running while its target is inactive. Once the target is marked for destruction the
//   tween is killed silently at its next advance: no more writes, no completion, waiters never resume.
// - Two tweens on one property both run; the one advanced later in the frame wins. Nothing is killed
//   automatically.
// - Default ease: OutQuad. Default loops: one play.
// Valid only while a world runs (creation registers with the world's TweenSystem).

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace Engine {

class EngineObject;
class Transform;
class TweenCore;

// How a looping tween goes on after each loop.
enum class LoopType {
    Restart,      // jumps back to the start value
    Yoyo,         // plays the loop backwards in time, then forwards again
    Incremental,  // each loop adds the change of the first loop again (steady spins, climbing counters)
};

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

class Tween {
public:
    Tween() = default;  // empty: every call is a no-op, IsActive() and IsComplete() read false

    // ---- Creation --------------------------------------------------------------------------------
    // Drives a value through a getter and a setter. Floats, vectors and colours interpolate linearly
    // (unclamped, so back eases overshoot); integers round the interpolated value to the nearest integer
    // (half to even) and end exactly on `end`; quaternions slerp. Duration in seconds (<= 0: the end
    // value at the first advance).
    template <TweenValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    // From `from` to `to`, calling `onStep` with each new value (counters, custom properties).
    static Tween Value(float from, float to, float duration, std::function<void(float)> onStep);
    static Tween Value(int from, int to, float duration, std::function<void(int)> onStep);

    // Transform shortcuts; each targets the transform, so destroying its object kills the tween. A null
    // transform logs an error and returns an empty handle. SetRelative() makes `end` an offset from the
    // start value.
    static Tween Move(Transform* transform, Vector3 end, float duration);       // world position
    static Tween LocalMove(Transform* transform, Vector3 end, float duration);  // local position
    static Tween Scale(Transform* transform, float end, float duration);        // uniform local scale
    static Tween Scale(Transform* transform, Vector3 end, float duration);      // local scale per axis
    // Local rotation by Euler angles in degrees. Absolute: each axis turns the short way to `end`.
    // Relative: turns by exactly `end` (360 about y is one full turn; with incremental loops, a spin).
    static Tween LocalRotate(Transform* transform, Vector3 endDegrees, float duration);
    // Local position moves on a straight line to `end` while rising and falling `jumps` times: the
    // offset along local up is height * 4s(1 - s), s the fraction of the current jump.
    static Tween LocalJump(Transform* transform, Vector3 end, float height, int jumps, float duration);

    // An empty sequence; fill it with Append, Join, AppendInterval and AppendCallback in the frame it
    // was made (before it first advances).
    static Tween Sequence();

    // Kills (or completes, see Kill) every top-level tween whose target is `target`. Returns the count.
    static int KillTweensOf(const EngineObject* target, bool complete = false);

    // ---- Settings (chainable; set them before the first advance) ---------------------------------
    Tween& SetEase(Ease ease);
    // Seconds before the tween starts (start value read then).
    Tween& SetDelay(float seconds);
    // count: 1 plays once, -1 loops until killed. The completion comes after the last loop.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is an offset from the start value (value and transform tweens).
    Tween& SetRelative(bool relative = true);
    // The tween dies silently when `target` is marked for destruction. Transform shortcuts set it.
    Tween& SetTarget(const EngineObject* target);
    // Sets or replaces the single completion callback (runs once, at the natural end or Kill(true)).
    Tween& OnComplete(std::function<void()> callback);
    // Called after every advance that wrote a value.
    Tween& OnUpdate(std::function<void()> callback);

    // ---- Sequences (only on a handle from Sequence(), before it first advances) ------------------
    // A sequence owns what it holds: a tween put into it no longer runs on its own. Delays and loops of
    // a held tween count inside the sequence (a held tween with endless loops plays once). A sequence
    // plays its timeline linearly (its ease is ignored) and loops by restarting only.
    Tween& Append(const Tween& tween);     // after everything appended so far
    Tween& Join(const Tween& tween);       // at the start of the last appended tween
    Tween& AppendInterval(float seconds);  // waits before whatever is appended next
    Tween& AppendCallback(std::function<void()> callback);

    // ---- State -----------------------------------------------------------------------------------
    // Not yet ended: waiting for its first advance, in its delay, or running.
    bool IsActive() const;
    // Ended naturally or by Kill(true).
    bool IsComplete() const;
    bool IsKilled() const;
    bool IsEmpty() const { return core == nullptr; }
    // Length of one loop in seconds (a sequence: of its whole contents).
    float Duration() const;
    // Stops the tween. With `complete` the end values are written and the completion runs at once (a
    // sequence also runs its callbacks not yet reached; an endless loop ends its current loop) — unless
    // the target is marked, which kills silently. Without `complete` it never completes. Harmless on an
    // ended tween.
    void Kill(bool complete = false);

    // co_await tween.WaitForCompletion(): resumes when the tween completes (at once if it already has).
    // A killed tween never completes, so the routine stays suspended until it is stopped itself.
    struct CompletionAwaiter {
        std::shared_ptr<TweenCore> core;
        bool await_ready() const noexcept;
        bool await_suspend(std::coroutine_handle<> awaiting);
        void await_resume() const noexcept {}
    };
    CompletionAwaiter WaitForCompletion() const { return CompletionAwaiter{core}; }

    friend bool operator==(const Tween& a, const Tween& b) { return a.core == b.core; }

    explicit Tween(std::shared_ptr<TweenCore> core) : core(std::move(core)) {}
    const std::shared_ptr<TweenCore>& Core() const { return core; }

private:
    std::shared_ptr<TweenCore> core;
};

}  // namespace Engine
