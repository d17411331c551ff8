#pragma once
// The analytics service the game reports its events to, behind an interface so that a build can plug in
// a real client and tests a recording one. The default client keeps events in a local file of the
// persistent-data folder and never opens a connection.
//
// Main thread only. The application key is a build setting; no client may log, show or store it.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // Stores the application key and whether the first activation counts as an update of an earlier
    // install. Call before Activate; a later call replaces both. Callers go through this interface, so
    // the default argument below is the one that applies.
    virtual void Configure(std::string_view key, bool firstActivationAsUpdate = false) = 0;
    // Starts the session. Without a valid configuration it logs an error (never the key) and stays
    // inactive. Activating again is harmless.
    virtual void Activate() = 0;
    // Reports one event with its parameters as a JSON object text. Events reported before activation are
    // dropped, as a real service would not accept them.
    virtual void SendEvent(std::string_view name, std::string_view jsonText) = 0;

    // True for a key of the form the service issues: 36 characters, 8-4-4-4-12 hexadecimal digits with
    // hyphens ("0f8fad5b-d9cb-469f-a165-70867728950e").
    static bool IsValidKey(std::string_view key);
};

// The default client: appends one JSON line per event ({"event": name, "parameters": {...}}) to
// kFileName in the persistent-data folder. When the file has grown past kMaxFileBytes it is renamed to
// kPreviousFileName (replacing the one before) and a new file begins, so the folder never grows without
// bound. Write failures are logged and the event is lost; nothing is retried.
class LocalFileAnalyticsClient final : public AnalyticsClient {
public:
    static constexpr const char* kFileName = "AnalyticsEvents.log";
    static constexpr const char* kPreviousFileName = "AnalyticsEvents.previous.log";
    static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

    void Configure(std::string_view key, bool firstActivationAsUpdate = false) override;
    void Activate() override;
    void SendEvent(std::string_view name, std::string_view jsonText) override;

    bool IsConfigured() const { return configured; }
    bool IsActive() const { return active; }
    bool FirstActivationAsUpdate() const { return firstActivationAsUpdate; }

private:
    bool configured = false;
    bool active = false;
    bool firstActivationAsUpdate = false;
};

}  // namespace Engine
