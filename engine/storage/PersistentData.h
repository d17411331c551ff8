#pragma once
// The persistent-data folder: one per user, where the preferences store, the settings file and other
// saved state live. Every file call takes a bare file name and stays inside the folder.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class PersistentData {
public:
    // Uses `folder` from now on (the app passes --data-dir here; tests pass a temporary folder), with
    // saving on again. An empty path returns to the default below. Call before the first use of
    // Preferences::Default(), which keeps the folder it opened with.
    static void SetFolder(const std::filesystem::path& folder);

    // The platform's data folder for the app, asked once, the first time neither SetFolder nor
    // $MORVENT_DATA_DIR chooses the folder. The app installs SDL's (the internal storage path on Android,
    // the user's preference path elsewhere); an empty answer falls back to the folders below. An empty
    // function removes it.
    static void SetPlatformFolder(std::function<std::filesystem::path()> source);

    // The folder in use, created when missing (a failure to create it is logged, except while saving is
    // off; the calls below then fail with their own errors). Without SetFolder: $MORVENT_DATA_DIR, else
    // the platform's folder, else $XDG_DATA_HOME/morvent (when absolute), else
    // $HOME/.local/share/morvent, else "morvent-data" in the working folder.
    static std::filesystem::path Folder();
    // The folder the environment and the platform give, ignoring SetFolder.
    static std::filesystem::path DefaultFolder();

    // Checks once, at start-up, that the folder in use exists or can be created and that files can be
    // written in it (a probe file is written and removed). False with `problem` naming the folder and
    // what is wrong ("is a file, not a folder", "Permission denied"). Creates the folder when missing.
    static bool CheckUsable(std::string& problem);
    // Turns saving off until the next SetFolder (a folder that failed CheckUsable, in a run that goes on
    // without saving): WriteAllText, Delete and the flush of Preferences::Default() then touch nothing
    // and return false without logging, since the fault was reported once. Reads still work.
    static void DisableSaving();
    static bool IsSavingDisabled();

    // True for a usable file name: not empty, no '/', '\\' or NUL, no "..". The calls below refuse
    // any other name with a logged error, so nothing outside the folder is ever touched.
    static bool IsValidName(std::string_view name);

    // True when a regular file of that name exists. An invalid name logs an error and gives false.
    static bool Exists(std::string_view name);
    // Reads the whole file into `out`. False (and `out` empty) when the file is missing (not logged),
    // unreadable or the name is invalid (both logged).
    static bool ReadAllText(std::string_view name, std::string& out);
    // Replaces the file with `text` atomically (temporary file, fsync, rename): after a crash the file
    // holds either the old or the new text. False, with a logged error, when it could not.
    static bool WriteAllText(std::string_view name, std::string_view text);
    // Removes the file. True when a file was removed; false when there was none (not logged) or it
    // could not be removed or the name is invalid (logged).
    static bool Delete(std::string_view name);
    // Names of the regular files whose extension is `extension` ("json" or ".json", case-sensitive),
    // sorted by name. Leftover temporary files of interrupted writes end in ".tmp" and so never match
    // another extension.
    static std::vector<std::string> ListByExtension(std::string_view extension);
};

}  // namespace Engine
