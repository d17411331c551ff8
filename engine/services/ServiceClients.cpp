/*
 * Chooses between installed and default service clients, and delivers callbacks one frame later.
 * All calls share one process-wide State; RunNextFrame starts a routine on a host component that
 * lives in the current world's persistent scene.
 */
#include "engine/services/ServiceClients.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// Runs the clients' completions as routines; lives on the persistent object ServiceClients::kHostName.
class ServiceCallbackHost final : public Component {
public:
    ServiceCallbackHost() { SkipFrameCalls(); }
};

// `callback` is taken by value so that the coroutine owns it while suspended; a reference could
// dangle by the next frame.
Routine DeliverNextFrame(std::function<void()> callback) {
    co_await Wait::NextFrame();
    callback();
}

struct State {
    std::unique_ptr<LocalFileAnalyticsClient> defaultAnalytics = std::make_unique<LocalFileAnalyticsClient>();
    std::unique_ptr<LocalSocialClient> defaultSocial = std::make_unique<LocalSocialClient>();
    AnalyticsClient* analytics = nullptr;
    SocialClient* social = nullptr;
    Ref<ServiceCallbackHost> host;
};

State& Get() {
    static State state;
    return state;
}

// The state outlives a world but the host does not, so a dead reference leads to a new host in the
// given world.
ServiceCallbackHost* Host(World& world) {
    State& s = Get();
    if (s.host.IsAlive()) return s.host.Get();
    SceneObject* object =
        world.AddRoot(std::make_unique<SceneObject>(ServiceClients::kHostName), world.PersistentScene());
    s.host = Ref<ServiceCallbackHost>(object->AddComponent<ServiceCallbackHost>());
    return s.host.Get();
}

}  // namespace

AnalyticsClient& ServiceClients::Analytics() {
    State& s = Get();
    return s.analytics ? *s.analytics : *s.defaultAnalytics;
}

SocialClient& ServiceClients::Social() {
    State& s = Get();
    return s.social ? *s.social : *s.defaultSocial;
}

void ServiceClients::UseAnalytics(AnalyticsClient* client) {
    Get().analytics = client;
}

void ServiceClients::UseSocial(SocialClient* client) {
    Get().social = client;
}

// Installed clients stay in place; references to the old defaults become invalid.
void ServiceClients::ResetDefaultsForTests() {
    State& s = Get();
    s.defaultAnalytics = std::make_unique<LocalFileAnalyticsClient>();
    s.defaultSocial = std::make_unique<LocalSocialClient>();
}

bool ServiceClients::RunNextFrame(std::function<void()> callback) {
    World* world = World::Current();
    if (!world) {
        Log::Error(
            "Service clients: no world is running, so a completion cannot be delivered; start the "
            "world before initialising a service.");
        return false;
    }
    // An empty callback counts as delivered and creates no host, but it still needs a running
    // world.
    if (!callback) return true;
    ServiceCallbackHost* host = Host(*world);
    return !StartRoutine(host, DeliverNextFrame(std::move(callback))).IsEmpty();
}

}  // namespace Engine
