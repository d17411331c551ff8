#pragma once
// Load-time hook: configures the analytics client with the build's application key (the first activation
// is not treated as an update) and activates it, before the first scene loads. A build without a key
// (the default) leaves analytics off and says so once; a malformed key is logged as an error (never the
// key itself) and leaves analytics off too. Reports then reach only the debug log.

#include <string_view>

namespace Tessil::Analytics::Helpers {

class AnalyticsActivator {
public:
    static constexpr const char* kNoKeyLog =
        "Analytics: this build has no application key (the build setting MORVENT_ANALYTICS_KEY), so "
        "analytics is off; reports reach only the debug log.";

    AnalyticsActivator() = delete;

    // Activates with BuildApplicationKey().
    static void Activate();
    // Activates with `key`: empty leaves analytics off, a malformed key is refused.
    static void Activate(std::string_view key);
    // Always true; nothing calls it.
    static bool IsFirstLaunch() { return true; }
};

}  // namespace Tessil::Analytics::Helpers
