#pragma once
// Load-time hook: configures the analytics client with the build's application key (the first activation
// is not treated as an update) and activates it, before the first scene loads. A missing settings asset
// or a malformed key is logged (never the key itself) and leaves analytics inactive.

namespace Tessil::Analytics::Helpers {

class AnalyticsActivator {
public:
    AnalyticsActivator() = delete;

    static void Activate();
    // Always true; nothing calls it.
    static bool IsFirstLaunch() { return true; }
};

}  // namespace Tessil::Analytics::Helpers
