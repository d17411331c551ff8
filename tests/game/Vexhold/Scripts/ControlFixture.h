#pragma once
// A world per test for the player's controls: the headless 1920 x 1080 screen with the UI and input
// systems, a progress record of its own (the touch hub reads the shop's selection), test tuning for the
// touch controls, objects built from JSON nodes, the touch controls of the authored HUD, and fingers placed
// on its widgets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Character/ICharacterController.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vector2.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

// A movement controller with the default base speeds (walk 5, sprint 10, tactical sprint 11) that only
// counts the speed calls, for rigs without the first-person controller.
class FixedSpeedController : public Engine::Component, public Quenra::Vexhold::ICharacterController {
public:
    template <class V>
    void Fields(V& v) {
        v("maxed", maxed);
    }
    void SetSpeed(float walk, float, float) override {
        ++setSpeedCalls;
        lastWalkSpeed = walk;
    }
    void ResetSpeed() override { ++resetSpeedCalls; }
    float SprintSpeed() const override { return 10.0f; }
    float WalkSpeed() const override { return 5.0f; }
    float TacticalSprintSpeed() const override { return 11.0f; }
    bool MaxedCameraRotation() const override { return maxed; }

    bool maxed = false;
    int setSpeedCalls = 0;
    int resetSpeedCalls = 0;
    float lastWalkSpeed = 0.0f;
};

class ControlTest : public ProgressRecordTest {
protected:
    // Tuning with a linear look of one degree per reference pixel, no smoothing, the aim factor 0.5 and an
    // aim assist of 0.01 per reference pixel within 200.
    static constexpr const char* kInput = R"({"lookXSensitivity": 1, "lookYSensitivity": 1,
        "useLookInterpolation": false, "lookInterpolation": 10, "exponentialFactor": 1,
        "aimSensitivityMultiplier": 0.5, "autoAimSpeed": 0.01, "autoAimDistance": 200})";

    void SetUp() override;
    void TearDown() override;
    void Frames(int n) { world->RunFrames(n); }

    // Replaces the touch tuning asset with `json` (fields of InputParameters).
    void UseInput(const std::string& json);
    // Builds an object tree from a JSON node at the root of the active scene (active when the node is).
    Engine::SceneObject* Spawn(const std::string& nodeJson);
    std::shared_ptr<Engine::ObjectTemplate> Template(const std::string& nodeJson,
                                                     const std::string& path = "");
    // The touch controls of the authored HUD, instantiated on their own; nullptr (with a failure) when they
    // do not load.
    Kettrel::MobileInput::MobileInputController* LoadTouchControls();
    // The screen point at the pivot of the touch controls' child at `path`.
    Engine::Vector2 At(const std::string& path) const;

    void Touch(int finger, Engine::TouchPhase phase, Engine::Vector2 at) {
        input->QueueTouch(finger, phase, at);
    }

    std::unique_ptr<Engine::World> world;
    Engine::Scene* boot = nullptr;
    Engine::InputSystem* input = nullptr;
    Engine::SceneObject* controls = nullptr;
    std::vector<std::string> putPaths;
};
