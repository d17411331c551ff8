#pragma once
// The social service that is told every time the app is activated, behind an interface so that a build
// can plug in a real client and tests a recording one. The default client succeeds at once (its callback
// still waits for the next frame) and only counts activations; it never opens a connection.
//
// Main thread only.

#include <functional>

namespace Engine {

class SocialClient {
public:
    using InitializeCallback = std::function<void(bool success)>;

    virtual ~SocialClient() = default;

    virtual bool IsInitialized() const = 0;
    // Starts initialisation. `onDone` runs on the main thread at step 6 of the next frame (never inside
    // this call) with whether the client is now initialised; an empty callback is allowed.
    virtual void Initialize(InitializeCallback onDone) = 0;
    // Reports one app activation. Ignored (logged as a warning) while not initialised.
    virtual void ActivateApp() = 0;
};

// The default client: initialisation always succeeds; activations are counted.
class LocalSocialClient final : public SocialClient {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(InitializeCallback onDone) override;
    void ActivateApp() override;

    int ActivationCount() const { return activations; }

private:
    bool initialized = false;
    int activations = 0;
};

}  // namespace Engine
