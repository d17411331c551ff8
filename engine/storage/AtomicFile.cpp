#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/log/Log.h"

namespace Engine {
namespace {

std::string ErrnoText(int code) {
    return std::strerror(code);
}

bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the folder entry of `path` so a completed rename is durable. Best effort: some file systems
// refuse fsync on folders, and the file itself is already safe by then.
void SyncParentFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        Log::Warning("Could not flush folder '" + folder.string() + "' after writing '" + path.string() +
                     "': " + ErrnoText(errno));
    }
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
    // Every write of a file goes through the same "<file>.tmp", so two threads writing one file must
    // take turns or the renamed file could hold a mix of both.
    static std::mutex writeMutex;
    std::lock_guard lock(writeMutex);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const auto fail = [&](std::string_view step, int code) {
        Log::Error("Could not write '" + path.string() + "' (" + std::string(step) + "): " + ErrnoText(code));
        ::unlink(temporary.c_str());
        return false;
    };

    // O_NOFOLLOW: a link planted under the temporary name must not redirect the write elsewhere.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail("open temporary file", errno);
    if (!WriteAll(fd, text)) {
        const int code = errno;
        ::close(fd);
        return fail("write", code);
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail("fsync", code);
    }
    if (::close(fd) != 0) return fail("close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("rename", errno);
    SyncParentFolder(path);
    return true;
}

FileReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string* reason) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT) return FileReadStatus::Missing;
        if (reason) *reason = ErrnoText(code);
        return FileReadStatus::Failed;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            out.clear();
            if (reason) *reason = ErrnoText(code);
            return FileReadStatus::Failed;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return FileReadStatus::Ok;
}

}  // namespace Engine
