#pragma once
// The build's analytics settings, authored at kResourcePath: the application key the analytics service
// issued for this build (a 36-character key, 8-4-4-4-12 hexadecimal digits). The key goes only to the
// analytics client's configuration; it is never logged or shown.

#include <string>

#include "engine/resources/Asset.h"

namespace Tessil::Analytics::Helpers {

class AnalyticsSettings : public Engine::Asset {
public:
    static constexpr const char* kResourcePath = "Settings/AnalyticsSettings";

    template <class V>
    void Fields(V& v) {
        v("applicationKey", applicationKey);
    }

    const std::string& ApplicationKey() const { return applicationKey; }

    // Authored.
    std::string applicationKey;
};

}  // namespace Tessil::Analytics::Helpers
