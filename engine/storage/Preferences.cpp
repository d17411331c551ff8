/*
 * Holds the preferences in a sorted map in memory, filled once from a JSON file by the constructor
 * and written back whole by Flush. Gets and sets work on the map alone, under the store's mutex.
 * Load sorts each member into text, a 32-bit integer or an untouched JSON value, and AsJson
 * reverses that for Flush and GetJsonText. A file that fails to load is normally renamed first,
 * because the next Flush would otherwise replace it with the nearly empty map.
 */
#include "engine/storage/Preferences.h"

#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/PersistentData.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

// Renames a file that could not be loaded to "<file>.corrupt-<n>" so a later Flush cannot destroy it.
void KeepAside(const fs::path& file, const std::string& why) {
    std::error_code error;
    // Tries numbers in turn until one is unused: with ".corrupt-1" present, the file becomes
    // ".corrupt-2". The bound keeps the search finite.
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, error)) continue;
        fs::rename(file, aside, error);
        // A failed rename ends the search, since the cause is unlikely to depend on the number;
        // the final message then reports it.
        if (error) break;
        Log::Error("Preferences: '" + file.string() + "' could not be loaded (" + why + "); kept it as '" +
                   aside.string() + "' and started with empty preferences.");
        return;
    }
    Log::Error("Preferences: '" + file.string() + "' could not be loaded (" + why +
               ") nor kept aside; started with empty preferences, and the next Flush replaces it.");
}

}  // namespace

JsonValue Preferences::AsJson(const Value& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return JsonValue(*text);
    if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) return JsonValue(*number);
    // Only Load creates an OtherValue, always with make_shared, so the pointer is not null here.
    return *std::get<OtherValue>(value).json;
}

Preferences::Preferences(const fs::path& folder) : path(folder / fs::path(kFileName)) {
    Load();
}

Preferences::Preferences(const fs::path& folder, DataFolderStore)
    : path(folder / fs::path(kFileName)), inDataFolder(true) {
    Load();
}

Preferences& Preferences::Default() {
    // The folder is looked up once, when the static is built; a later SetFolder does not move this
    // store.
    static Preferences store(PersistentData::Folder(), DataFolderStore{});
    return store;
}

// Stores opened on an explicit folder ignore the switch and keep saving.
bool Preferences::SavingDisabled() const {
    return inDataFolder && PersistentData::IsSavingDisabled();
}

// Runs only from the constructors, before another thread can see the object, so it takes no lock.
void Preferences::Load() {
    std::string text, reason;
    switch (ReadWholeFile(path, text, &reason)) {
        case FileReadStatus::Missing:
            return;
        case FileReadStatus::Failed:
            // A data folder that cannot be used was reported at start-up; nothing there is moved.
            if (!SavingDisabled()) KeepAside(path, reason);
            return;
        case FileReadStatus::Ok:
            break;
    }
    JsonParseResult parsed = JsonParse(text);
    if (!parsed.ok) {
        KeepAside(path, parsed.error);
        return;
    }
    if (!parsed.value.IsObject()) {
        KeepAside(path, "expected an object of keys and values");
        return;
    }
    const JsonValue& object = parsed.value;
    for (std::size_t i = 0; i < object.Size(); ++i) {
        const std::string& key = object.KeyAt(i);
        const JsonValue& value = object.At(i);
        if (value.IsString()) {
            values.insert_or_assign(key, value.AsString());
        } else if (value.IsInteger() && std::in_range<std::int32_t>(value.AsInteger())) {
            values.insert_or_assign(key, static_cast<std::int32_t>(value.AsInteger()));
        } else {
            Log::Warning("Preferences: '" + path.string() + "': the value of '" + key +
                         "' is neither a string nor a 32-bit integer; it is kept as it is.");
            // The JSON value is copied into shared storage because `parsed` is destroyed when Load
            // returns.
            values.insert_or_assign(key, OtherValue{std::make_shared<const JsonValue>(value)});
        }
    }
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex);
    // The map's std::less<> comparator lets find take a string_view without building a
    // std::string.
    auto it = values.find(key);
    if (it == values.end()) return std::string(fallback);
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(fallback);
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const std::int32_t* number = std::get_if<std::int32_t>(&it->second)) return *number;
    return fallback;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex);
    // Replaces whatever kind was there, including a value kept as raw JSON.
    values.insert_or_assign(std::string(key), std::string(value));
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(mutex);
    values.insert_or_assign(std::string(key), value);
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    return values.find(key) != values.end();
}

bool Preferences::IsString(std::string_view key) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<std::string>(it->second);
}

std::string Preferences::GetJsonText(std::string_view key) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) return {};
    // The value is converted and written while the lock is held, since `it` would not survive a
    // concurrent delete.
    return JsonWrite(AsJson(it->second), JsonStyle::Compact);
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex);
    values.clear();
}

bool Preferences::Flush() {
    if (SavingDisabled()) return false;
    // Held through the file write, so two flushes of this store cannot interleave and the file
    // matches one state of the map.
    std::lock_guard lock(mutex);
    JsonValue object = JsonValue::MakeObject();
    // The map iterates in key order, so members are written sorted by key, not in the order they
    // were set or read.
    for (const auto& [key, value] : values) object.Set(key, AsJson(value));
    std::string text = JsonWrite(object, JsonStyle::Pretty);
    text += '\n';
    return WriteFileAtomically(path, text);
}

}  // namespace Engine
