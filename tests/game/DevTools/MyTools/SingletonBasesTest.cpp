// The toolbox's singleton bases that no game type uses: the scene lookup with its fixed log lines, the
// component kept across scene loads, and the self-publishing asset.

#include <gtest/gtest.h>

#include <memory>

#include "DevTools/MyTools/ComponentSingleton.h"
#include "DevTools/MyTools/DontDestroySingleton.h"
#include "DevTools/MyTools/SingletonAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace SingletonTests {
// Tests three ways of reaching a single instance through its type: a lookup in the scene, a
// component kept across loads, and an asset that publishes itself. The empty classes pass
// themselves as the template argument, so each has an instance of its own. The component tests run
// in a test world and let a frame pass where a removal has to take effect, while the asset test
// needs no world.
class Lookup : public Client::DevTools::MyTools::ComponentSingleton<Lookup> {};
class Kept : public Client::DevTools::MyTools::DontDestroySingleton<Kept> {};
class SelfPublished : public Client::DevTools::MyTools::SingletonAsset<SelfPublished> {};
}  // namespace SingletonTests

using SingletonTests::Kept;
using SingletonTests::Lookup;
using SingletonTests::SelfPublished;

using SingletonBases = WorldTest;

TEST_F(SingletonBases, ALookupWithNoComponentLogsTheFixedLineAndCachesNothing) {
    EXPECT_EQ(Lookup::Instance(), nullptr);
    EXPECT_FALSE(Lookup::IsInstanceExist());
    EXPECT_TRUE(log->Contains("Нет ни одного экземпляра SingletonTests::Lookup на сцене!"));

    Lookup* one = Engine::SceneObject::Create("One")->AddComponent<Lookup>();
    // The failed lookup above left nothing behind, so a component added later is found.
    EXPECT_EQ(Lookup::Instance(), one);
    EXPECT_TRUE(Lookup::IsInstanceExist());
}

TEST_F(SingletonBases, TwoActiveComponentsMakeEveryLookupLogAndGiveNothing) {
    Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
    // Under an inactive parent neither component starts on its own. Added to active objects one
    // after the other, the second would remove itself, and there would never be two.
    parent->SetActive(false);
    Engine::SceneObject::Create("A", parent)->AddComponent<Lookup>();
    Engine::SceneObject::Create("B", parent)->AddComponent<Lookup>();
    parent->SetActive(true);  // both creation calls see two components
    // Activation has already logged, so the log is emptied to count only the two lookups below.
    log->Clear();

    EXPECT_EQ(Lookup::Instance(), nullptr);
    EXPECT_EQ(Lookup::Instance(), nullptr);
    // One error for each lookup shows that the failure is not remembered: the scene is searched
    // again every time.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "На сцене больше одного экземпляра SingletonTests::Lookup"),
              2);
}

// Only the surplus component goes. Its object may carry other things and stays, unlike the
// duplicate of a kept component in the next test.
TEST_F(SingletonBases, ALaterComponentRemovesItselfButNotItsObjectWhileOneIsCached) {
    Lookup* first = Engine::SceneObject::Create("First")->AddComponent<Lookup>();
    Engine::SceneObject* second = Engine::SceneObject::Create("Second");
    second->AddComponent<Lookup>();
    Frames(1);
    EXPECT_EQ(second->GetComponent<Lookup>(), nullptr);
    EXPECT_FALSE(second->IsMarked());
    EXPECT_EQ(Lookup::Instance(), first);
}

TEST_F(SingletonBases, TheFirstKeptComponentSurvivesAndLaterDuplicatesLoseTheirObjects) {
    Kept* kept = Engine::SceneObject::Create("Kept")->AddComponent<Kept>();
    EXPECT_EQ(Kept::Instance(), kept);
    EXPECT_EQ(kept->Owner()->GetScene(), world->PersistentScene());

    Engine::SceneObject* duplicate = Engine::SceneObject::Create("Duplicate");
    duplicate->AddComponent<Kept>();
    // The whole object is marked during AddComponent, before any frame has run.
    EXPECT_TRUE(duplicate->IsMarked());
    EXPECT_EQ(Kept::Instance(), kept);

    // Destroying the survivor must clear the published instance too, or later calls would get a
    // dead component.
    Engine::Destroy(kept->Owner());
    Frames(1);
    EXPECT_EQ(Kept::Instance(), nullptr);
}

TEST(SingletonAssetBase, CreateInstancePublishesTheAssetUntilItIsGone) {
    EXPECT_EQ(SelfPublished::Instance(), nullptr);
    auto asset = std::make_shared<SelfPublished>();
    asset->CreateInstance();
    EXPECT_EQ(SelfPublished::Instance(), asset.get());
    // The test holds the only owning pointer, so this ends the asset. Publishing must not keep it
    // alive, and the lookup has to read null afterwards.
    asset.reset();
    EXPECT_EQ(SelfPublished::Instance(), nullptr);
}
