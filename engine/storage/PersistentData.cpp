/*
 * Keeps one process-wide folder choice behind a mutex and turns bare file names into paths inside
 * that folder. Calls that take a name go through Resolve, which checks the name and then asks
 * Folder for the location; reads and writes are handed on to the AtomicFile helpers, while listing
 * uses Folder directly. The choice is looked up again at each call, so SetFolder affects the next
 * call onwards. WriteAllText and Delete look at the saving switch before anything else, and the
 * lock is released before any of them touches a file.
 */
#include "engine/storage/PersistentData.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

// Shared by the whole process; each field is read or written only with mutex held.
struct FolderState {
    std::mutex mutex;
    fs::path chosen;  // empty: use DefaultFolder()
    bool savingDisabled = false;
    std::function<fs::path()> platform;
    // Records that the source was called, even if its answer was empty, so an empty answer is not
    // asked for again.
    bool platformAsked = false;
    fs::path platformFolder;
};

// A function-local static is built at first use and its initialisation is thread-safe, so callers
// need no set-up step.
FolderState& State() {
    static FolderState state;
    return state;
}

// An unset variable and one set to empty text look the same to callers. The view points into the
// environment's own storage, so it must be used before the variable changes.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// The full path of `name` in the folder, or an empty path (with a logged error) when the name is refused.
fs::path Resolve(std::string_view name, std::string_view action) {
    if (!PersistentData::IsValidName(name)) {
        Log::Error("Persistent data: refused to " + std::string(action) + " '" + std::string(name) +
                   "': a file name must be non-empty and contain no '/', '\\' or '..'.");
        return {};
    }
    // The name check has to come first: joining with an absolute right-hand path drops the left
    // side, so "/x" would replace the folder instead of landing in it.
    return PersistentData::Folder() / fs::path(std::string(name));
}

}  // namespace

void PersistentData::SetFolder(const fs::path& folder) {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    s.chosen = folder;
    s.savingDisabled = false;
}

void PersistentData::SetPlatformFolder(std::function<fs::path()> source) {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    s.platform = std::move(source);
    // Forgets the earlier answer, so the new source is asked at the next lookup that gets that
    // far.
    s.platformAsked = false;
    s.platformFolder.clear();
}

fs::path PersistentData::DefaultFolder() {
    if (std::string_view dir = Env("MORVENT_DATA_DIR"); !dir.empty()) return fs::path(dir);
    {
        FolderState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.platform && !s.platformAsked) {
            // The source runs with the mutex held, and std::mutex is not recursive, so it must not
            // call anything here that takes the lock.
            s.platformAsked = true;
            s.platformFolder = s.platform();
        }
        if (!s.platformFolder.empty()) return s.platformFolder;
    }
    // XDG: a relative value is invalid and must be ignored.
    if (std::string_view xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
        return fs::path(xdg) / "morvent";
    }
    if (std::string_view home = Env("HOME"); !home.empty()) return fs::path(home) / ".local/share/morvent";
    return fs::path("morvent-data");
}

fs::path PersistentData::Folder() {
    fs::path folder;
    bool savingDisabled = false;
    {
        FolderState& s = State();
        std::lock_guard lock(s.mutex);
        folder = s.chosen;
        savingDisabled = s.savingDisabled;
    }
    // DefaultFolder takes the same mutex, so it may only be called after the block above has
    // released it.
    if (folder.empty()) folder = DefaultFolder();
    std::error_code error;
    // With saving off the folder's fault was reported once; it is not tried and logged at every use.
    if (!savingDisabled && !fs::is_directory(folder, error)) {
        // Creates missing parents too. On failure the path is still returned, and the caller's own
        // file operation then fails.
        fs::create_directories(folder, error);
        if (error) {
            Log::Error("Persistent data: could not create the folder '" + folder.string() +
                       "': " + error.message());
        }
    }
    return folder;
}

// Looks the folder up itself instead of calling Folder(), so a failure comes back in `problem`
// rather than in the log.
bool PersistentData::CheckUsable(std::string& problem) {
    fs::path folder;
    {
        FolderState& s = State();
        std::lock_guard lock(s.mutex);
        folder = s.chosen;
    }
    if (folder.empty()) folder = DefaultFolder();
    const std::string named = "the data folder '" + folder.string() + "'";
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            problem = named + " is a file, not a folder";
            return false;
        }
    } else {
        fs::create_directories(folder, error);
        if (error) {
            problem = named + " cannot be created: " + error.message();
            return false;
        }
    }
    // Only a real write tells: permissions, a read-only mount and a full disk all show here.
    const fs::path probe = folder / (".write-check-" + std::to_string(::getpid()));
    // O_EXCL makes the open fail if the name already exists, even as a symbolic link, so the probe
    // never overwrites a file.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem = named + " cannot be written: " + std::strerror(errno);
        return false;
    }
    const bool written = ::write(fd, "ok", 2) == 2;
    // Saved before close and unlink, either of which may change errno.
    const int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) {
        problem = named + " cannot be written: " + std::strerror(writeErrno);
        return false;
    }
    return true;
}

void PersistentData::DisableSaving() {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    s.savingDisabled = true;
}

bool PersistentData::IsSavingDisabled() {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    return s.savingDisabled;
}

bool PersistentData::IsValidName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the searched set; built from the literal alone, the
    // view would end before it. ".." is refused anywhere, so "a..b" is invalid as well.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == name.npos &&
           name.find("..") == name.npos && name != ".";
}

bool PersistentData::Exists(std::string_view name) {
    const fs::path path = Resolve(name, "look for");
    if (path.empty()) return false;
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool PersistentData::ReadAllText(std::string_view name, std::string& out) {
    out.clear();
    const fs::path path = Resolve(name, "read");
    if (path.empty()) return false;
    std::string reason;
    switch (ReadWholeFile(path, out, &reason)) {
        case FileReadStatus::Ok:
            return true;
        case FileReadStatus::Missing:
            return false;
        case FileReadStatus::Failed:
            Log::Error("Persistent data: could not read '" + path.string() + "': " + reason);
            return false;
    }
    return false;
}

bool PersistentData::WriteAllText(std::string_view name, std::string_view text) {
    // Tested before Resolve, so with saving off even an invalid name is not logged.
    if (IsSavingDisabled()) return false;
    const fs::path path = Resolve(name, "write");
    if (path.empty()) return false;
    return WriteFileAtomically(path, text);
}

bool PersistentData::Delete(std::string_view name) {
    if (IsSavingDisabled()) return false;
    const fs::path path = Resolve(name, "delete");
    if (path.empty()) return false;
    std::error_code error;
    // fs::remove would also delete an empty directory or a special file; this limits the call to
    // regular files.
    if (!fs::is_regular_file(path, error)) return false;
    const bool removed = fs::remove(path, error);
    if (error) Log::Error("Persistent data: could not delete '" + path.string() + "': " + error.message());
    return removed;
}

std::vector<std::string> PersistentData::ListByExtension(std::string_view extension) {
    std::string wanted(extension);
    // "json" becomes ".json", the form path.extension() returns. Empty text stays empty and
    // matches files without an extension.
    if (!wanted.empty() && wanted.front() != '.') wanted.insert(wanted.begin(), '.');
    std::vector<std::string> names;
    const fs::path folder = Folder();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from `error`, so an entry whose type cannot be read is skipped without ending
        // the loop.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const fs::path& path = it->path();
        if (path.extension().string() == wanted) names.push_back(path.filename().string());
    }
    if (error) Log::Error("Persistent data: could not list '" + folder.string() + "': " + error.message());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine
