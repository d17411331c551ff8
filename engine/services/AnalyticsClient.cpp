#include "engine/services/AnalyticsClient.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/PersistentData.h"

namespace Engine {

bool AnalyticsClient::IsValidKey(std::string_view key) {
    if (key.size() != 36) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (hyphenPlace ? c != '-' : std::isxdigit(c) == 0) return false;
    }
    return true;
}

void LocalFileAnalyticsClient::Configure(std::string_view key, bool firstActivationAsUpdate) {
    // The key itself is only checked: the local client has nowhere to send it, and it must never reach
    // the log or the event file.
    configured = IsValidKey(key);
    this->firstActivationAsUpdate = firstActivationAsUpdate;
    if (!configured) {
        Log::Error(
            "Analytics: the application key is not a 36-character key (8-4-4-4-12 hexadecimal digits); "
            "fix the build setting. Events stay unsent.");
    }
}

void LocalFileAnalyticsClient::Activate() {
    if (!configured) {
        Log::Error(
            "Analytics: activation needs a valid application key (Configure first); staying inactive.");
        return;
    }
    active = true;
}

void LocalFileAnalyticsClient::SendEvent(std::string_view name, std::string_view jsonText) {
    if (!active) return;
    JsonValue line = JsonValue::MakeObject();
    line.Set("event", JsonValue(name));
    // Parameters that are a JSON object are kept as such; any other text is kept verbatim as a string, so
    // a line always stays one valid JSON line whatever the caller passed.
    JsonParseResult parameters = JsonParse(jsonText);
    line.Set("parameters", parameters.ok && parameters.value.IsObject() ? std::move(parameters.value)
                                                                        : JsonValue(jsonText));

    const std::filesystem::path folder = PersistentData::Folder();
    const std::filesystem::path file = folder / kFileName;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size >= kMaxFileBytes) {
        std::filesystem::rename(file, folder / kPreviousFileName, error);
        if (error) Log::Warning("Analytics: could not start a new event file: " + error.message());
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << JsonWrite(line) << '\n';
    if (!out) Log::Error("Analytics: could not append to " + file.string() + "; the event is lost.");
}

}  // namespace Engine
