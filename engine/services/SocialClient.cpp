/*
 * Defers the local client's initialisation through ServiceClients::RunNextFrame and counts
 * activations reported after it.
 */
#include "engine/services/SocialClient.h"

#include "engine/log/Log.h"
#include "engine/services/ServiceClients.h"

namespace Engine {

void LocalSocialClient::Initialize(InitializeCallback onDone) {
    ServiceClients::RunNextFrame([this, onDone = std::move(onDone)] {
        // Set before the callback, which may already call ActivateApp.
        initialized = true;
        if (onDone) onDone(true);
    });
}

void LocalSocialClient::ActivateApp() {
    if (!initialized) {
        Log::Warning("Social: an app activation was reported before initialisation; ignored.");
        return;
    }
    ++activations;
}

}  // namespace Engine
