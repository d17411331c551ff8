// The Tween handle, the typed value tweens behind To/Value and the transform shortcuts.
// Sections: 1. interpolation per value type; 2. value tween records; 3. creation; 4. handle calls.

#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {
namespace {

// ---- 1. Interpolation ------------------------------------------------------------------------------
// Lerp at eased progress p (unclamped), the change from a to b, and a start moved by k changes
// (incremental loops).

template <class T>
struct TweenMath {
    // The general form serves float, the one type instantiated below without a specialisation. p
    // may leave 0..1 with the back eases, so nothing is clamped.
    static T Lerp(const T& a, const T& b, float p) { return a + (b - a) * p; }
    static T Change(const T& a, const T& b) { return b - a; }
    static T Offset(const T& start, const T& change, double k) {
        return start + change * static_cast<float>(k);
    }
};

template <>
struct TweenMath<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float p) { return Vector2::LerpUnclamped(a, b, p); }
    static Vector2 Change(Vector2 a, Vector2 b) { return b - a; }
    static Vector2 Offset(Vector2 start, Vector2 change, double k) {
        return start + change * static_cast<float>(k);
    }
};

template <>
struct TweenMath<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float p) { return Vector3::LerpUnclamped(a, b, p); }
    static Vector3 Change(Vector3 a, Vector3 b) { return b - a; }
    static Vector3 Offset(Vector3 start, Vector3 change, double k) {
        return start + change * static_cast<float>(k);
    }
};

template <>
struct TweenMath<Color> {
    static Color Lerp(Color a, Color b, float p) { return Color::LerpUnclamped(a, b, p); }
    static Color Change(Color a, Color b) { return b - a; }
    static Color Offset(Color start, Color change, double k) {
        return start + change * static_cast<float>(k);
    }
};

template <>
struct TweenMath<int> {
    static int Lerp(int a, int b, float p) {
        // Doubles hold every int exactly and keep b - a from overflowing in the subtraction.
        const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * p;
        // Rounds to the nearest integer rather than cutting off: from 0 to 10 at p = 0.38 gives
        // 3.8, written as 4.
        return Mathf::RoundToInt(static_cast<float>(v));
    }
    static int Change(int a, int b) { return b - a; }
    static int Offset(int start, int change, double k) {
        // Callers pass whole numbers for k, so the cast drops no fraction: start 5, change 3, k =
        // 2 gives 11.
        return static_cast<int>(static_cast<double>(start) + static_cast<double>(change) * k);
    }
};

template <>
struct TweenMath<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float p) {
        return Quaternion::SlerpUnclamped(a, b, p);
    }
    // The rotation that turns a into b (applied on the left).
    static Quaternion Change(Quaternion a, Quaternion b) { return b * Quaternion::Inverse(a); }
    // Scales the turn by multiplying its angle about a fixed axis. A change of 90 degrees with k =
    // 5 gives 450, which fmod reduces to 90 before it is applied on the left, matching Change.
    static Quaternion Offset(Quaternion start, Quaternion change, double k) {
        float degrees = 0;
        Vector3 axis;
        change.ToAngleAxis(degrees, axis);
        // The product is taken in double and reduced before narrowing, so a high loop count does
        // not cost the angle its precision as a float.
        const auto turned = static_cast<float>(std::fmod(static_cast<double>(degrees) * k, 360.0));
        return Quaternion::AngleAxis(turned, axis) * start;
    }
};

// ---- 2. Value tween records ------------------------------------------------------------------------

template <class T>
class ValueTween : public TweenCore {
public:
    // Either function may be empty: without a getter `start` keeps its default value, and without
    // a setter nothing is written.
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end{};

protected:
    // Fixes the two ends of the tween. For a relative tween `end` arrives as a change and leaves
    // as an absolute value: start 2 and end 3 become 2 and 5. Since `end` is overwritten, running
    // this again would add the start a second time.
    void Capture() override {
        if (getter) start = getter();
        if (relative) end = TweenMath<T>::Offset(start, end, 1.0);
    }
    // The hook for tweens whose path is not a straight blend; loop handling in ApplyAt stays
    // shared.
    virtual T Compute(const T& from, const T& to, float p) const { return TweenMath<T>::Lerp(from, to, p); }

    // Writes the value inside a loop. Incremental loops shift both ends by whole changes: from 0
    // to 10, loop index 2 runs from 20 to 30. Both ends are worked out from `start` each time, so
    // rounding does not build up from loop to loop.
    void ApplyAt(long long loopIndex, float seconds) override {
        T from = start;
        T to = end;
        if (loopType == LoopType::Incremental) {
            const T change = TweenMath<T>::Change(start, end);
            from = TweenMath<T>::Offset(start, change, static_cast<double>(loopIndex));
            to = TweenMath<T>::Offset(start, change, static_cast<double>(loopIndex) + 1.0);
        }
        Write(Compute(from, to, Progress(loopIndex, seconds)));
    }
    // Writes the resting value of a finished loop without going through the ease or Compute, so it
    // lands on the end itself. The index counts from 0.
    void ApplyLoopEnd(long long loopIndex) override {
        if (loopType == LoopType::Incremental) {
            const T change = TweenMath<T>::Change(start, end);
            Write(TweenMath<T>::Offset(start, change, static_cast<double>(loopIndex) + 1.0));
        } else if (loopType == LoopType::Yoyo && (loopIndex & 1) != 0) {
            Write(start);
        } else {
            Write(end);
        }
    }
    void ApplyStart() override { Write(start); }

private:
    void Write(const T& value) {
        if (setter) setter(value);
    }
};

// Local Euler angles in degrees. Absolute ends are moved per axis to the short way round at the start.
class LocalRotateTween final : public ValueTween<Vector3> {
protected:
    void Capture() override {
        ValueTween<Vector3>::Capture();
        // A relative end keeps its full size, so a relative turn of 720 degrees really makes two
        // turns instead of being shortened to none.
        if (relative) return;
        // From 350 to 10 the shortest difference is +20, so the end becomes 370 and the blend
        // climbs through 360 instead of sweeping back 340 degrees. This needs `start`, hence the
        // base Capture first.
        end =
            Vector3(start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
                    start.z + Mathf::DeltaAngle(start.z, end.z));
    }
};

// Moves in a straight line and adds a row of equal arcs on the local y axis.
class LocalJumpTween final : public ValueTween<Vector3> {
public:
    float height = 0;
    // Must be at least 1; LocalJump raises smaller counts before storing them.
    int jumps = 1;

protected:
    Vector3 Compute(const Vector3& from, const Vector3& to, float p) const override {
        // With 2 jumps, p = 0.25 gives along = 0.5, the middle of the first arc. At p = 1 it is a
        // whole number, so s is 0 and the position is exactly `to`.
        const float along = p * static_cast<float>(jumps);
        // Subtracting the floor keeps s from going negative when an ease takes p below 0, so the
        // arcs still rise in the direction of `height`.
        const float s = along - std::floor(along);  // fraction of the current jump
        Vector3 position = Vector3::LerpUnclamped(from, to, p);
        // 4s(1 - s) is 0 at both ends of a jump and 1 in the middle, so `height` is the peak above
        // the straight line: s = 0.25 gives three quarters of it.
        position.y += height * 4.0f * s * (1.0f - s);
        return position;
    }
};

// Hands the core to the world's tween system and returns it, so the system and the handle refer to
// the same tween. Callers fill in the fields first.
template <class Core>
std::shared_ptr<Core> Register(std::shared_ptr<Core> core) {
    World::Get().GetSystem<TweenSystem>().Add(core);
    return core;
}

// Shared last step of the transform shortcuts. Their getter and setter hold the raw pointer, so
// the core is also given the transform's Life() as its guard. The transform must not be null;
// CheckTransform comes before this.
template <class Core>
Tween MakeTransformTween(Transform* transform, float duration, std::shared_ptr<Core> core) {
    core->duration = duration;
    core->SetTarget(transform);
    core->guardLife = transform->Life();
    return Tween(Register(std::move(core)));
}

// On null the shortcut returns an empty handle, on which the setters below do nothing, so a
// chained call needs no check of its own.
bool CheckTransform(const Transform* transform, const char* what) {
    if (transform) return true;
    Log::Error(std::string(what) + " tween needs a transform: the one passed was null.");
    return false;
}

}  // namespace

// ---- 3. Creation -----------------------------------------------------------------------------------

template <TweenValue T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    // T is deduced from `end` alone: type_identity_t keeps the two functions out of deduction,
    // which lets callers pass plain lambdas.
    auto core = std::make_shared<ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = end;
    core->duration = duration;
    return Tween(Register(std::move(core)));
}

// The template body lives in this source file, so other files can link only against the types
// listed here. A new value type needs a line here, and a TweenMath specialisation if the general
// arithmetic does not suit it.
template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);
template Tween Tween::To<Quaternion>(std::function<Quaternion()>, std::function<void(Quaternion)>, Quaternion,
                                     float);

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onStep) {
    // The start is captured by value and handed back by the getter, so Capture treats it like any
    // value read from an object.
    return To<float>([from] { return from; }, std::move(onStep), to, duration);
}

Tween Tween::Value(int from, int to, float duration, std::function<void(int)> onStep) {
    return To<int>([from] { return from; }, std::move(onStep), to, duration);
}

Tween Tween::Move(Transform* transform, Vector3 end, float duration) {
    if (!CheckTransform(transform, "A move")) return {};
    auto core = std::make_shared<ValueTween<Vector3>>();
    core->getter = [transform] { return transform->Position(); };
    core->setter = [transform](Vector3 v) { transform->SetPosition(v); };
    core->end = end;
    return MakeTransformTween(transform, duration, std::move(core));
}

Tween Tween::LocalMove(Transform* transform, Vector3 end, float duration) {
    if (!CheckTransform(transform, "A local move")) return {};
    auto core = std::make_shared<ValueTween<Vector3>>();
    core->getter = [transform] { return transform->LocalPosition(); };
    core->setter = [transform](Vector3 v) { transform->SetLocalPosition(v); };
    core->end = end;
    return MakeTransformTween(transform, duration, std::move(core));
}

Tween Tween::Scale(Transform* transform, float end, float duration) {
    return Scale(transform, Vector3(end, end, end), duration);
}

Tween Tween::Scale(Transform* transform, Vector3 end, float duration) {
    if (!CheckTransform(transform, "A scale")) return {};
    auto core = std::make_shared<ValueTween<Vector3>>();
    core->getter = [transform] { return transform->LocalScale(); };
    core->setter = [transform](Vector3 v) { transform->SetLocalScale(v); };
    core->end = end;
    return MakeTransformTween(transform, duration, std::move(core));
}

Tween Tween::LocalRotate(Transform* transform, Vector3 endDegrees, float duration) {
    if (!CheckTransform(transform, "A rotation")) return {};
    auto core = std::make_shared<LocalRotateTween>();
    core->getter = [transform] { return transform->LocalEulerAngles(); };
    // Receives angles outside 0..360 when the short way round crosses zero, such as 370.
    core->setter = [transform](Vector3 v) { transform->SetLocalEulerAngles(v); };
    core->end = endDegrees;
    return MakeTransformTween(transform, duration, std::move(core));
}

Tween Tween::LocalJump(Transform* transform, Vector3 end, float height, int jumps, float duration) {
    if (!CheckTransform(transform, "A jump")) return {};
    auto core = std::make_shared<LocalJumpTween>();
    core->getter = [transform] { return transform->LocalPosition(); };
    core->setter = [transform](Vector3 v) { transform->SetLocalPosition(v); };
    core->end = end;
    core->height = height;
    // A count of 0 or less becomes 1, so there is always one arc.
    core->jumps = std::max(jumps, 1);
    return MakeTransformTween(transform, duration, std::move(core));
}

Tween Tween::Sequence() {
    auto core = std::make_shared<SequenceCore>();
    // Set explicitly, so a sequence starts linear whatever ease a core has by default.
    core->ease = Ease::Linear;
    return Tween(Register(std::move(core)));
}

// Uses the lookups that can return null, so with no world or no tween system the answer is simply
// 0 tweens killed.
int Tween::KillTweensOf(const EngineObject* target, bool complete) {
    World* world = World::Current();
    if (!world) return 0;
    TweenSystem* system = world->FindSystem<TweenSystem>();
    return system ? system->KillTweensOf(target, complete) : 0;
}

// ---- 4. Handle calls -------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease value) {
    if (core) core->ease = value;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay counts as none.
    if (core) core->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (!core) return *this;
    // The cast finds out whether the handle holds a sequence; only then is the type replaced, and
    // the count is still applied.
    if (dynamic_cast<SequenceCore*>(core.get()) && type != LoopType::Restart) {
        Log::Warning("A sequence loops by restarting only; its loop type is ignored.");
        type = LoopType::Restart;
    }
    // Every negative count is stored as -1, and 0 is raised to 1: -5 becomes -1, 0 becomes 1, 3
    // stays 3.
    core->loops = count < 0 ? -1 : std::max(count, 1);
    core->loopType = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (core) core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Ignored once the tween has started, because Capture uses the flag to turn `end` into an
    // absolute value.
    if (core && !core->started) core->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const EngineObject* target) {
    if (core) core->SetTarget(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Setting a callback replaces the earlier one. On an ended tween it is dropped and not called.
    if (core && !core->IsEnded()) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core && !core->IsEnded()) core->onUpdate = std::move(callback);
    return *this;
}

namespace {
// Returns null for an empty handle without logging, and for an ordinary tween with an error; the
// callers then do nothing and still return the handle for chaining.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    auto* sequence = dynamic_cast<SequenceCore*>(core.get());
    if (core && !sequence)
        Log::Error("Append, Join and the like work on a handle made by Tween::Sequence().");
    return sequence;
}
}  // namespace

Tween& Tween::Append(const Tween& tween) {
    // Append and Join differ only in the flag passed to Add.
    if (SequenceCore* s = AsSequence(core)) s->Add(tween.core, false);
    return *this;
}

Tween& Tween::Join(const Tween& tween) {
    if (SequenceCore* s = AsSequence(core)) s->Add(tween.core, true);
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (SequenceCore* s = AsSequence(core)) s->AddInterval(seconds);
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* s = AsSequence(core)) s->AddCallback(std::move(callback));
    return *this;
}

// An empty handle is neither active, complete nor killed, so all three queries give false for it.
bool Tween::IsActive() const {
    return core && !core->IsEnded();
}

bool Tween::IsComplete() const {
    return core && core->state == TweenState::Complete;
}

bool Tween::IsKilled() const {
    return core && core->state == TweenState::Killed;
}

float Tween::Duration() const {
    return core ? core->duration : 0.0f;
}

void Tween::Kill(bool complete) {
    if (core) core->Kill(complete);
}

// A tween whose completion has already fired does not suspend the routine. An empty handle gives
// false here, which leads on to await_suspend.
bool Tween::CompletionAwaiter::await_ready() const noexcept {
    return core && core->completion.Fired();
}

bool Tween::CompletionAwaiter::await_suspend(std::coroutine_handle<> awaiting) {
    // An empty handle never completes: the routine stays suspended, like one waiting for a killed tween.
    if (!core) return true;
    // Passes on the signal's own answer, so the signal decides whether the routine stays suspended
    // or resumes at once.
    return WaitSignal::Awaiter{core->completion}.await_suspend(awaiting);
}

}  // namespace Engine
