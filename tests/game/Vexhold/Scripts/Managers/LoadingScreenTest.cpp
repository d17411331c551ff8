// The framework's own loading overlay: a scene load replaces the content scene behind it, makes the new
// scene the active one and hides the overlay a second later; the overlay survives the switch.

#include "Vexhold/Scripts/Managers/LoadingScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/Json.h"
#include "tests/support/WorldFixture.h"

// Steps a scene load frame by frame and checks what the loading screen has done at each moment.
// Two one-node scenes are stored as resources; the first is loaded as content, then the screen is
// told to load the second. Time is counted in frames at 60 per second, so each check sits just
// before or well after a delay.
class FrameworkLoadingScreen : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        PutScene("Tests/Scenes/FrameworkA", "RootA");
        PutScene("Tests/Scenes/FrameworkB", "RootB");
    }
    void TearDown() override {
        WorldTest::TearDown();
        // The resource table is static and outlasts the test's world, so both paths are
        // overwritten with null.
        for (const char* path : {"Tests/Scenes/FrameworkA", "Tests/Scenes/FrameworkB"})
            Engine::Resources::Put(path, nullptr);
    }
    void PutScene(const std::string& path, const std::string& root) {
        std::string error;
        auto scene = Engine::SceneAsset::FromNodes(Engine::JsonParse("[{\"name\": \"" + root + "\"}]").value,
                                                   path, error);
        ASSERT_TRUE(scene) << error;
        Engine::Resources::Put(path, scene);
    }
};

TEST_F(FrameworkLoadingScreen, ALoadReplacesTheContentSceneAndTheOverlayHidesASecondLater) {
    Engine::SceneManager::LoadAdditiveAsync("Tests/Scenes/FrameworkA");
    Frames(1);
    ASSERT_NE(Engine::SceneManager::FindScene("Tests/Scenes/FrameworkA"), nullptr);
    Engine::SceneObject* object = Engine::SceneObject::Create("FrameworkLoading");
    // The overlay child is made before the component is added, since the screen hides it right on
    // being added.
    Engine::SceneObject* overlay = Engine::SceneObject::Create("Overlay", object);
    auto* screen = object->AddComponent<Quenra::Vexhold::LoadingScreen>();
    EXPECT_FALSE(overlay->IsActive()) << "it starts hidden";

    screen->LoadSceneAsync("Tests/Scenes/FrameworkB");
    EXPECT_TRUE(overlay->IsActive());
    // 11 frames are about 0.18 s, still inside the 0.2 s wait; ten more make 0.35 s, when the
    // switch has happened.
    Frames(11);
    EXPECT_NE(Engine::SceneManager::FindScene("Tests/Scenes/FrameworkA"), nullptr) << "0.2 s pass first";
    Frames(10);
    EXPECT_EQ(Engine::SceneManager::FindScene("Tests/Scenes/FrameworkA"), nullptr);
    Engine::Scene* loaded = Engine::SceneManager::FindScene("Tests/Scenes/FrameworkB");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(world->ActiveScene(), loaded);
    EXPECT_EQ(world->SceneCount(), 2) << "the boot scene stays";
    EXPECT_TRUE(overlay->IsActive());
    // 81 frames in all, about 1.35 s: the 0.2 s wait plus the further second have passed.
    Frames(60);
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_EQ(Quenra::Vexhold::LoadingScreen::Instance(), screen) << "kept across the switch";
}
