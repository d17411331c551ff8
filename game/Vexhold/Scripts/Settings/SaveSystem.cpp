/*
 * Turns short save names into JSON file operations and keeps a copy of text that could not be
 * fully used. Load in the header checks the name, gets an object from ReadObject, lays it over a
 * new record and hands rejected fields to ReportFields. Both helpers use KeepAside, so a damaged
 * file is copied before a later save can replace it.
 */
#include "Vexhold/Scripts/Settings/SaveSystem.h"

#include "engine/log/Log.h"
#include "engine/storage/PersistentData.h"

namespace Quenra::Vexhold {

namespace {

// Explicit ASCII ranges keep the test independent of the locale. Dots and slashes fail it, so
// neither "Settings.json" nor "../Settings" passes.
bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_') return false;
    }
    return true;
}

}  // namespace

// A new save file must be added to this list, or CheckFileName refuses it; DeleteAllSaves then
// covers it as well.
const std::vector<std::string>& SaveSystem::KnownFileNames() {
    // The settings file of DefaultSettingsPreset.
    static const std::vector<std::string> names = {"Settings"};
    return names;
}

bool SaveSystem::CheckFileName(std::string_view fileName, std::string_view operation) {
    if (!IsPlainName(fileName)) {
        Engine::Log::Error("SaveSystem: refused to " + std::string(operation) + " '" + std::string(fileName) +
                           "': a save name consists of letters, digits and underscores only.");
        return false;
    }
    // The comparison is case-sensitive: "settings" is a plain name but is still refused.
    for (const std::string& known : KnownFileNames()) {
        if (known == fileName) return true;
    }
    Engine::Log::Error("SaveSystem: refused to " + std::string(operation) + " '" + std::string(fileName) +
                       "': it is not one of the framework's save files.");
    return false;
}

std::string SaveSystem::SavePath() {
    return Engine::PersistentData::Folder().string() + "/";
}

std::string SaveSystem::FileNameOf(std::string_view fileName) {
    return std::string(fileName) + ".json";
}

bool SaveSystem::WriteText(std::string_view fileName, const std::string& text) {
    return Engine::PersistentData::WriteAllText(FileNameOf(fileName), text);
}

std::optional<Engine::JsonValue> SaveSystem::ReadObject(std::string_view fileName, std::string& text) {
    const std::string name = FileNameOf(fileName);
    // Only a missing file gives std::nullopt. The failures below return an empty object, so the
    // caller still gets a record, filled with defaults.
    if (!Engine::PersistentData::Exists(name)) return std::nullopt;
    if (!Engine::PersistentData::ReadAllText(name, text)) {
        Engine::Log::Error("SaveSystem: could not read '" + name + "'; its defaults are used.");
        return Engine::JsonValue::MakeObject();
    }
    Engine::JsonParseResult parsed = Engine::JsonParse(text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        // Copied before logging because the message names the copy. For empty text the name comes
        // back empty and the message ends without one.
        const std::string aside = KeepAside(fileName, text);
        Engine::Log::Error("SaveSystem: '" + name + "' holds no JSON object (" +
                           (parsed.ok ? std::string("another JSON value") : parsed.error) +
                           "); its defaults are used" +
                           (aside.empty() ? std::string(".") : ", and its text is kept as '" + aside + "'."));
        return Engine::JsonValue::MakeObject();
    }
    // A member of a local is not moved implicitly on return, so without std::move the whole JSON
    // tree would be copied.
    return std::move(parsed.value);
}

void SaveSystem::ReportFields(std::string_view fileName, const std::vector<std::string>& problems,
                              const std::string& text) {
    const std::string name = FileNameOf(fileName);
    for (const std::string& problem : problems) {
        // "key: reason"; the settings records' keys are plain names.
        const std::size_t colon = problem.find(": ");
        // Splits at the first ": ", so later colons stay in the reason. "msaa: wrong kind" gives
        // key "msaa" and reason "wrong kind".
        const std::string key = colon == std::string::npos ? problem : problem.substr(0, colon);
        const std::string reason = colon == std::string::npos ? "cannot be read" : problem.substr(colon + 2);
        Engine::Log::Warning("SaveSystem: '" + name + "' key '" + key + "': " + reason +
                             "; the default value is kept.");
    }
    const std::string aside = KeepAside(fileName, text);
    if (!aside.empty()) {
        Engine::Log::Warning("SaveSystem: every other value of '" + name +
                             "' is kept; its original text is kept as '" + aside + "'.");
    }
}

// Loading the same damaged file repeatedly reuses one copy. If copy 1 holds other text and copy 2
// does not exist, copy 2 is written. A copy that cannot be read counts as taken and is left alone.
// A failed write ends the search at once with an empty name, as does finding all 9999 names taken.
std::string SaveSystem::KeepAside(std::string_view fileName, const std::string& text) {
    if (text.empty()) return {};  // nothing to lose
    const std::string name = FileNameOf(fileName);
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = name + ".corrupt-" + std::to_string(n);
        if (Engine::PersistentData::Exists(aside)) {
            std::string kept;
            if (Engine::PersistentData::ReadAllText(aside, kept) && kept == text) return aside;
            continue;
        }
        return Engine::PersistentData::WriteAllText(aside, text) ? aside : std::string();
    }
    return {};
}

// Removes only the ".json" file; copies made by KeepAside stay in the folder. The same holds for
// DeleteAllSaves.
bool SaveSystem::DeleteSave(std::string_view fileName) {
    if (!CheckFileName(fileName, "delete")) return false;
    return Engine::PersistentData::Delete(FileNameOf(fileName));
}

void SaveSystem::DeleteAllSaves() {
    for (const std::string& name : KnownFileNames()) Engine::PersistentData::Delete(FileNameOf(name));
}

}  // namespace Quenra::Vexhold
