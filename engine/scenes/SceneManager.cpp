/*
 * Builds scenes into the running world and passes load, unload and asset release requests through
 * a first-in, first-out queue. The static SceneManager calls queue a request and return its
 * handle; FrameEnd then takes the head through readiness check, work and completion. Only the head
 * is ever started, so a request is judged against the world its predecessors left behind. LoadBoot
 * bypasses the queue and builds at once.
 */
#include "engine/scenes/SceneManager.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/ObjectNodes.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"

namespace Engine {
namespace {

// Keeps what follows the last slash: "Scenes/Map1" gives "Map1", and a path without a slash is
// returned whole.
std::string SceneNameOf(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Compares addresses without reading through `scene`, so Start can test a pointer whose scene may
// be gone.
bool IsLoaded(World& world, const Scene* scene) {
    for (int i = 0; i < world.SceneCount(); ++i) {
        if (world.GetScene(i) == scene) return true;
    }
    return false;
}

// Builds the scene at `path` into a new scene of `world`: every root attached first, then activated in
// order, so creation calls can find the whole scene; objects those calls create without a parent join the
// new scene. Null (logged) when the path names no scene.
Scene* BuildScene(World& world, std::string_view path) {
    std::shared_ptr<SceneAsset> asset = Resources::Load<SceneAsset>(path);
    if (!asset) {
        Log::Error("No scene at '" + std::string(path) + "': a scene is a file <assets>/" +
                   std::string(path) + ".json with \"type\": \"Scene\".");
        return nullptr;
    }
    std::string error;
    std::vector<std::unique_ptr<SceneObject>> roots =
        ObjectNodes::Build(asset->Roots(), asset->Source(), error);
    if (!error.empty()) {
        Log::Error("Cannot build the scene '" + std::string(path) + "': " + error);
        return nullptr;
    }
    // The scene is created only after its objects were built without error, so a failed load
    // leaves no empty scene behind.
    Scene* scene = world.CreateScene(std::string(path), SceneNameOf(path));
    std::vector<SceneObject*> attached;
    attached.reserve(roots.size());
    // Ownership moves to the world here; `attached` keeps plain pointers for the activation loop.
    for (auto& root : roots) attached.push_back(world.AddRoot(std::move(root), scene, false));
    Scene* previous = world.SetLoadingScene(scene);
    for (SceneObject* root : attached) world.Activate(root);
    world.SetLoadingScene(previous);
    return scene;
}

class SceneSystem final : public WorldSystem {
public:
    enum class Kind { Load, Unload, Release };

    // Runs after the other systems' step-11 work.
    int Order() const override { return 1000; }

    AsyncOperation Enqueue(Kind kind, std::string path, Scene* scene) {
        Request request;
        request.kind = kind;
        request.path = std::move(path);
        request.scene = scene;
        request.operation = AsyncOperation::MakePending();
        AsyncOperation handle = request.operation;
        queue.push_back(std::move(request));
        // A request that finds the queue empty starts at once; otherwise FrameEnd starts it when
        // it reaches the head.
        if (queue.size() == 1) Start(queue.front());
        return handle;
    }

    // Completes requests in order until the head is not ready, so several can finish in one pass.
    // Returns whether any did.
    bool FrameEnd() override {
        World& world = World::Get();
        const long long frame = world.GetClock().frame;
        inFrameEnd = true;
        bool work = false;
        while (!queue.empty()) {
            Request& head = queue.front();
            if (!Ready(head, frame)) break;
            // Taken out of the queue before any work, because creation calls and continuations may
            // enqueue. If the queue is then empty, such a request starts immediately.
            Request done = std::move(head);
            queue.pop_front();
            bool success = !done.failed;
            if (success && done.kind == Kind::Load) success = BuildScene(world, done.path) != nullptr;
            if (success && done.kind == Kind::Release) Resources::ReleaseUnreferenced();
            // Continuations run inside this call and may already have started a new head, hence
            // the check of `started` below.
            done.operation.Complete(success);
            work = true;
            // An unload started here marks its objects, which the next pass of step 11 removes.
            if (!queue.empty() && !queue.front().started) Start(queue.front());
        }
        inFrameEnd = false;
        return work;
    }

    int loadFrames = 1;
    // Includes the started head, but not a request whose work or continuations are running, since
    // FrameEnd has already popped it.
    size_t Pending() const { return queue.size(); }

private:
    struct Request {
        Kind kind = Kind::Load;
        std::string path;
        Scene* scene = nullptr;
        AsyncOperation operation;
        bool started = false;
        bool failed = false;
        bool unloaded = false;  // set by the world when the unload finished
        int framesNeeded = 1;
        int framesCounted = 0;
        long long startFrame = -1;
        bool startedInFrameEnd = false;
        // Frame last added to framesCounted; -1 means none yet.
        long long lastCountedFrame = -1;
    };

    // Only an unload does real work here; loads and releases do theirs in FrameEnd. A rejected
    // unload is just marked failed, and Ready lets it complete with failure at the next check.
    void Start(Request& request) {
        World& world = World::Get();
        request.started = true;
        request.startFrame = world.GetClock().frame;
        request.startedInFrameEnd = inFrameEnd;
        request.framesNeeded = loadFrames;
        if (request.kind != Kind::Unload) return;
        Scene* scene = request.scene;
        // The order matters: IsUnloading reads the scene, so null and unlisted pointers must be
        // ruled out first. The test runs at start, not at request, so a second queued unload of
        // one scene fails once the first has removed it.
        if (!scene || !IsLoaded(world, scene) || scene->IsUnloading()) {
            Log::Error("UnloadAsync was given a scene that is not loaded: nothing is unloaded.");
            request.failed = true;
        } else if (world.GetScene(0) == scene) {
            Log::Error("The boot scene '" + scene->Path() + "' is never unloaded.");
            request.failed = true;
        } else {
            AsyncOperation operation = request.operation;
            // The callback finds its request by operation and sets a flag; completion itself stays
            // with FrameEnd.
            world.UnloadScene(scene, [this, operation] {
                for (Request& r : queue) {
                    if (r.operation == operation) r.unloaded = true;
                }
            });
        }
    }

    // Whether the head request completes in this pass of step 11 of `frame`.
    bool Ready(Request& request, long long frame) {
        if (request.failed) return true;
        switch (request.kind) {
            case Kind::Unload:
                return request.unloaded;
            case Kind::Release:
                return true;
            case Kind::Load:
                break;
        }
        // A frame counts once, and the frame of the start only when the start came before its step 11.
        const bool startFrameAfterEnd = request.startedInFrameEnd && frame == request.startFrame;
        // With one frame needed, a load started in frame 10 before FrameEnd counts frame 10 and
        // completes there; one started during FrameEnd of frame 10 waits for frame 11.
        // lastCountedFrame keeps repeated passes in one frame from counting twice.
        if (request.lastCountedFrame != frame && !startFrameAfterEnd) {
            request.lastCountedFrame = frame;
            ++request.framesCounted;
            // Waiting reports at most 0.9: with three frames needed the steps are 0.3, 0.6 and
            // 0.9.
            request.operation.SetProgress(0.9f * static_cast<float>(request.framesCounted) /
                                          static_cast<float>(request.framesNeeded));
        }
        return request.framesCounted >= request.framesNeeded;
    }

    std::deque<Request> queue;
    bool inFrameEnd = false;
};

SceneSystem& System() {
    return World::Get().GetSystem<SceneSystem>();
}

}  // namespace

Scene* SceneManager::LoadBoot(std::string_view path) {
    World& world = World::Get();
    if (world.SceneCount() != 0) {
        Log::Error("LoadBoot('" + std::string(path) +
                   "'): a boot scene is already loaded; load content with " + "LoadAdditiveAsync.");
        return nullptr;
    }
    Scene* scene = BuildScene(world, path);
    // Set after the build, so the boot objects' creation calls run before their scene is made
    // active here.
    if (scene) world.SetActiveScene(scene);
    return scene;
}

AsyncOperation SceneManager::LoadAdditiveAsync(std::string_view path) {
    return System().Enqueue(SceneSystem::Kind::Load, std::string(path), nullptr);
}

// `scene` is validated when the request starts, which may be frames after this call.
AsyncOperation SceneManager::UnloadAsync(Scene* scene) {
    return System().Enqueue(SceneSystem::Kind::Unload, "", scene);
}

AsyncOperation SceneManager::ReleaseUnreferencedAssetsAsync() {
    return System().Enqueue(SceneSystem::Kind::Release, "", nullptr);
}

// The clamp keeps the divisor in Ready above zero. Queued loads that have not started also take
// the new value.
void SceneManager::SetLoadFrames(int frames) {
    System().loadFrames = frames < 1 ? 1 : frames;
}

// Searches in index order, so of two scenes loaded from the same path the earlier one is returned.
Scene* SceneManager::FindScene(std::string_view path) {
    World& world = World::Get();
    for (int i = 0; i < world.SceneCount(); ++i) {
        if (world.GetScene(i)->Path() == path) return world.GetScene(i);
    }
    return nullptr;
}

int SceneManager::PendingCount() {
    return static_cast<int>(System().Pending());
}

}  // namespace Engine
