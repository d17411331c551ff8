#include "Modules/Analytics/Scripts/SocialAnalytics.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/services/ServiceClients.h"

ENGINE_COMPONENT(SocialAnalytics)

void SocialAnalytics::OnFirstFrame() {
    ReportActivation();
}

void SocialAnalytics::OnFocusChanged(bool hasFocus) {
    if (hasFocus) ReportActivation();
}

void SocialAnalytics::ReportActivation() {
    Engine::SocialClient& social = Engine::ServiceClients::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The completion comes a frame later; it looks the client up again, since the component (or the
    // installed client) may be gone by then.
    social.Initialize([self = Engine::Ref<SocialAnalytics>(this)](bool) {
        if (!self.IsAlive()) return;
        Engine::SocialClient& client = Engine::ServiceClients::Social();
        if (client.IsInitialized()) {
            client.ActivateApp();
        } else {
            Engine::Log::Warning(kInitFailedLog);
        }
    });
}
