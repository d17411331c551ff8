#include "Modules/Analytics/Scripts/AnalyticsActivator.h"

#include <memory>
#include <string>

#include "Modules/Analytics/Scripts/AnalyticsSettings.h"
#include "engine/core/Startup.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/ServiceClients.h"

namespace Tessil::Analytics::Helpers {

void AnalyticsActivator::Activate() {
    const std::shared_ptr<AnalyticsSettings> settings =
        Engine::Resources::Load<AnalyticsSettings>(AnalyticsSettings::kResourcePath);
    if (!settings) {
        Engine::Log::Error(std::string("Analytics: no settings at ") + AnalyticsSettings::kResourcePath +
                           "; add the asset with the build's application key. Analytics stays inactive.");
        return;
    }
    if (!Engine::AnalyticsClient::IsValidKey(settings->ApplicationKey())) {
        Engine::Log::Error(std::string("Analytics: the application key in ") +
                           AnalyticsSettings::kResourcePath +
                           " is not a 36-character key (8-4-4-4-12 hexadecimal digits). Analytics stays "
                           "inactive.");
        return;
    }
    Engine::AnalyticsClient& client = Engine::ServiceClients::Analytics();
    client.Configure(settings->ApplicationKey(), false);
    client.Activate();
}

}  // namespace Tessil::Analytics::Helpers

ENGINE_STARTUP_FUNCTION(100, "AnalyticsActivator",
                        [] { Tessil::Analytics::Helpers::AnalyticsActivator::Activate(); })
