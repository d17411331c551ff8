#pragma once
// The small wrapper through which the game reports analytics events: Key(name) starts an event, Param
// adds its parameters (all texts), Send hands the event with its parameters as one JSON object text to the
// analytics client and writes the report to the debug log.
//
//     Analytics::Key("round_ended").Param("result", "win").Param("kills", "3").Send();
//     // log: <color=green>[Analytics] >> round_ended : {"result":"win","kills":"3"}</color>

#include <string>
#include <string_view>

#include "engine/storage/OrderedTextMap.h"

namespace Tessil::Analytics {

class Analytics {
public:
    // Every report's log line is kLogPrefix + key + kLogSeparator + value + kLogSuffix.
    static constexpr const char* kLogPrefix = "<color=green>[Analytics] >> ";
    static constexpr const char* kLogSeparator = " : ";
    static constexpr const char* kLogSuffix = "</color>";

    // One event under construction; it holds its name and its parameters in the order they were set.
    class AnalyticsEventBuilder {
    public:
        explicit AnalyticsEventBuilder(std::string key) : _key(std::move(key)) {}

        // Sets a parameter; setting a name again replaces its value and keeps its place.
        AnalyticsEventBuilder& Param(std::string_view paramName, std::string_view paramValue);
        // The parameters as one JSON object of strings, in insertion order ({} without parameters).
        std::string ParametersText() const { return _parameters.ToJsonObjectText(); }
        const std::string& Key() const { return _key; }
        // Reports the event to the analytics client, then writes its log line.
        void Send() const;

    private:
        std::string _key;
        Engine::OrderedTextMap _parameters;
    };

    Analytics() = delete;

    static AnalyticsEventBuilder Key(std::string key) { return AnalyticsEventBuilder(std::move(key)); }
    // Writes one report line to the debug log.
    static void Log(std::string_view key, std::string_view value);
    // The duration from startTime to endTime (seconds) rounded up to the next multiple of 10 seconds, as a
    // non-negative whole number: |ceil((end - start) / 10) * 10|.
    static int RoundTime(float startTime, float endTime);
};

}  // namespace Tessil::Analytics
