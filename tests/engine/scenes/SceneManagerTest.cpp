/*
 * Drives SceneManager through whole frames of a World and checks what components, completion
 * handlers and routines observe. Components append to one shared event list in their lifecycle
 * calls, and tests compare it with an exact sequence, so a missing, extra or reordered call fails.
 * The fixture builds a new world for each test. Boot() loads the first scene and empties the list,
 * leaving only what follows it. Later requests return an AsyncOperation at once and do their work
 * inside RunFrame(), after which the tests look at results, scene counts and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectReference.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"
#include "engine/scenes/SceneManager.h"

namespace SceneManagerTest {

// The list outlives every test's world, so SetUp() has to clear it. Otherwise events from an
// earlier test's teardown would head the next sequence.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Gives each lifecycle call a line tagged with the label from the scene data. An exact comparison
// then tells which object was called, and when, relative to the others.
class Marker : public Engine::Component {
public:
    std::string label;
    template <class V>
    void Fields(V& v) {
        v("label", label);
    }

protected:
    // The label must already be read by now: a creation call made before the fields were filled
    // would record "create " with no name.
    void OnCreate() override { Events().push_back("create " + label); }
    void OnEnable() override { Events().push_back("enable " + label); }
    void OnDisable() override { Events().push_back("disable " + label); }
    void OnDestroy() override { Events().push_back("destroy " + label); }
};

// Records, at its creation call, the name of the object it points to (another root of the same scene).
class Pointer : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> target;
    template <class V>
    void Fields(V& v) {
        v("target", target);
    }

protected:
    // An unset target is recorded as "nothing" instead of being dereferenced, so a wrong
    // attachment order shows up as a readable difference in the sequence.
    void OnCreate() override { Events().push_back("pointer sees " + (target ? target->Name() : "nothing")); }
};

// Does nothing itself; it gives StartRoutine a component to run the routine on.
class Host : public Engine::Component {};

}  // namespace SceneManagerTest

ENGINE_COMPONENT(SceneManagerTest::Marker)
ENGINE_COMPONENT(SceneManagerTest::Pointer)
ENGINE_COMPONENT(SceneManagerTest::Host)

namespace Engine {
namespace {

using namespace SceneManagerTest;

class SceneManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root and cache are static state shared by all tests. Clearing the cache
        // here makes each test load its own scene assets.
        Resources::SetRoot(MORVENT_TEST_FIXTURES_DIR "/scenes");
        Resources::ClearCache();
        world = std::make_unique<World>();
        // A set frame time keeps the frames independent of how fast the machine runs.
        world->SetFrameTime(1.0f / 60.0f);
        Events().clear();
    }
    void TearDown() override {
        // The world goes first, so its objects are gone before the cache that supplied their
        // scenes is emptied.
        world.reset();
        Resources::ClearCache();
    }
    // Loads the boot scene and then drops its events. It uses EXPECT because ASSERT cannot be used
    // in a function that returns a value, so a failed load is recorded and null still reaches the
    // caller.
    Scene* Boot() {
        Scene* boot = SceneManager::LoadBoot("Scenes/Boot");
        EXPECT_TRUE(boot);
        Events().clear();
        return boot;
    }

    LogCapture log;
    std::unique_ptr<World> world;
};

TEST_F(SceneManagerFixture, BootSceneLoadsAtOnceAsIndexZeroWithItsRootsAttachedBeforeActivation) {
    Scene* boot = SceneManager::LoadBoot("Scenes/Boot");
    ASSERT_TRUE(boot);
    EXPECT_EQ(world->SceneCount(), 1);
    EXPECT_EQ(world->GetScene(0), boot);
    EXPECT_EQ(world->ActiveScene(), boot);
    EXPECT_EQ(boot->Name(), "Boot");
    EXPECT_EQ(boot->RootCount(), 2);
    // The first root's creation already finds the second root through its reference.
    const std::vector<std::string> expected = {"create services", "enable services", "pointer sees UI",
                                               "create audio",    "enable audio",    "create ui",
                                               "enable ui"};
    // "pointer sees UI" comes before "create ui": the second root is attached and named while its
    // own creation call is still to come.
    EXPECT_EQ(Events(), expected);
    // A second boot load is refused with null and one error; it does not replace the first scene.
    EXPECT_EQ(SceneManager::LoadBoot("Scenes/Boot"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "already loaded"), 1);
}

TEST_F(SceneManagerFixture, AdditiveLoadAndUnloadRunInOrderWithTheirContinuationsAtStep11) {
    Scene* boot = Boot();
    SceneObject* host = SceneObject::Create("Host");
    Host* hostComponent = host->AddComponent<Host>();

    AsyncOperation load = SceneManager::LoadAdditiveAsync("Scenes/Map");
    EXPECT_FALSE(load.IsDone());
    // Making the map active in the handler shows that the scene can already be found when
    // completion is announced.
    load.Completed().Add([&](const AsyncOperation& op) {
        Events().push_back(std::string("completed ") + (op.Succeeded() ? "ok" : "failed"));
        Scene* map = SceneManager::FindScene("Scenes/Map");
        ASSERT_TRUE(map);
        world->SetActiveScene(map);
    });
    load.OnCompleted([](const AsyncOperation&) { Events().push_back("second handler"); });
    // The operation is passed by value, so the coroutine owns its copy across the suspension. The
    // lambda captures nothing, because captures would live in the lambda object and not in the
    // coroutine frame.
    auto waiter = [](AsyncOperation op) -> Routine {
        co_await op;
        Events().push_back("routine resumed");
    };
    StartRoutine(hostComponent, waiter(load));
    // Neither the request nor starting the routine does any visible work before a frame runs.
    EXPECT_TRUE(Events().empty());

    world->RunFrame();
    ASSERT_TRUE(load.IsDone());
    EXPECT_TRUE(load.Succeeded());
    const std::vector<std::string> loaded = {"create level",   "enable level",   "pointer sees Spawn",
                                             "create spawn",   "enable spawn",   "completed ok",
                                             "second handler", "routine resumed"};
    // Handlers run in the order they were added, and the waiting routine resumes after them.
    EXPECT_EQ(Events(), loaded);
    ASSERT_EQ(world->SceneCount(), 2);
    Scene* map = world->GetScene(1);
    EXPECT_EQ(map->Path(), "Scenes/Map");
    EXPECT_EQ(world->ActiveScene(), map);
    EXPECT_EQ(world->GetScene(0), boot);

    // A handler added after completion runs at once.
    bool late = false;
    load.OnCompleted([&](const AsyncOperation&) { late = true; });
    EXPECT_TRUE(late);

    // Taken before the unload, so the references can be seen to empty themselves once the objects
    // are destroyed.
    Ref<SceneObject> level(map->Root(0));
    Ref<Marker> spawnMarker(map->Root(1)->GetComponent<Marker>());
    Events().clear();
    AsyncOperation unload = SceneManager::UnloadAsync(map);
    unload.Completed().Add([](const AsyncOperation&) { Events().push_back("unloaded"); });
    EXPECT_TRUE(level.IsLive());  // marked now, removed at step 11
    world->RunFrame();
    ASSERT_TRUE(unload.Succeeded());
    // Both roots are disabled before either is destroyed, so no destroy call meets a scene that is
    // still partly enabled.
    const std::vector<std::string> unloaded = {"disable level", "disable spawn", "destroy level",
                                               "destroy spawn", "unloaded"};
    EXPECT_EQ(Events(), unloaded);
    EXPECT_TRUE(level.IsEmpty());
    EXPECT_TRUE(spawnMarker.IsEmpty());
    EXPECT_EQ(world->SceneCount(), 1);
    // The map was the active scene, so unloading it hands that role back to the boot scene.
    EXPECT_EQ(world->ActiveScene(), boot);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneManagerFixture, QueuedOperationsCompleteOneAtATimeInRequestOrder) {
    Boot();
    std::vector<std::string> order;
    auto record = [&](const char* name) {
        // The name is captured by value because the parameter ends when record() returns; the
        // order list outlives the handlers and is captured by reference.
        return [&order, name](const AsyncOperation&) { order.push_back(name); };
    };
    SceneManager::LoadAdditiveAsync("Scenes/Map").OnCompleted(record("map"));
    SceneManager::ReleaseUnreferencedAssetsAsync().OnCompleted(record("release"));
    AsyncOperation arena = SceneManager::LoadAdditiveAsync("Scenes/Arena");
    arena.OnCompleted(record("arena"));
    EXPECT_EQ(SceneManager::PendingCount(), 3);

    world->RunFrame();
    // The release runs right after the first load; the second load starts at that step 11, so its first
    // frame is the next one.
    EXPECT_EQ(order, (std::vector<std::string>{"map", "release"}));
    EXPECT_FALSE(arena.IsDone());
    world->RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"map", "release", "arena"}));
    ASSERT_EQ(world->SceneCount(), 3);
    EXPECT_EQ(world->GetScene(1)->Path(), "Scenes/Map");
    EXPECT_EQ(world->GetScene(2)->Path(), "Scenes/Arena");
    EXPECT_EQ(SceneManager::PendingCount(), 0);

    // An unload queued behind another completes in the same step 11 as the first.
    AsyncOperation unloadArena = SceneManager::UnloadAsync(world->GetScene(2));
    AsyncOperation unloadMap = SceneManager::UnloadAsync(world->GetScene(1));
    world->RunFrame();
    EXPECT_TRUE(unloadArena.Succeeded() && unloadMap.Succeeded());
    EXPECT_EQ(world->SceneCount(), 1);
}

TEST_F(SceneManagerFixture, LoadFramesDelayCompletionAndProgressRises) {
    Boot();
    // With 3 load frames, progress lies between 0 and 1 after frames one and two, and the scene is
    // added in frame three.
    SceneManager::SetLoadFrames(3);
    AsyncOperation load = SceneManager::LoadAdditiveAsync("Scenes/Map");
    EXPECT_FLOAT_EQ(load.Progress(), 0);
    world->RunFrame();
    EXPECT_FALSE(load.IsDone());
    const float first = load.Progress();
    EXPECT_GT(first, 0);
    world->RunFrame();
    EXPECT_FALSE(load.IsDone());
    EXPECT_GT(load.Progress(), first);
    EXPECT_LT(load.Progress(), 1);
    EXPECT_EQ(world->SceneCount(), 1);
    world->RunFrame();
    EXPECT_TRUE(load.Succeeded());
    EXPECT_FLOAT_EQ(load.Progress(), 1);
    EXPECT_EQ(world->SceneCount(), 2);
}

TEST_F(SceneManagerFixture, PathsThatNameNoSceneFailWithAnErrorAndAddNothing) {
    Boot();
    struct Case {
        const char* path;
        const char* fault;
    };
    const Case cases[] = {
        {"Scenes/Missing", "No scene at 'Scenes/Missing'"},
        {"Data/NotAScene", "No scene at 'Data/NotAScene'"},
        {"Scenes/Broken", "Scenes/Broken.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each case, so the counts belong to one path. The check after the loop
        // therefore sees the last case's messages, those of the broken scene.
        log.Clear();
        AsyncOperation load = SceneManager::LoadAdditiveAsync(c.path);
        world->RunFrame();
        EXPECT_TRUE(load.IsDone());
        EXPECT_FALSE(load.Succeeded());
        EXPECT_GE(log.Count(LogLevel::Error, c.fault), 1);
        EXPECT_EQ(world->SceneCount(), 1);
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "label: expected a string"), 1);
}

TEST_F(SceneManagerFixture, TheBootSceneAndScenesNotLoadedAreNeverUnloaded) {
    Scene* boot = Boot();
    AsyncOperation bootUnload = SceneManager::UnloadAsync(boot);
    AsyncOperation nullUnload = SceneManager::UnloadAsync(nullptr);
    world->RunFrame();
    EXPECT_TRUE(bootUnload.IsDone() && !bootUnload.Succeeded());
    EXPECT_TRUE(nullUnload.IsDone() && !nullUnload.Succeeded());
    // Both unloads fail, but the two together log this message just once.
    EXPECT_EQ(log.Count(LogLevel::Error, "never unloaded"), 1);
    EXPECT_EQ(world->SceneCount(), 1);
    EXPECT_TRUE(boot->Root(0)->GetComponent<Marker>()->IsCreated());
}

TEST_F(SceneManagerFixture, ReleasingAssetsKeepsHeldOnesAndDropsTheRest) {
    Boot();
    auto held = Resources::Load<SceneAsset>("Scenes/Map");
    // The result is dropped, leaving the cache as the holder of the arena, unlike the map held
    // above.
    Resources::Load<SceneAsset>("Scenes/Arena");
    EXPECT_TRUE(Resources::IsCached("Scenes/Boot"));
    AsyncOperation release = SceneManager::ReleaseUnreferencedAssetsAsync();
    EXPECT_TRUE(Resources::IsCached("Scenes/Arena"));  // not before step 11
    world->RunFrame();
    EXPECT_TRUE(release.Succeeded());
    EXPECT_FALSE(Resources::IsCached("Scenes/Arena"));
    // The boot scene is still loaded in the world, yet its asset is released: a live scene does
    // not hold the asset it came from.
    EXPECT_FALSE(Resources::IsCached("Scenes/Boot"));
    // The same address proves the entry survived. A reload would make a second object while the
    // held one is still alive.
    EXPECT_EQ(Resources::Load<SceneAsset>("Scenes/Map").get(), held.get());
}

// An operation with no request behind it counts as finished, so code that waits on it or adds a
// handler is not left hanging.
TEST_F(SceneManagerFixture, AnEmptyOperationReadsDoneAndFailed) {
    AsyncOperation empty;
    EXPECT_TRUE(empty.IsDone());
    EXPECT_FALSE(empty.Succeeded());
    EXPECT_FLOAT_EQ(empty.Progress(), 1);
    bool ran = false;
    empty.OnCompleted([&](const AsyncOperation&) { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace Engine
