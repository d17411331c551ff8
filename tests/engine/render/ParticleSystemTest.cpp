// Particle systems on game time: play, stop with and without children and clearing, non-looping ends,
// bursts, and no simulation under inactive objects. Trails and lines.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/WorldFixture.h"

using Engine::ParticleStop;
using Engine::ParticleSystem;
using Engine::SceneObject;

// Runs particle systems, trails and lines inside a test world, stepping it with Frames and reading
// counts and states after each step. Make builds a configured particle system, optionally under a
// parent, and the tests then drive it through Play, Stop, Clear and the active state of its
// object. Expected counts follow from frames at 1/60 s, the emission rate and the lifetime, so
// changing a value in Make shifts the numbers in several tests. The trail and line tests use the
// world directly and set up their own objects.
class Particles : public WorldTest {
protected:
    // A looping system of 10 particles per second living up to 2 s, configured while its object is inactive
    // (as a template's would be) so play-on-awake sees the setting.
    ParticleSystem* Make(const char* name, SceneObject* parent = nullptr, bool playOnAwake = false) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->SetActive(false);
        auto* p = o->AddComponent<ParticleSystem>();
        p->SetPlayOnAwake(playOnAwake);
        p->SetRateOverTime(10);
        p->SetStartLifetime({0.5f, 2.0f});
        p->SetDuration(5);
        // Under an inactive parent this call does not wake the system yet. It wakes when the
        // parent is activated, which the play-on-awake test relies on.
        o->SetActive(true);
        return p;
    }
};

TEST_F(Particles, PlayEmitsOnGameTimeAndStopLetsParticlesLiveOutUnlessCleared) {
    ParticleSystem* p = Make("Smoke");
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    Frames(60);  // one second at 1/60 s
    // At 10 per second a frame is worth 1/6 of a particle, so rounding per frame would give 0 or
    // 60 instead of 10.
    EXPECT_EQ(p->ParticleCount(), 10) << "the rate carries fractions across frames";
    EXPECT_FLOAT_EQ(p->StartLifetimeMax(), 2.0f);

    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsAlive()) << "particles live on after a plain stop";
    // Half a second after the stop the oldest particle is at most 1.5 s old, still below the upper
    // lifetime of 2 s. The next 120 frames take even the youngest past it.
    Frames(30);
    EXPECT_EQ(p->ParticleCount(), 10) << "none emitted after the stop, none dead yet";
    Frames(120);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_TRUE(p->IsStopped());

    p->Play();
    Frames(30);
    EXPECT_EQ(p->ParticleCount(), 5);
    p->Stop(true, ParticleStop::StopEmittingAndClear);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(Particles, ANonLoopingSystemStopsEmittingAfterItsDurationAndPlayingWhenItsParticlesDie) {
    ParticleSystem* p = Make("Burst");
    p->SetLoop(false);
    p->SetDuration(1);
    // With no steady rate, the counts below come from the bursts alone.
    p->SetRateOverTime(0);
    p->SetStartLifetime({0.25f, 0.25f});
    // The four values are start time, count, cycles and interval, so the second burst emits 3 at
    // 0.5 and 3 more at 0.6. At a lifetime of 0.25 s those are gone by 0.75 and 0.85, and the last
    // burst, fired at 0.9, is gone by 1.15.
    p->SetBursts({{0.0f, 5, 1, 0.01f}, {0.5f, 3, 2, 0.1f}, {0.9f, 2, 1, 0.01f}});
    p->Play();
    // Checks sit between the burst times, away from frame boundaries.
    Frames(1);
    EXPECT_EQ(p->ParticleCount(), 5);
    Frames(32);  // t = 0.55: the first burst died at 0.25, the second burst's first cycle fired
    EXPECT_EQ(p->ParticleCount(), 3);
    Frames(7);  // t = 0.67: its second cycle
    EXPECT_EQ(p->ParticleCount(), 6);
    Frames(17);  // t = 0.95: both died, the last burst fired
    EXPECT_EQ(p->ParticleCount(), 2);
    EXPECT_TRUE(p->IsEmitting());
    Frames(6);  // t = 1.05: the cycle ended, its last particles are still alive
    // Emitting ends with the 1 s duration, while playing lasts until the last particle is gone.
    // Code that waits for an effect to finish must therefore look at IsPlaying or IsStopped.
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 2);
    Frames(9);  // t = 1.2
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsStopped());
}

TEST_F(Particles, StopAndPlayReachChildrenOnlyWhenAsked) {
    ParticleSystem* root = Make("Explosion");
    ParticleSystem* child = Make("Sparks", root->Owner());
    ParticleSystem* hidden = Make("Debris", child->Owner());
    // The three systems form a chain, and the deepest is switched off before anything plays, so
    // Play has to reach through an active child to an inactive one.
    hidden->Owner()->SetActive(false);

    root->Play(false);
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    root->Play();
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(hidden->IsPlaying()) << "inactive children are included";
    Frames(30);
    EXPECT_EQ(hidden->ParticleCount(), 0) << "but not simulated while inactive";
    EXPECT_EQ(child->ParticleCount(), 5);

    // The root keeps the particles it emitted during the 30 frames, since a plain stop does not
    // remove them.
    root->Stop(false);
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(root->IsAlive()) << "alive through its own particles and its playing child";
    root->Stop(true, ParticleStop::StopEmittingAndClear);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 0);
    // This holds only because the clearing stop also reached the children. A child still playing
    // would keep the root alive.
    EXPECT_FALSE(root->IsAlive());
}

TEST_F(Particles, NothingAgesOrEmitsUnderAnInactiveObjectAndPlayOnAwakeStartsOnActivation) {
    SceneObject* holder = SceneObject::Create("Holder");
    holder->SetActive(false);
    ParticleSystem* p = Make("Muzzle", holder, true);
    EXPECT_FALSE(p->IsPlaying()) << "not awake yet";
    holder->SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
    Frames(30);
    EXPECT_EQ(p->ParticleCount(), 5);
    const float time = p->Time();

    holder->SetActive(false);
    // 300 frames are 5 s, longer than the 2 s lifetime and as long as the duration, so any
    // simulation here would change the count or the time.
    Frames(300);
    EXPECT_EQ(p->ParticleCount(), 5);
    EXPECT_FLOAT_EQ(p->Time(), time);
    holder->SetActive(true);
    Frames(30);
    // The first five particles have aged 1 s in total, not 6 s, so they are still there beside the
    // five new ones.
    EXPECT_EQ(p->ParticleCount(), 10);

    p->Clear();
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_TRUE(p->IsPlaying()) << "clearing keeps it playing";
}

TEST_F(Particles, TheParticleCapLimitsEmission) {
    ParticleSystem* p = Make("Dense");
    p->SetRateOverTime(1000);
    p->SetMaxParticles(50);
    p->Play();
    // Half a second at this rate would give 500 particles, and none dies within the 2 s lifetime,
    // so 50 can come only from the cap.
    Frames(30);
    EXPECT_EQ(p->ParticleCount(), 50);
}

class Trails : public WorldTest {};

TEST_F(Trails, PointsFollowTheObjectAgeOutAndClear) {
    SceneObject* bullet = SceneObject::Create("Bullet");
    auto* trail = bullet->AddComponent<Engine::TrailRenderer>();
    // A point lives 0.1 s, which is 6 frames.
    trail->SetTime(0.1f);
    trail->SetMinVertexDistance(0.5f);
    trail->SetWidthMultiplier(2);
    EXPECT_FLOAT_EQ(trail->WidthMultiplier(), 2.0f);
    Frames(1);
    EXPECT_EQ(trail->PositionCount(), 1);
    Frames(1);
    EXPECT_EQ(trail->PositionCount(), 1) << "no new point without movement";
    for (int i = 1; i <= 3; ++i) {
        // Each step of 1 unit exceeds the 0.5 minimum distance, so every frame adds a point. The
        // starting point is only 4 frames old at the end of the loop, hence four points in all.
        bullet->GetTransform()->SetPosition({0, 0, static_cast<float>(i)});
        Frames(1);
    }
    EXPECT_EQ(trail->PositionCount(), 4);
    EXPECT_EQ(trail->GetPosition(3), (Engine::Vector3{0, 0, 3}));
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    // After a clear the next frame samples the current position at once, without waiting for
    // movement.
    Frames(1);
    EXPECT_EQ(trail->PositionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), (Engine::Vector3{0, 0, 3}));
    Frames(12);  // 0.2 s without movement: the old point aged out, a new one is sampled
    EXPECT_EQ(trail->PositionCount(), 1);
}

class Lines : public WorldTest {};

TEST_F(Lines, PositionsInLocalSpaceFollowTheObjectAndOutOfRangeWritesAreRejected) {
    SceneObject* o = SceneObject::Create("Laser");
    o->GetTransform()->SetPosition({10, 0, 0});
    auto* line = o->AddComponent<Engine::LineRenderer>();
    // The count comes first because SetPosition writes only to slots that already exist.
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 5});
    line->SetWidth(0.05f);
    EXPECT_EQ(line->WorldPosition(1), (Engine::Vector3{0, 0, 5}));
    // Switching the space leaves the stored point as it is and changes only how it is read: local
    // (0, 0, 5) plus the object's (10, 0, 0) gives (10, 0, 5).
    line->SetUseWorldSpace(false);
    EXPECT_EQ(line->WorldPosition(1), (Engine::Vector3{10, 0, 5}));
    EXPECT_FLOAT_EQ(line->EndWidth(), 0.05f);

    // With two positions the valid indices are 0 and 1. Index 2 logs one error and does not grow
    // the line.
    line->SetPosition(2, {1, 1, 1});
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "SetPosition"), 1);
    EXPECT_EQ(line->PositionCount(), 2);
    // A negative count is treated as zero.
    line->SetPositionCount(-4);
    EXPECT_EQ(line->PositionCount(), 0);
}
