#pragma once
// The framework's store of JSON files in the persistent-data folder. A file name is given without folder
// or extension ("Settings" is the file "Settings.json"); only the names the framework uses are accepted
// (KnownFileNames), and each must consist of letters, digits and underscores, so nothing else in the
// folder (the preferences store, other saves) is ever read, written or deleted.
//
// - Save(record, name): writes the record as one pretty-printed JSON object (keys in field declaration
//   order) atomically: the file holds either its old text or the whole new one, never part of it.
// - Load<T>(name): a new T with the values of the file laid over it, field by field. Keys the file lacks
//   keep the new record's values, keys T lacks are ignored, and a value of the wrong kind keeps that
//   field's new-record value (a warning names it). std::nullopt when there is no file. A file that is not
//   a JSON object is read as a new record, so its owner continues from the defaults. Either way the
//   file's text is first copied to "<name>.json.corrupt-<n>" (the first unused n from 1; a copy already
//   holding the same text is not made again) and the copy is logged, so the next save loses nothing.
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
        std::string text;
        std::optional<Engine::JsonValue> json = ReadObject(fileName, text);
        if (!json) return std::nullopt;
        T record{};
        const Engine::FieldByFieldResult read = Engine::FromJsonFieldByField(*json, record);
        if (!read.problems.empty()) ReportFields(fileName, read.problems, text);
        return record;
    }

    static bool DeleteSave(std::string_view fileName);
    static void DeleteAllSaves();

private:
    static std::string FileNameOf(std::string_view fileName);
    static bool WriteText(std::string_view fileName, const std::string& text);
    // The file's JSON object and its text; std::nullopt when there is no file; an empty object (logged)
    // when the file cannot be read or holds no JSON object, which is then kept aside.
    static std::optional<Engine::JsonValue> ReadObject(std::string_view fileName, std::string& text);
    // Warns of every value left out and keeps the file's text aside.
    static void ReportFields(std::string_view fileName, const std::vector<std::string>& problems,
                             const std::string& text);
    // Copies `text` to the first free "<file>.corrupt-<n>" (or finds the copy that holds it already);
    // the copy's name, or empty when none could be written.
    static std::string KeepAside(std::string_view fileName, const std::string& text);
};

}  // namespace Quenra::Vexhold
