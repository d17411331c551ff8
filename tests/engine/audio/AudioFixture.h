#pragma once
// A world per test with a fresh null audio backend whose log the test reads, and helpers to make sources.

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioNull.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "tests/support/WorldFixture.h"

class AudioTest : public WorldTest {
protected:
    void SetUp() override {
        null = &Engine::Audio::UseNullBackend();
        WorldTest::SetUp();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Engine::Audio::SetBackend(nullptr);
    }

    // An enabled source on a new active root object named `name`.
    Engine::AudioSource* MakeSource(const std::string& name,
                                    std::shared_ptr<Engine::AudioClip> clip = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        auto* source = object->AddComponent<Engine::AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float seconds) {
        return Engine::AudioClip::Silent(name, seconds, 1, 1000);
    }
    // The world's unscaled time, the clock audio runs on.
    double Now() const { return world->GetClock().unscaledTime; }
    // Runs frames until `seconds` of unscaled time have passed (whole frames, rounding up).
    void RunFor(double seconds) {
        const double until = Now() + seconds - 1e-9;
        while (Now() < until) world->RunFrame();
    }

    Engine::NullAudioBackend* null = nullptr;
};
