#pragma once
// The preferences store: small string and 32-bit integer values under text keys, kept for the next
// run. Keys are any UTF-8 text, dots included ("TimeManager.DaysOffset", "<preset>.sight"). A set value
// is visible to gets at once; it reaches the disk at Flush(). The store is one JSON file,
// "preferences.json", in the persistent-data folder. A value of another kind found in the file (a
// fraction, an object, a list, a boolean, a number beyond 32 bits) is kept as it is and written back
// unchanged until it is replaced; the gets give their fallback for it, GetJsonText shows it.
//
// Thread safety: every call may be made from any thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class JsonValue;

class Preferences {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    // Opens the store in `folder` and loads "<folder>/preferences.json". A missing file gives an empty
    // store. A file that cannot be read or parsed is renamed to "preferences.json.corrupt-<n>" (the
    // first unused n from 1), logged as an error, and the store starts empty; a leftover
    // "preferences.json.tmp" of an interrupted Flush is ignored.
    explicit Preferences(const std::filesystem::path& folder);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The process's store, opened on PersistentData::Folder() at the first call. While saving is turned
    // off there (PersistentData::DisableSaving), its Flush writes nothing and returns false, and a file
    // it cannot read is left where it is.
    static Preferences& Default();

    // The value under `key`, or `fallback` when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    // The value under `key`, or `fallback` when the key is missing or holds a string.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    // Store a value under `key`, replacing whatever it held (of either kind).
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    bool HasKey(std::string_view key) const;
    // True when `key` holds a string.
    bool IsString(std::string_view key) const;
    // The value under `key` as compact JSON text, whatever its kind ("\"text\"", "5", "{\"a\":1}");
    // empty when the key is missing.
    std::string GetJsonText(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store to its file atomically (temporary file, fsync, rename), so a crash leaves
    // either the previous or the new file. False, with a logged error, when the write failed; the
    // values stay in memory either way. Nothing is written without a call: values set since the last
    // Flush are lost if the process ends.
    bool Flush();

    const std::filesystem::path& FilePath() const { return path; }

private:
    // A value of another kind, kept as read from the file.
    struct OtherValue {
        std::shared_ptr<const JsonValue> json;
    };
    using Value = std::variant<std::string, std::int32_t, OtherValue>;

    struct DataFolderStore {};
    Preferences(const std::filesystem::path& folder, DataFolderStore);
    void Load();
    bool SavingDisabled() const;
    static JsonValue AsJson(const Value& value);

    std::filesystem::path path;
    bool inDataFolder = false;  // the Default() store, which follows PersistentData's saving switch
    mutable std::mutex mutex;
    std::map<std::string, Value, std::less<>> values;
};

}  // namespace Engine
