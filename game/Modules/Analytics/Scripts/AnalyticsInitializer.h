#pragma once
// Load-time hook: creates the object kObjectName at the world origin, kept across scene loads, carrying
// the SocialAnalytics component that reports app activations.

namespace Engine {
class SceneObject;
}

namespace Tessil::Analytics::Helpers {

class AnalyticsInitializer {
public:
    static constexpr const char* kObjectName = "[Analytics]";

    AnalyticsInitializer() = delete;

    // Returns the new object. Runs before the boot scene exists, so the object goes straight into the
    // set kept across loads (creating it in a scene would make a scene before the boot scene).
    static Engine::SceneObject* Init();
};

}  // namespace Tessil::Analytics::Helpers
