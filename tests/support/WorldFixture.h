#pragma once
// A fresh world per test with a boot scene, a fixed frame time of 1/60 s and a log capture.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/log/Log.h"

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_unique<Engine::LogCapture>();
        world = std::make_unique<Engine::World>();
        world->SetFrameTime(1.0f / 60.0f);
        boot = world->CreateScene("Scenes/Boot", "Boot");
    }
    void TearDown() override {
        world.reset();
        log.reset();
    }
    void Frames(int n) { world->RunFrames(n); }

    std::unique_ptr<Engine::LogCapture> log;
    std::unique_ptr<Engine::World> world;
    Engine::Scene* boot = nullptr;
};
