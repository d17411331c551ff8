#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

ENGINE_COMPONENT(Engine::ParticleSystem)

namespace Engine {

namespace {

// Shortest cycle we simulate, in seconds: a zero duration would loop without end in one step.
constexpr float kMinDuration = 0.05f;

}  // namespace

void ParticleSystem::OnEnable() {
    RenderSystem::Get().ParticleList().Add(this);
    if (playOnAwake && !playing) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->ParticleList().Remove(this);
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren || !Owner()) {
        f(*this);
        return;
    }
    // This system first, then the ones below in hierarchy order, inactive ones included.
    f(*this);
    for (ParticleSystem* p : Owner()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (p != this) f(*p);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStop behaviour) {
    ForEachSystem(withChildren, [behaviour](ParticleSystem& p) { p.StopSelf(behaviour); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& p) {
        if (p.playing) p.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& p) { p.batches.clear(); });
}

void ParticleSystem::PlaySelf() {
    if (paused) {
        paused = false;
        return;
    }
    if (playing && emitting) return;
    playing = true;
    emitting = true;
    time = 0.0f;
    rateCarry = 0.0f;
    delayLeft = startDelay;
}

void ParticleSystem::StopSelf(ParticleStop behaviour) {
    playing = false;
    emitting = false;
    paused = false;
    time = 0.0f;
    rateCarry = 0.0f;
    if (behaviour == ParticleStop::StopEmittingAndClear) batches.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing || ParticleCount() > 0) return true;
    if (!withChildren || !Owner()) return false;
    for (const ParticleSystem* p : Owner()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (p != this && (p->playing || p->ParticleCount() > 0)) return true;
    }
    return false;
}

int ParticleSystem::ParticleCount() const {
    int n = 0;
    for (const Batch& b : batches) n += b.count;
    return n;
}

void ParticleSystem::SetDuration(float seconds) {
    VisualChanges::Note();
    duration = std::max(seconds, kMinDuration);
}

float ParticleSystem::SafeDuration() const {
    return std::isfinite(duration) ? std::max(duration, kMinDuration) : kMinDuration;
}

float ParticleSystem::StartLifetimeMax() const {
    return std::max({startLifetime.min, startLifetime.max, 0.0f});
}

void ParticleSystem::Emit(int count) {
    AddBatch(count);
}

void ParticleSystem::AddBatch(int count) {
    const int room = maxParticles - ParticleCount();
    count = std::min(count, room);
    const float life = StartLifetimeMax();
    if (count <= 0 || life <= 0.0f) return;
    batches.push_back({count, life});
}

void ParticleSystem::EmitSegment(float from, float to) {
    // Rate emission, carrying fractions so 10 per second over sixty frames gives exactly 10.
    // The small allowance absorbs float rounding of the frame times (60 x 1/60 s must give a whole second).
    rateCarry += rateOverTime * (to - from);
    const int whole = static_cast<int>(std::floor(rateCarry + 1e-4f));
    rateCarry -= static_cast<float>(whole);
    AddBatch(whole);
    // Bursts due in [from, to).
    const float cycle = SafeDuration();
    for (const ParticleBurst& b : bursts) {
        const float interval = std::max(b.interval, 0.0001f);
        const int cycles = b.cycles > 0 ? b.cycles : static_cast<int>(std::ceil((cycle - b.time) / interval));
        for (int k = 0; k < cycles; ++k) {
            const float at = b.time + static_cast<float>(k) * interval;
            if (at >= to) break;
            if (at >= from) AddBatch(b.count);
        }
    }
}

void ParticleSystem::Simulate(float delta) {
    if (paused || !(delta > 0.0f)) return;
    for (Batch& b : batches) b.remaining -= delta;
    while (!batches.empty() && batches.front().remaining <= 0.0f) batches.pop_front();
    // Every batch lives the same time, so dead ones are always at the front; later ones may have been made
    // with a shorter lifetime setting, so sweep the rest as well.
    batches.erase(
        std::remove_if(batches.begin(), batches.end(), [](const Batch& b) { return b.remaining <= 0.0f; }),
        batches.end());

    if (playing && emitting) {
        float step = delta;
        if (delayLeft > 0.0f) {
            const float used = std::min(delayLeft, step);
            delayLeft -= used;
            step -= used;
        }
        const float cycle = SafeDuration();
        // A long frame can cross several cycle ends; each crossing emits its part of the cycle.
        while (step > 0.0f) {
            const float end = std::min(time + step, cycle);
            EmitSegment(time, end);
            step -= end - time;
            time = end;
            if (time < cycle) break;
            if (!loop) {
                emitting = false;
                break;
            }
            time = 0.0f;
        }
    }
    if (playing && !emitting && batches.empty()) {
        playing = false;
        time = 0.0f;
    }
}

}  // namespace Engine
