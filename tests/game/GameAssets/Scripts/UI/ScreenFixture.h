#pragma once
// A UI controller of its own per test, built from an object node the way the boot scene authors it (canvas,
// HUD layer, screens root under the controller's object), screen templates put into the resource cache
// under "Screens/<type>", one shared animator controller whose "Show" and "Hide" states end with the
// animation events, and a trace of the four screen events of the bus.
//
// Timing: frames last 0.125 s; "Show" lasts 0.25 s and "Hide" 0.25 s, so a screen created between frames
// ends its show in the second frame after (FinishAnimations runs enough frames for any of them).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"
#include "tests/support/WorldFixture.h"

namespace ScreenFixture {

inline constexpr const char* kAnimatorPath = "Tests/ScreenAnimator";

inline constexpr const char* kAnimatorText = R"({
    "type": "AnimatorController",
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "length": 1},
        {"name": "Show", "length": 0.25, "events": [{"time": 0.25, "function": "OnScreenShown"}]},
        {"name": "Hide", "length": 0.25, "events": [{"time": 0.25, "function": "OnScreenHidden"}]}
    ]}]
})";

inline Engine::JsonValue Parse(std::string_view text) {
    Engine::JsonParseResult parsed = Engine::JsonParse(text);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    return parsed.value;
}

// A template whose root carries `screenType`, a canvas group and the shared animator, plus `extra`
// components (a JSON array body, without brackets) and children.
inline std::string ScreenNode(std::string_view screenType, std::string_view extraComponents = "",
                              std::string_view children = "[]") {
    std::string node = R"({"id": 1, "name": ")" + std::string(screenType) +
                       R"(", "transform": {"type": "RectTransform"},
        "components": [{"type": ")" +
                       std::string(screenType) + R"("}, {"type": "CanvasGroup"},
                       {"type": "Animator", "controller": ")" +
                       kAnimatorPath + R"("})";
    if (!extraComponents.empty()) node += ", " + std::string(extraComponents);
    node += "], \"children\": " + std::string(children) + "}";
    return node;
}

inline constexpr const char* kControllerNode = R"({
    "id": 1, "name": "UI", "transform": {"type": "RectTransform"},
    "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"},
                   {"type": "UIController", "screensRoot": 3, "hudLayer": 2, "canvas": 1}],
    "children": [
        {"id": 2, "name": "HUD", "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0},
                                                "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}},
        {"id": 3, "name": "Screens", "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0},
                                                    "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}}
    ]
})";

}  // namespace ScreenFixture

class ScreenTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->SetFrameTime(0.125f);
        std::string error;
        animatorController = Engine::AnimatorController::FromText(ScreenFixture::kAnimatorText, &error);
        Engine::Resources::Put(ScreenFixture::kAnimatorPath, animatorController);
        ASSERT_TRUE(error.empty()) << error;
        std::shared_ptr<Engine::ObjectTemplate> controllerTemplate = Engine::ObjectTemplate::FromNode(
            ScreenFixture::Parse(ScreenFixture::kControllerNode), "test UI controller", error);
        ASSERT_TRUE(controllerTemplate) << error;
        Engine::SceneObject* root = Engine::Instantiate(controllerTemplate.get());
        ui = root->GetComponent<Morvent::UI::UIController>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->ScreensRoot(), nullptr) << "the screens root reference resolves";
        tokens.push_back(Morvent::EventBus::ScreenShow.AddListener(
            [this](Morvent::UI::ScreenUI* s) { Trace("ScreenShow", s); }));
        tokens.push_back(Morvent::EventBus::ScreenShown.AddListener(
            [this](Morvent::UI::ScreenUI* s) { Trace("ScreenShown", s); }));
        tokens.push_back(Morvent::EventBus::ScreenHide.AddListener(
            [this](Morvent::UI::ScreenUI* s) { Trace("ScreenHide", s); }));
        tokens.push_back(Morvent::EventBus::ScreenHidden.AddListener(
            [this](Morvent::UI::ScreenUI* s) { Trace("ScreenHidden", s); }));
    }
    void TearDown() override {
        Morvent::EventBus::ScreenShow.RemoveListener(tokens[0]);
        Morvent::EventBus::ScreenShown.RemoveListener(tokens[1]);
        Morvent::EventBus::ScreenHide.RemoveListener(tokens[2]);
        Morvent::EventBus::ScreenHidden.RemoveListener(tokens[3]);
        WorldTest::TearDown();
        // A match made through the screens (PLAY) is not left to the next test.
        Morvent::Matchmaking::Matchmaker::ResetForTests();
        for (const std::string& path : putPaths) Engine::Resources::Put(path, nullptr);
        Engine::Resources::Put(ScreenFixture::kAnimatorPath, nullptr);
    }

    // Puts a screen template under "Screens/<screenType>".
    void PutScreen(std::string_view screenType, std::string_view extraComponents = "",
                   std::string_view children = "[]") {
        std::string error;
        std::shared_ptr<Engine::ObjectTemplate> screen = Engine::ObjectTemplate::FromNode(
            ScreenFixture::Parse(ScreenFixture::ScreenNode(screenType, extraComponents, children)),
            std::string(screenType), error);
        ASSERT_TRUE(screen) << error;
        PutAsset("Screens/" + std::string(screenType), screen);
    }
    // Puts `asset` into the cache under `path` and holds it, so releasing unreferenced assets (which a
    // scene switch starts) keeps it, as a file on disk would be found again.
    void PutAsset(const std::string& path, std::shared_ptr<Engine::Asset> asset) {
        Engine::Resources::Put(path, asset);
        putPaths.push_back(path);
        held.push_back(std::move(asset));
    }

    void FinishAnimations() { Frames(4); }

    // The screens under the screens root, in sibling order, by object name.
    std::vector<std::string> ScreenOrder() const {
        std::vector<std::string> names;
        Engine::SceneObject* root = ui->ScreensRoot()->Owner();
        for (int i = 0; i < root->ChildCount(); ++i) {
            if (!root->Child(i)->IsMarked()) names.push_back(root->Child(i)->Name());
        }
        return names;
    }

    void Trace(const char* event, Morvent::UI::ScreenUI* screen) {
        trace.push_back(std::string(event) + " " + (screen ? screen->Owner()->Name() : "?"));
    }

    Morvent::UI::UIController* ui = nullptr;
    std::vector<std::string> trace;

private:
    std::vector<Engine::Event<Morvent::UI::ScreenUI*>::Token> tokens;
    std::vector<std::string> putPaths;
    std::vector<std::shared_ptr<Engine::Asset>> held;
    std::shared_ptr<Engine::AnimatorController> animatorController;
};
