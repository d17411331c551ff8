#pragma once
// Internal to the tween module: the record a Tween handle shares, with its clock and loop logic, and the
// sequence record that owns nested tweens. Game code uses Tween.h.
//
// A record's clock counts seconds since it was first advanced, delay included. AdvanceTo(clock) is the
// one way time moves: the system passes its running clock, a sequence passes each child's clock derived
// from its own, so a child reaches exactly its end when the sequence passes it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine {

enum class TweenState : std::uint8_t { Waiting, Running, Complete, Killed };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Moves the clock to `clock` seconds (>= the current clock). Starts the tween after its delay,
    // crosses loop ends, and completes it at its total time. Kills it silently when its target is marked.
    void AdvanceTo(double clock);
    // Kill(complete) of the handle.
    void Kill(bool complete);
    // Back to clock 0 with the start values written (a sequence restarting its loop). A record that has
    // never started is left as it is.
    void Rewind();

    bool IsEnded() const { return state == TweenState::Complete || state == TweenState::Killed; }
    // The target, or the object a shortcut writes to, is marked for destruction or gone.
    bool TargetMarked() const;
    // Delay plus every loop, or -1 for endless loops.
    double TotalTime() const;
    void SetTarget(const EngineObject* object);

    // Settings.
    float duration = 0;  // one loop, seconds
    float delay = 0;     // seconds
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // Runtime.
    TweenState state = TweenState::Waiting;
    bool started = false;   // the start values have been captured
    bool owned = false;     // held by a sequence: the system no longer advances it
    bool advanced = false;  // has had an advance (sequences refuse new contents after it)
    double clock = 0;       // seconds since the first advance, delay included
    long long loop = 0;     // the loop being played
    const EngineObject* target = nullptr;
    std::shared_ptr<ObjectLife> targetLife;
    bool hasTarget = false;
    // The object a shortcut's setter writes to (its transform); the tween dies with it whatever the target.
    std::shared_ptr<ObjectLife> guardLife;
    WaitSignal completion;

protected:
    // Reads the start values (and turns relative ends into absolute ones).
    virtual void Capture() = 0;
    // Writes the value at `seconds` into loop `loopIndex` (0 <= seconds <= duration).
    virtual void ApplyAt(long long loopIndex, float seconds) = 0;
    // Writes the exact end of loop `loopIndex`.
    virtual void ApplyLoopEnd(long long loopIndex) = 0;
    // Called between loops, before the next loop's first write (sequences rewind their contents).
    virtual void BeginLoop(long long /*loopIndex*/) {}
    // Writes the values of clock 0 (Rewind).
    virtual void ApplyStart() = 0;

    // The eased progress at `seconds` into loop `loopIndex`, played backwards on odd yoyo loops.
    float Progress(long long loopIndex, float seconds) const;

private:
    void Finish();
    void Silence();
};

// A sequence: nested tweens placed on one timeline, and callbacks at points of it.
class SequenceCore final : public TweenCore {
public:
    struct Entry {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double at = 0;     // start on the sequence's timeline, seconds
        double total = 0;  // the tween's delay plus its loops, seconds
        bool fired = false;
    };

    bool Add(const std::shared_ptr<TweenCore>& tween, bool join);
    // Whether `tween` is held here, at any depth.
    bool Contains(const TweenCore* tween) const;
    void AddInterval(float seconds);
    void AddCallback(std::function<void()> callback);

protected:
    void Capture() override {}
    void ApplyAt(long long loopIndex, float seconds) override;
    void ApplyLoopEnd(long long loopIndex) override;
    void BeginLoop(long long loopIndex) override;
    void ApplyStart() override;

private:
    void Reach(double seconds);

    std::vector<Entry> entries;
    double cursor = 0;     // end of everything appended, seconds
    double lastStart = 0;  // start of the last appended tween (Join places there)
};

}  // namespace Engine
