#pragma once
// Whole-file reads and crash-safe whole-file writes on the local file system. A write never leaves a
// half-written file under the real name: it goes to "<file>.tmp", is flushed to the disk, then renamed
// over the file, and the folder is flushed so the rename itself survives a power cut.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Replaces the file at `path` with `text` atomically (see above); the folder must exist. On failure
// logs an error naming the file and the reason, removes the temporary file and returns false; the old
// file, if any, is then untouched. Writes from several threads are serialised.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

enum class FileReadStatus { Ok, Missing, Failed };

// Reads the whole file at `path` into `out`. Missing: no such file (nothing logged). Failed: it exists
// but cannot be read (a folder, no permission, an I/O error); `reason` then says why and nothing is
// logged, so the caller decides how loud to be. `out` is cleared unless Ok.
FileReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& out,
                             std::string* reason = nullptr);

}  // namespace Engine
