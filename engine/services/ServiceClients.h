#pragma once
// Where the game finds its service clients. The default clients (LocalFileAnalyticsClient,
// LocalSocialClient) serve until another client is installed; installed clients are not owned and must
// outlive their installation. Main thread only.
//
//     Engine::ServiceClients::Analytics().SendEvent("match_started", R"({"plays":"1"})");

#include <functional>

#include "engine/services/AnalyticsClient.h"
#include "engine/services/SocialClient.h"

namespace Engine {

class ServiceClients {
public:
    ServiceClients() = delete;

    static AnalyticsClient& Analytics();
    static SocialClient& Social();
    // Installs `client` for every later call; nullptr returns to the default client.
    static void UseAnalytics(AnalyticsClient* client);
    static void UseSocial(SocialClient* client);
    // Replaces the default clients by fresh ones (tests that start from a new process state).
    static void ResetDefaultsForTests();

    // Runs `callback` on the main thread at step 6 of the next frame of the running world (clients use
    // it to deliver completions). The callbacks run from a routine host kept across scene loads, the
    // object kHostName, created on first use in each world. Without a running world it logs an error and
    // returns false; the callback never runs.
    static constexpr const char* kHostName = "[Services]";
    static bool RunNextFrame(std::function<void()> callback);
};

}  // namespace Engine
