#pragma once
// The framework's store of JSON files in the persistent-data folder. A file name is given without folder
// or extension ("Settings" is the file "Settings.json"); only the names the framework uses are accepted
// (KnownFileNames), and each must consist of letters, digits and underscores, so nothing else in the
// folder (the preferences store, other saves) is ever read, written or deleted.
//
// - Save(record, name): writes the record as one pretty-printed JSON object (keys in field declaration
//   order) atomically: the file holds either its old text or the whole new one, never part of it.
// - Load<T>(name): a new T with the values of the file laid over it. Keys the file lacks keep the new
//   record's values, keys T lacks are ignored, and a value of the wrong kind keeps that field's new-record
//   value (logged as a warning). std::nullopt when there is no file. A file that is not a JSON object is
//   logged and read as a new record, so its owner continues from the defaults.
// - DeleteSave(name), DeleteAllSaves(): remove the file, or every known file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Fields.h"
#include "engine/storage/Json.h"

namespace Quenra::Vexhold {

class SaveSystem {
public:
    SaveSystem() = delete;

    // The names Save, Load and the deletes accept.
    static const std::vector<std::string>& KnownFileNames();
    // True for a known name made of letters, digits and underscores; otherwise logs an error naming the
    // operation and returns false.
    static bool CheckFileName(std::string_view fileName, std::string_view operation);
    // The folder the files live in, followed by "/".
    static std::string SavePath();

    // False (logged) when the name is refused or the file could not be written; the old file is then kept.
    template <class T>
    static bool Save(const T& record, std::string_view fileName) {
        if (!CheckFileName(fileName, "save")) return false;
        return WriteText(fileName, Engine::ToJsonText(record, Engine::JsonStyle::Pretty));
    }

    template <class T>
    static std::optional<T> Load(std::string_view fileName) {
        if (!CheckFileName(fileName, "load")) return std::nullopt;
        std::optional<Engine::JsonValue> json = ReadObject(fileName);
        if (!json) return std::nullopt;
        T record{};
        FieldOverlay overlay{*json, fileName};
        record.Fields(overlay);
        return record;
    }

    static bool DeleteSave(std::string_view fileName);
    static void DeleteAllSaves();

private:
    // Lays each present key of `object` onto its field; a failed field keeps its value.
    struct FieldOverlay {
        const Engine::JsonValue& object;
        std::string_view fileName;

        template <class F>
        void operator()(std::string_view key, F& field) {
            const Engine::JsonValue* value = object.Find(key);
            if (!value) return;
            const Engine::ReadResult read = Engine::FromJson(*value, field);
            if (!read.ok) ReportField(fileName, key, read.error);
        }
    };

    static std::string FileNameOf(std::string_view fileName);
    static bool WriteText(std::string_view fileName, const std::string& text);
    // The file's JSON object; std::nullopt when there is no file; an empty object (logged) when the file
    // cannot be read or holds no JSON object.
    static std::optional<Engine::JsonValue> ReadObject(std::string_view fileName);
    static void ReportField(std::string_view fileName, std::string_view key, const std::string& error);
};

}  // namespace Quenra::Vexhold
