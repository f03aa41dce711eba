#include "frame/store/synced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime_error.h"

namespace frame {

void WriteSyncedFile(const std::string& path, std::string_view bytes, mode_t mode, bool exactMode) {
    auto fail = [&](int e) {
        throw platform::RunTimeError(platform::RunTimeErrorFromErrno(e), path);
    };
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) fail(errno);
    auto closeAndFail = [&](int e) {
        ::close(fd);
        fail(e);
    };
    if (exactMode && ::fchmod(fd, mode) != 0) closeAndFail(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            closeAndFail(errno);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) closeAndFail(errno);
    if (::close(fd) != 0) fail(errno);
}

}  // namespace frame
