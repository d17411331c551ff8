/*
 * Serialises an event's parameters once and gives that same text to the analytics client and then
 * to the debug log, so both show identical content.
 */
#include "Modules/Analytics/Scripts/Analytics.h"

#include <cmath>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/services/ServiceClients.h"

namespace Tessil::Analytics {

Analytics::AnalyticsEventBuilder& Analytics::AnalyticsEventBuilder::Param(std::string_view paramName,
                                                                          std::string_view paramValue) {
    _parameters.Set(paramName, paramValue);
    return *this;
}

void Analytics::AnalyticsEventBuilder::Send() const {
    const std::string text = ParametersText();
    Engine::ServiceClients::Analytics().SendEvent(_key, text);
    Analytics::Log(_key, text);
}

void Analytics::Log(std::string_view key, std::string_view value) {
    std::string line = kLogPrefix;
    line.append(key).append(kLogSeparator).append(value).append(kLogSuffix);
    Engine::Log::Info(line);
}

int Analytics::RoundTime(float startTime, float endTime) {
    // From 0 to 61.5 gives 6.15, then 7, then 70. Reversed times round towards zero before the
    // sign is dropped: 25 to 0 gives -2.5, then -2, then 20.
    const double rounded = std::ceil((static_cast<double>(endTime) - startTime) / 10.0) * 10.0;
    return static_cast<int>(std::abs(rounded));
}

}  // namespace Tessil::Analytics
