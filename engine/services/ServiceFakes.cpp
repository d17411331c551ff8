/*
 * Counts or stores the calls made to the recording clients, and answers social initialisation
 * through ServiceClients::RunNextFrame.
 */
#include "engine/services/ServiceFakes.h"

#include "engine/services/ServiceClients.h"

namespace Engine {

void RecordingAnalyticsClient::Configure(std::string_view value, bool asUpdate) {
    ++configurations;
    key = std::string(value);
    firstActivationAsUpdate = asUpdate;
}

void RecordingAnalyticsClient::SendEvent(std::string_view name, std::string_view jsonText) {
    events.push_back({std::string(name), std::string(jsonText)});
}

void RecordingSocialClient::Initialize(InitializeCallback onDone) {
    ++initializeCalls;
    // The lambda captures `this`, so the client must still exist when it runs. It reads
    // initializeResult then, so a test can still change the answer after calling Initialize.
    ServiceClients::RunNextFrame([this, onDone = std::move(onDone)] {
        initialized = initializeResult;
        if (onDone) onDone(initialized);
    });
}

void RecordingSocialClient::ActivateApp() {
    if (initialized) {
        ++activations;
    } else {
        ++ignoredActivations;
    }
}

}  // namespace Engine
