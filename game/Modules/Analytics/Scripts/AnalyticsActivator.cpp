/*
 * Checks the build's key before touching the analytics client, so a refused key leaves the client
 * neither configured nor activated.
 */
#include "Modules/Analytics/Scripts/AnalyticsActivator.h"

#include "Modules/Analytics/Scripts/AnalyticsBuildKey.h"
#include "engine/core/Startup.h"
#include "engine/log/Log.h"
#include "engine/services/ServiceClients.h"

namespace Tessil::Analytics::Helpers {

void AnalyticsActivator::Activate() {
    Activate(BuildApplicationKey());
}

void AnalyticsActivator::Activate(std::string_view key) {
    // Tested before the format, because an empty key is a normal build and earns an information
    // line instead of an error.
    if (key.empty()) {
        Engine::Log::Info(kNoKeyLog);
        return;
    }
    if (!Engine::AnalyticsClient::IsValidKey(key)) {
        Engine::Log::Error(
            "Analytics: the build's application key is not a 36-character key (8-4-4-4-12 hexadecimal "
            "digits); set MORVENT_ANALYTICS_KEY to the key the service issued. Analytics stays off.");
        return;
    }
    Engine::AnalyticsClient& client = Engine::ServiceClients::Analytics();
    // The client gets its key first, since activation relies on the configuration.
    client.Configure(key, false);
    client.Activate();
}

}  // namespace Tessil::Analytics::Helpers

ENGINE_STARTUP_FUNCTION(100, "AnalyticsActivator",
                        [] { Tessil::Analytics::Helpers::AnalyticsActivator::Activate(); })
