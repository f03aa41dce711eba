/*
 * Writes whole files to disk and turns a failing system call into a run-time error built from
 * errno. Both writers pass an open descriptor to one shared routine, which writes, syncs and
 * closes it. One writer truncates the target in place; the other fills an exclusively created
 * temporary and renames it over the target only once the bytes are synced.
 */
#include "frame/store/synced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime_error.h"

namespace frame {

namespace {

[[noreturn]] void Fail(int e, const std::string& path) {
    throw platform::RunTimeError(platform::RunTimeErrorFromErrno(e), path);
}

void WriteAndSync(int fd, const std::string& path, std::string_view bytes, mode_t mode,
                  bool exactMode) {
    // Takes errno by value, so the close cannot replace the error that gets reported.
    auto closeAndFail = [&](int e) {
        ::close(fd);
        Fail(e, path);
    };
    if (exactMode && ::fchmod(fd, mode) != 0) closeAndFail(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            closeAndFail(errno);
        }
        // write may accept fewer bytes than asked: 4096 of 10000 leaves done at 4096 and the loop
        // sends the rest.
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) closeAndFail(errno);
    if (::close(fd) != 0) Fail(errno, path);
}

}  // namespace

void WriteSyncedFile(const std::string& path, std::string_view bytes, mode_t mode, bool exactMode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) Fail(errno, path);
    WriteAndSync(fd, path, bytes, mode, exactMode);
}

int CreateFreshFile(const std::string& path, mode_t mode) {
    for (int attempt = 0;; ++attempt) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno == EINTR) continue;
        // Saved because the lstat and unlink below can overwrite errno.
        const int e = errno;
        struct stat st;
        if (e == EEXIST && ::lstat(path.c_str(), &st) == 0) {
            // A link or a special file where a new file is meant: Path/File access error.
            if (!S_ISREG(st.st_mode)) Fail(ELOOP, path);
            if (attempt == 0 && ::unlink(path.c_str()) == 0) continue;
        }
        Fail(e, path);
    }
}

void ReplaceSyncedFile(const std::string& path, const std::string& temporary,
                       std::string_view bytes, mode_t mode, bool exactMode) {
    const int fd = CreateFreshFile(temporary, mode);
    try {
        WriteAndSync(fd, temporary, bytes, mode, exactMode);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Both names must lie on one file system, or rename fails.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temporary.c_str());
        Fail(e, path);
    }
}

}  // namespace frame
