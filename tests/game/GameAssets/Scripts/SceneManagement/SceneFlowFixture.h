#pragma once
// The boot-scene services of the scene flow, each of its own per test: the UI controller of ScreenTest, a
// RoutinesHolder, an AudioManager on the null backend with the test sound bank, a progress record in a
// temporary store, loading-screen and main-menu templates, and two small content scenes put into the
// resource cache ("Tests/Scenes/Menu" and "Tests/Scenes/MapA", each one root object named after it).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneAsset.h"
#include "tests/game/GameAssets/Scripts/Audio/AudioFixture.h"
#include "tests/game/GameAssets/Scripts/UI/ScreenFixture.h"

namespace SceneFlowFixture {

inline constexpr const char* kMenuScene = "Tests/Scenes/Menu";
inline constexpr const char* kMapScene = "Tests/Scenes/MapA";

// The loading screen: a title label (id 2) on a title band (id 3), like the authored one but without the
// preview image.
inline constexpr const char* kLoadingScreenNode = R"({
    "id": 1, "name": "LoadingScreenUI", "transform": {"type": "RectTransform"},
    "components": [{"type": "LoadingScreenUI", "titleText": 2, "titleBackground": 3}, {"type": "CanvasGroup"},
                   {"type": "Animator", "controller": "Tests/ScreenAnimator"}],
    "children": [{"id": 3, "name": "TitleBand", "transform": {"type": "RectTransform"},
                  "children": [{"id": 2, "name": "Title", "transform": {"type": "RectTransform"},
                                "components": [{"type": "Text", "text": "TEMPLATE"}]}]}]
})";

inline constexpr const char* kMainMenuNode = R"({
    "id": 1, "name": "MainMenuScreenUI", "transform": {"type": "RectTransform"},
    "components": [{"type": "MainMenuScreenUI", "startButton": 2}, {"type": "CanvasGroup"},
                   {"type": "Animator", "controller": "Tests/ScreenAnimator"}],
    "children": [{"id": 2, "name": "Start", "transform": {"type": "RectTransform"},
                  "components": [{"type": "Text", "text": "START"}, {"type": "AnimatedButtonUI"}]}]
})";

}  // namespace SceneFlowFixture

class SceneFlowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        backend = &Engine::Audio::UseNullBackend();
        AudioFixture::PutBank();
        audio = AudioFixture::CreateManager();
        holder = Engine::SceneObject::Create("RoutinesHolder")->AddComponent<Morvent::RoutinesHolder>();
        PutTemplate("Screens/LoadingScreenUI", SceneFlowFixture::kLoadingScreenNode);
        PutTemplate("Screens/MainMenuScreenUI", SceneFlowFixture::kMainMenuNode);
        PutScene(SceneFlowFixture::kMenuScene, "MenuBackdrop");
        PutScene(SceneFlowFixture::kMapScene, "MapRoot");
    }
    void TearDown() override {
        ScreenTest::TearDown();
        AudioFixture::RemoveBank();
        Engine::Audio::SetBackend(nullptr);
    }

    void PutTemplate(const std::string& path, const char* node) {
        std::string error;
        auto made = Engine::ObjectTemplate::FromNode(ScreenFixture::Parse(node), path, error);
        ASSERT_TRUE(made) << error;
        PutAsset(path, made);
    }
    void PutScene(const std::string& path, const std::string& rootName) {
        std::string error;
        auto scene = Engine::SceneAsset::FromNodes(ScreenFixture::Parse("[{\"name\": \"" + rootName + "\"}]"),
                                                   path, error);
        ASSERT_TRUE(scene) << error;
        PutAsset(path, scene);
    }

    // The loading screens under the screens root, oldest first (hiding ones included).
    std::vector<Morvent::UI::Screens::LoadingScreenUI*> LoadingScreens() const {
        return ui->Owner()->GetComponentsInChildren<Morvent::UI::Screens::LoadingScreenUI>(true);
    }
    // The name of the root object of scene `index`, "" when there is no such scene.
    std::string SceneRoot(int index) const {
        Engine::Scene* scene = world->GetScene(index);
        if (!scene || scene->RootCount() == 0) return "";
        return scene->Root(0)->Name();
    }
    int Plays(const std::string& clip) const {
        return static_cast<int>(backend->Records(Engine::AudioRecordKind::Play, clip).size());
    }

    TemporaryProgressStore progress;
    Engine::NullAudioBackend* backend = nullptr;
    Morvent::Audio::AudioManager* audio = nullptr;
    Morvent::RoutinesHolder* holder = nullptr;
};
