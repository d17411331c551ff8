#pragma once
// Loading and unloading scenes by resource path ("Scenes/Map1" -> assets/Scenes/Map1.json, a SceneAsset).
// The boot scene (index 0) loads synchronously at start-up and is never unloaded; content scenes load
// additively and unload asynchronously. Operations run one at a time in request order and complete at
// step 11 of a frame (see World.h), their continuations running at once in that step. Valid only while a
// world runs; each world has its own queue. Scene count, scenes by index and the active scene are on the
// world (World::SceneCount, GetScene, ActiveScene, SetActiveScene).

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/scenes/AsyncOperation.h"

namespace Engine {

class SceneManager {
public:
    // Loads the boot scene at once: its objects get their creation and enable calls in hierarchy order
    // before this returns, it becomes index 0 and the active scene. Returns null (logged) when the world
    // already has a scene or the path names no scene.
    static Scene* LoadBoot(std::string_view path);

    // Adds the scene at `path` after the ones loaded. It completes at step 11 of the frame in which the
    // operation has run for the load frame count (1 by default: a request before step 11 completes in the
    // same frame): its objects are built with their creation and enable calls in hierarchy order, then the
    // operation completes. The new scene does not become active by itself. A path that names no scene logs
    // an error and completes with failure, adding nothing.
    static AsyncOperation LoadAdditiveAsync(std::string_view path);

    // Unloads `scene`: its objects get disable then destroy calls at step 11 and read empty after it; the
    // scene leaves the list (the active scene falls back to index 0), then the operation completes. The
    // boot scene, a null scene or one no longer loaded logs an error and completes with failure.
    static AsyncOperation UnloadAsync(Scene* scene);

    // Drops cached assets that nothing holds (Resources::ReleaseUnreferenced) at step 11, then completes.
    static AsyncOperation ReleaseUnreferencedAssetsAsync();

    // Frames a load takes (tests); values below 1 count as 1. Applies to loads that start afterwards.
    static void SetLoadFrames(int frames);

    // The loaded scene whose path is `path`, or null.
    static Scene* FindScene(std::string_view path);
    // Operations requested and not yet complete.
    static int PendingCount();
};

}  // namespace Engine
