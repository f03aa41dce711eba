#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "frame/store/data_store.h"
#include "frame/store/file_io.h"

namespace frame {

namespace {

constexpr const char* kLockName = "SHELVIO.LCK";
constexpr const char* kLockVariable = "SHELVIO_LOCK_FD";

// The lock descriptor a previous program of the run passed on, when it is this
// directory's lock file.
int InheritedLock(const std::string& lockPath) {
    const char* text = std::getenv(kLockVariable);
    if (!text || !*text) return -1;
    char* end = nullptr;
    long fd = std::strtol(text, &end, 10);
    if (*end != '\0' || fd < 0 || fd > 65535) return -1;
    struct stat held, here;
    if (::fstat(static_cast<int>(fd), &held) != 0 || ::stat(lockPath.c_str(), &here) != 0)
        return -1;
    if (held.st_dev != here.st_dev || held.st_ino != here.st_ino) return -1;
    // Holding the lock already through this descriptor, flock succeeds at once.
    if (::flock(static_cast<int>(fd), LOCK_EX | LOCK_NB) != 0) return -1;
    return static_cast<int>(fd);
}

}  // namespace

DirectoryLock::DirectoryLock(std::string directory) : directory_(std::move(directory)) {
    if (directory_.empty()) directory_ = ".";
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DirectoryLock::acquire() {
    if (fd_ >= 0) return true;
    const std::string lockPath = directory_ + "/" + kLockName;
    int fd = InheritedLock(lockPath);
    if (fd >= 0) {
        // Not passed on to the outside programs this one runs; a hand-over passes it again.
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        fd_ = fd;
        return true;
    }
    // Never through a link: a link here is refused, its target untouched.
    fd = store::OpenFile(lockPath, O_RDWR | O_CREAT | O_NOFOLLOW, kLockName);
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return false;
        store::ThrowErrno(e, kLockName);
    }
    fd_ = fd;
    return true;
}

std::vector<std::string> DirectoryLock::handOverEnvironment() const {
    if (fd_ < 0) return {};
    // The hand-over is an execv: the descriptor must survive it.
    ::fcntl(fd_, F_SETFD, 0);
    return {std::string(kLockVariable) + "=" + std::to_string(fd_)};
}

void DirectoryLock::keepFromChildren() const {
    if (fd_ >= 0) ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
}

}  // namespace frame
