/*
 * Runs the clock, loops and ending of one tween record, and of a sequence that is itself such a
 * record driving child records. AdvanceTo turns a clock into a loop and a time within it, then
 * hands the writing to virtual hooks; Finish and Silence are the two ways to end. For a sequence
 * those hooks lead to Reach, which calls AdvanceTo on the children with clocks derived from its
 * own. Hooks and callbacks can end the record midway, so its state is tested again after them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine {
namespace {
// A loop end crossed per advance beyond this many is skipped (tiny durations with endless loops): the
// value is the same, and the frame stays bounded.
constexpr long long kMaxLoopsPerAdvance = 64;
}  // namespace

// Keeps the shared life record beside the raw pointer, so TargetMarked can test the target without
// dereferencing a pointer to an object that may be gone.
void TweenCore::SetTarget(const EngineObject* object) {
    target = object;
    targetLife = object ? object->Life() : nullptr;
    hasTarget = object != nullptr;
}

bool TweenCore::TargetMarked() const {
    auto dead = [](const std::shared_ptr<ObjectLife>& life) { return !life->object || life->marked; };
    return (hasTarget && dead(targetLife)) || (guardLife && dead(guardLife));
}

double TweenCore::TotalTime() const {
    // Add sets endless loops to 1 before it asks for the total, so -1 never lands on a timeline.
    if (loops < 0) return -1;
    return static_cast<double>(delay) + static_cast<double>(std::max(duration, 0.0f)) * std::max(loops, 1);
}

float TweenCore::Progress(long long loopIndex, float seconds) const {
    float t = duration > 0 ? seconds / duration : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into an odd loop,
    // the ease is evaluated at 0.75.
    if (loopType == LoopType::Yoyo && (loopIndex & 1) != 0) t = 1.0f - t;
    return EaseValue(ease, t);
}

void TweenCore::AdvanceTo(double to) {
    if (IsEnded()) return;
    advanced = true;
    if (TargetMarked()) {
        Silence();
        return;
    }
    clock = std::max(clock, to);
    if (clock < static_cast<double>(delay)) return;
    if (!started) {
        started = true;
        state = TweenState::Running;
        Capture();
    }
    state = TweenState::Running;
    // With delay 0.25, duration 0.5 and clock 1.35, play is 1.1: two loops are behind and the
    // third stands at 0.1 s.
    const double play = clock - static_cast<double>(delay);
    const long long count = loops < 0 ? -1 : std::max(loops, 1);
    // A zero duration finishes here even with endless loops, which also keeps the division below
    // valid.
    if (duration <= 0 || (count > 0 && play >= static_cast<double>(duration) * static_cast<double>(count))) {
        Finish();
        return;
    }
    const auto reached = static_cast<long long>(std::floor(play / static_cast<double>(duration)));
    // The last boundary still runs under its true index, so a yoyo keeps its direction.
    if (reached - loop > kMaxLoopsPerAdvance) loop = reached - 1;
    while (loop < reached) {
        ApplyLoopEnd(loop);
        ++loop;
        if (IsEnded()) return;
        BeginLoop(loop);
        if (IsEnded()) return;
    }
    const auto seconds =
        static_cast<float>(play - static_cast<double>(reached) * static_cast<double>(duration));
    ApplyAt(loop, std::clamp(seconds, 0.0f, duration));
    if (IsEnded()) return;
    if (onUpdate) onUpdate();
}

void TweenCore::Kill(bool complete) {
    if (IsEnded()) return;
    if (!complete || TargetMarked()) {
        Silence();
        return;
    }
    // A tween killed before its start still needs its start values, since a relative end is worked
    // out from them.
    if (!started) {
        started = true;
        Capture();
    }
    Finish();
}

// `started` stays true, so the next pass waits out the delay again but reuses the values captured
// the first time.
void TweenCore::Rewind() {
    if (!started || state == TweenState::Killed) return;
    clock = 0;
    loop = 0;
    state = TweenState::Waiting;
    ApplyStart();
}

void TweenCore::Finish() {
    // An endless tween keeps its current index, so Kill(true) ends the loop in progress.
    if (loops >= 0) loop = std::max(loops, 1) - 1;
    state = TweenState::Running;
    ApplyLoopEnd(loop);
    if (IsEnded()) return;  // killed by a callback of its own contents
    if (TargetMarked()) {
        Silence();
        return;
    }
    // Set before the callbacks run, so a Kill from inside them returns at once.
    state = TweenState::Complete;
    if (onUpdate) onUpdate();
    // Moved out first: the callback runs once, and may replace or drop this record's callbacks.
    std::function<void()> callback = std::move(onComplete);
    onComplete = nullptr;
    onUpdate = nullptr;
    if (callback) callback();
    completion.Fire();
}

void TweenCore::Silence() {
    state = TweenState::Killed;
    onComplete = nullptr;
    onUpdate = nullptr;
}

// ---- sequences ----

bool SequenceCore::Contains(const TweenCore* tween) const {
    for (const Entry& e : entries) {
        if (!e.tween) continue;
        if (e.tween.get() == tween) return true;
        if (const auto* nested = dynamic_cast<const SequenceCore*>(e.tween.get())) {
            if (nested->Contains(tween)) return true;
        }
    }
    return false;
}

bool SequenceCore::Add(const std::shared_ptr<TweenCore>& tween, bool join) {
    if (advanced || IsEnded()) {
        Log::Error(
            "A sequence takes new contents only before it first advances: fill it in the frame it was "
            "made.");
        return false;
    }
    if (!tween) return false;
    const auto* nested = dynamic_cast<const SequenceCore*>(tween.get());
    // A cycle would make Contains and Reach recurse without end, and the records would keep each
    // other alive.
    if (tween.get() == this || (nested && nested->Contains(this))) {
        Log::Error("A sequence cannot hold itself.");
        return false;
    }
    if (tween->owned || tween->advanced || tween->IsEnded()) {
        Log::Error(
            "Only a fresh tween can go into a sequence: this one already runs, ended or belongs to "
            "another sequence.");
        return false;
    }
    if (tween->loops < 0) {
        Log::Warning("A tween with endless loops inside a sequence plays once.");
        tween->loops = 1;
    }
    tween->owned = true;
    Entry entry;
    entry.tween = tween;
    // Append A (1 s), then Join B (2 s): both start at 0 and the cursor moves to 2, where the next
    // append starts.
    entry.at = join ? lastStart : cursor;
    // Taken once here: later changes to the child's delay, duration or loops don't move the
    // timeline.
    entry.total = tween->TotalTime();
    if (!join) lastStart = entry.at;
    cursor = std::max(cursor, entry.at + entry.total);
    duration = static_cast<float>(cursor);
    entries.push_back(std::move(entry));
    return true;
}

void SequenceCore::AddInterval(float seconds) {
    if (advanced || IsEnded()) {
        Log::Error("A sequence takes new contents only before it first advances.");
        return;
    }
    // `lastStart` is untouched, so a Join after an interval still lines up with the last appended
    // tween.
    cursor += std::max(seconds, 0.0f);
    duration = static_cast<float>(cursor);
}

void SequenceCore::AddCallback(std::function<void()> callback) {
    if (advanced || IsEnded()) {
        Log::Error("A sequence takes new contents only before it first advances.");
        return;
    }
    Entry entry;
    entry.callback = std::move(callback);
    // Takes no time: a tween appended next starts at the same moment, but comes later in the list,
    // so the callback fires first.
    entry.at = cursor;
    entries.push_back(std::move(entry));
}

void SequenceCore::Reach(double seconds) {
    // Entries start in non-decreasing time order, so earlier contents finish before later ones start.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Tested for each entry, because the previous one's callback may have killed the sequence
        // or marked its target.
        if (IsEnded() || TargetMarked()) return;
        Entry& e = entries[i];
        if (seconds < e.at) continue;
        if (e.tween) {
            if (!e.tween->IsEnded()) e.tween->AdvanceTo(std::min(seconds - e.at, e.total));
        } else if (!e.fired) {
            e.fired = true;
            if (e.callback) e.callback();
        }
    }
}

void SequenceCore::ApplyAt(long long /*loopIndex*/, float seconds) {
    Reach(seconds);
}

void SequenceCore::ApplyLoopEnd(long long /*loopIndex*/) {
    // Uses the double cursor, as `duration` is its float rounding and could fall just short of the
    // last entry.
    Reach(cursor);
}

void SequenceCore::BeginLoop(long long /*loopIndex*/) {
    ApplyStart();
}

void SequenceCore::ApplyStart() {
    // Backwards, so the earliest contents write last and the values are those of time 0.
    for (std::size_t i = entries.size(); i-- > 0;) {
        // If one child moves a value from 0 to 1 and the next from 1 to 2, rewinding writes 1,
        // then 0.
        Entry& e = entries[i];
        if (e.tween) {
            e.tween->Rewind();
        } else {
            e.fired = false;
        }
    }
}

}  // namespace Engine
