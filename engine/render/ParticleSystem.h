#pragma once
// A particle emitter. The render model keeps an estimate of its particles (batches of particles emitted
// together, each living the largest start lifetime), enough to know whether the system is alive and how
// many particles it shows; the GPU backend draws them. Simulated on game time at step 7 while the component
// is enabled on an active object; under an inactive object nothing ages or emits.
//
// States: Play() starts emission (from time 0 after a stop; a paused system resumes). A looping system
// emits until stopped; a non-looping one stops emitting after `duration` and stops playing once its last
// particle died. Stop() ends emission at once (particles live on unless cleared) and resets the time.
// The forms taking `withChildren` act on this system and every particle system below it, inactive ones
// included.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace Engine {

// A value drawn between min and max (equal for a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("min", min);
        v("max", max);
    }
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` seconds apart
// (cycles 0: repeated until the cycle ends).
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
        v("cycles", cycles);
        v("interval", interval);
    }
};

enum class ParticleStop { StopEmitting = 0, StopEmittingAndClear = 1 };

class ParticleSystem : public Component {
public:
    ParticleSystem() { SkipFrameCalls(); }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStop behaviour = ParticleStop::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every particle; emission goes on.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (limited by the particle cap).
    void Emit(int count);

    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing && emitting; }
    bool IsPaused() const { return paused; }
    // Not playing, not paused and without particles.
    bool IsStopped() const { return !playing && !paused && ParticleCount() == 0; }
    // Playing or with particles left; with children, any system below counts too.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const;
    // Seconds into the current cycle.
    float Time() const { return time; }

    // ---- authored settings ----
    // Length of one cycle in seconds (>= 0.05).
    float Duration() const { return duration; }
    void SetDuration(float seconds);
    bool Loop() const { return loop; }
    void SetLoop(bool value) {
        VisualChanges::Note();
        loop = value;
    }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) {
        VisualChanges::Note();
        playOnAwake = value;
    }
    // Seconds from Play() to the first emission.
    float StartDelay() const { return startDelay; }
    void SetStartDelay(float seconds) {
        VisualChanges::Note();
        startDelay = seconds > 0 ? seconds : 0.0f;
    }
    FloatRange StartLifetime() const { return startLifetime; }
    void SetStartLifetime(FloatRange seconds) {
        VisualChanges::Note();
        startLifetime = seconds;
    }
    // The largest lifetime a particle can start with, in seconds (>= 0).
    float StartLifetimeMax() const;
    FloatRange StartSpeed() const { return startSpeed; }
    void SetStartSpeed(FloatRange value) {
        VisualChanges::Note();
        startSpeed = value;
    }
    FloatRange StartSize() const { return startSize; }
    void SetStartSize(FloatRange value) {
        VisualChanges::Note();
        startSize = value;
    }
    Color StartColor() const { return startColor; }
    void SetStartColor(Color value) {
        VisualChanges::Note();
        startColor = value;
    }
    int MaxParticles() const { return maxParticles; }
    void SetMaxParticles(int value) {
        VisualChanges::Note();
        maxParticles = value > 0 ? value : 0;
    }
    // Particles per second while emitting.
    float RateOverTime() const { return rateOverTime; }
    void SetRateOverTime(float perSecond) {
        VisualChanges::Note();
        rateOverTime = perSecond > 0 ? perSecond : 0.0f;
    }
    const std::vector<ParticleBurst>& Bursts() const { return bursts; }
    void SetBursts(std::vector<ParticleBurst> value) {
        VisualChanges::Note();
        bursts = std::move(value);
    }
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value) {
        VisualChanges::Note();
        material = std::move(value);
    }

    // Advances by `delta` seconds of game time (the render system calls it).
    void Simulate(float delta);

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("startDelay", startDelay);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("maxParticles", maxParticles);
        v("rateOverTime", rateOverTime);
        v("bursts", bursts);
        v("material", material);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Batch {
        int count;
        float remaining;  // seconds left to live
    };
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleStop behaviour);
    void EmitSegment(float from, float to);
    void AddBatch(int count);
    float SafeDuration() const;

    // Authored.
    float duration = 5.0f;  // seconds
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;         // seconds
    FloatRange startLifetime{5, 5};  // seconds
    FloatRange startSpeed{5, 5};     // world units per second
    FloatRange startSize{1, 1};      // world units
    Color startColor = Color::White();
    int maxParticles = 1000;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    std::shared_ptr<Material> material;

    // Runtime, not saved.
    bool playing = false;
    bool emitting = false;
    bool paused = false;
    float time = 0.0f;          // seconds into the cycle
    float delayLeft = 0.0f;     // seconds before emission starts
    float rateCarry = 0.0f;     // fractional particles owed by the rate
    std::deque<Batch> batches;  // oldest first
};

}  // namespace Engine
