#include "frame/store/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/runtime_error.h"

namespace frame::store {

void CrashPoints::arm() {
    point_.clear();
    target_ = 0;
    count_ = 0;
    const char* setting = std::getenv("SHELVIO_CRASH_AT");
    if (!setting) return;
    std::string_view s(setting);
    size_t colon = s.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return;
    long n = std::strtol(std::string(s.substr(colon + 1)).c_str(), nullptr, 10);
    if (n < 1) return;
    point_ = std::string(s.substr(0, colon));
    target_ = n;
}

bool CrashPoints::hit(std::string_view point) {
    if (target_ == 0 || point != point_) return false;
    return ++count_ == target_;
}

void CrashPoints::reach(std::string_view point) {
    if (hit(point)) die();
}

void CrashPoints::die() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);  // not reached
}

void ThrowErrno(int e, std::string_view what) {
    throw platform::RunTimeError(platform::RunTimeErrorFromErrno(e), std::string(what));
}

int OpenFile(const std::string& path, int flags, std::string_view name) {
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) ThrowErrno(errno, name);
    return fd;
}

void CloseFile(int fd) {
    if (fd >= 0) ::close(fd);
}

void WriteAt(CrashPoints& crash, int fd, int64_t offset, std::string_view bytes,
             std::string_view name) {
    crash.reach("write");
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                             static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, name);
        }
        if (n == 0) ThrowErrno(ENOSPC, name);
        done += static_cast<size_t>(n);
    }
}

std::string ReadAt(int fd, int64_t offset, size_t length, std::string_view name) {
    std::string out(length, '\0');
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::pread(fd, out.data() + done, length - done,
                            static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, name);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return out;
}

std::string ReadWholeFile(const std::string& path, std::string_view name) {
    int fd = OpenFile(path, O_RDONLY, name);
    std::string all;
    try {
        int64_t size = SizeOf(fd, name);
        all = ReadAt(fd, 0, static_cast<size_t>(size), name);
        // A file that grew meanwhile is read to its end.
        for (;;) {
            std::string more = ReadAt(fd, static_cast<int64_t>(all.size()), 65536, name);
            if (more.empty()) break;
            all += more;
        }
    } catch (...) {
        CloseFile(fd);
        throw;
    }
    CloseFile(fd);
    return all;
}

int64_t SizeOf(int fd, std::string_view name) {
    struct stat st;
    if (::fstat(fd, &st) != 0) ThrowErrno(errno, name);
    return static_cast<int64_t>(st.st_size);
}

int64_t SizeAt(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

void Truncate(int fd, int64_t length, std::string_view name) {
    int r;
    do r = ::ftruncate(fd, static_cast<off_t>(length));
    while (r != 0 && errno == EINTR);
    if (r != 0) ThrowErrno(errno, name);
}

void SyncData(int fd, std::string_view name) {
    int r;
    do r = ::fdatasync(fd);
    while (r != 0 && errno == EINTR);
    if (r != 0) ThrowErrno(errno, name);
}

void SyncPath(const std::string& path, std::string_view name) {
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT) return;
        ThrowErrno(errno, name);
    }
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    int e = errno;
    ::close(fd);
    if (r != 0) ThrowErrno(e, name);
}

void SyncDirectory(const std::string& directory) {
    int fd;
    do fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) ThrowErrno(errno, directory);
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    int e = errno;
    ::close(fd);
    // Some file systems cannot sync a directory; that is no failure of ours.
    if (r != 0 && e != EINVAL && e != EROFS) ThrowErrno(e, directory);
}

void ReplaceFile(CrashPoints& crash, const std::string& path, const std::string& tempPath,
                 std::string_view bytes, bool sync, std::string_view name) {
    int fd = OpenFile(tempPath, O_WRONLY | O_CREAT | O_TRUNC, name);
    try {
        if (!bytes.empty()) WriteAt(crash, fd, 0, bytes, name);
        if (sync) SyncData(fd, name);
    } catch (...) {
        CloseFile(fd);
        ::unlink(tempPath.c_str());
        throw;
    }
    if (::close(fd) != 0 && errno != EINTR) {
        int e = errno;
        ::unlink(tempPath.c_str());
        ThrowErrno(e, name);
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tempPath.c_str());
        ThrowErrno(e, name);
    }
}

}  // namespace frame::store
