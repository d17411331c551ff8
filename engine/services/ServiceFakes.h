#pragma once
// Recording clients for tests: install them with ServiceClients::UseAnalytics / UseSocial and read what
// the code under test asked for. They never open a connection.

#include <string>
#include <vector>

#include "engine/services/AnalyticsClient.h"
#include "engine/services/SocialClient.h"

namespace Engine {

class RecordingAnalyticsClient final : public AnalyticsClient {
public:
    struct Event {
        std::string name;
        std::string jsonText;
    };

    void Configure(std::string_view key, bool firstActivationAsUpdate = false) override;
    void Activate() override { ++activations; }
    // Records every event, activated or not, so tests can see events sent too early.
    void SendEvent(std::string_view name, std::string_view jsonText) override;

    int configurations = 0;
    std::string key;
    bool firstActivationAsUpdate = true;  // so a test sees Configure set it
    int activations = 0;
    std::vector<Event> events;
};

// Initialisation answers `initializeResult` at the next frame (through ServiceClients::RunNextFrame) and
// makes IsInitialized follow it.
class RecordingSocialClient final : public SocialClient {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(InitializeCallback onDone) override;
    // Counted only while initialised; `ignoredActivations` counts the others.
    void ActivateApp() override;

    bool initializeResult = true;
    bool initialized = false;
    int initializeCalls = 0;
    int activations = 0;
    int ignoredActivations = 0;
};

}  // namespace Engine
