/*
 * Wraps the system's file calls for the store: opening, reading and writing at an offset, sizing,
 * syncing and replacing whole files. A failing call is mostly turned into a run-time error by
 * ThrowErrno, which carries the name the caller passed for the message, and calls that a signal
 * interrupted are repeated. WriteAt first passes through CrashPoints, so a test can kill the
 * process or fill the disk just before the bytes go out. ReplaceFile builds on the others: it
 * fills a fresh temporary file, syncs it on request and renames it over the target.
 */
#include "frame/store/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "frame/store/synced_file.h"
#include "platform/runtime_error.h"

namespace frame::store {

// Clears the old settings and counts, then reads both variables. The fault is split at its first
// colon and the crash at its last. A setting without a colon, with an empty point or with a number
// below 1 leaves that test off.
void CrashPoints::arm() {
    point_.clear();
    target_ = 0;
    count_ = 0;
    faultPoint_.clear();
    faultFrom_ = faultTimes_ = faultCount_ = 0;
    if (const char* fault = std::getenv("SHELVIO_FAULT_AT")) {
        std::string_view f(fault);
        const size_t first = f.find(':');
        if (first != std::string_view::npos && first > 0) {
            const std::string rest(f.substr(first + 1));
            char* end = nullptr;
            const long from = std::strtol(rest.c_str(), &end, 10);
            long times = 1;
            // Without a third part the fault is raised once; a third part of 0 turns it off.
            if (*end == ':') times = std::strtol(end + 1, nullptr, 10);
            if (from >= 1 && times >= 1) {
                faultPoint_ = std::string(f.substr(0, first));
                faultFrom_ = from;
                faultTimes_ = times;
            }
        }
    }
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

// The count runs on past the target, so the answer is true only once after arm(). Reaching another
// point does not count.
bool CrashPoints::hit(std::string_view point) {
    if (target_ == 0 || point != point_) return false;
    return ++count_ == target_;
}

void CrashPoints::reach(std::string_view point) {
    if (hit(point)) die();
    if (faultFrom_ == 0 || point != faultPoint_) return;
    ++faultCount_;
    // With "write:3:2" the third and fourth writes raise the error, and the fifth goes through
    // again.
    if (faultCount_ >= faultFrom_ && faultCount_ < faultFrom_ + faultTimes_)
        throw platform::RunTimeError(platform::err::DiskFull, "fault point " + faultPoint_);
}

void CrashPoints::die() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);  // not reached
}

void ThrowErrno(int e, std::string_view what) {
    throw platform::RunTimeError(platform::RunTimeErrorFromErrno(e), std::string(what));
}

// Never returns a negative descriptor: a failure throws. The mode 0644 matters only when the flags
// create the file.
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

// The point is reached once per call, however many pieces pwrite takes. An error after a partial
// write leaves the earlier pieces in the file.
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
        // Taking no bytes counts as a full disk; otherwise this loop would never end.
        if (n == 0) ThrowErrno(ENOSPC, name);
        done += static_cast<size_t>(n);
    }
}

namespace {

#ifndef MADV_POPULATE_WRITE
// For system headers that lack the name. A kernel that does not know the advice fails the call,
// and Prefault ignores that.
#define MADV_POPULATE_WRITE 23
#endif

// A large fresh buffer would take a page fault for each of its pages as it is first
// written; one call makes them all at once (where the kernel can: else nothing).
void Prefault(char* data, size_t length) {
    constexpr size_t kPage = 4096;
    if (length < 16 * kPage) return;
    // Rounded inward to whole pages, as madvise needs an aligned start: 65536 bytes at 0x1010 give
    // 0x2000 to 0x11000, 15 pages. The partial pages at both ends fault in as usual.
    const auto from = (reinterpret_cast<uintptr_t>(data) + kPage - 1) / kPage * kPage;
    const auto to = (reinterpret_cast<uintptr_t>(data) + length) / kPage * kPage;
    if (to > from) (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace

// Returns fewer bytes than asked when the file ends first, and an empty string at or past its end.
std::string ReadAt(int fd, int64_t offset, size_t length, std::string_view name) {
    std::string out;
    // Reserving gives the buffer its memory without writing to it, so Prefault must come before
    // resize, which fills the same buffer with zeros.
    out.reserve(length);
    Prefault(out.data(), length);
    out.resize(length, '\0');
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
        // A file that grew meanwhile is read to its end (a small read finds that it did not).
        for (;;) {
            std::string more = ReadAt(fd, static_cast<int64_t>(all.size()), 4096, name);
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

// Answers -1 for any failure of stat, not just a missing file, and never throws. For a link it
// gives the size of the file the link names.
int64_t SizeAt(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

// A length beyond the present end extends the file with zero bytes.
void Truncate(int fd, int64_t length, std::string_view name) {
    int r;
    do r = ::ftruncate(fd, static_cast<off_t>(length));
    while (r != 0 && errno == EINTR);
    if (r != 0) ThrowErrno(errno, name);
}

// Covers the bytes and the size needed to read them back, but not the file's name in its
// directory; SyncDirectory does that.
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
        // A file that is gone has nothing left to sync, so this counts as success.
        if (errno == ENOENT) return;
        ThrowErrno(errno, name);
    }
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    // Kept before the close, which may overwrite errno.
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

// The old content stays under its name until the rename, so a failure before it leaves that file
// whole. With sync set, the bytes are on disk before the name points to them. Unless the path is a
// link, syncing the directory is left to the caller.
void ReplaceFile(CrashPoints& crash, const std::string& path, const std::string& tempPath,
                 std::string_view bytes, bool sync, std::string_view name) {
    // A data file that is a link is written through it, as a record write is: the file
    // the link names is the one replaced, by a temporary file beside it.
    std::string target = path;
    std::string temporary = tempPath;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        // A link whose target does not exist ends here with an error, before anything is created.
        if (!real) ThrowErrno(errno, name);
        target = real;
        std::free(real);
        const size_t slash = target.rfind('/');
        // The caller's tempPath is dropped here, since rename works only within one file system: a
        // target /other/real.dat gets /other/.~real.dat.new.
        temporary = target.substr(0, slash + 1) + ".~" + target.substr(slash + 1) + ".new";
    }
    // Created exclusively, never through a link (a link there: 75, its target untouched).
    int fd = CreateFreshFile(temporary, 0644);
    try {
        if (!bytes.empty()) WriteAt(crash, fd, 0, bytes, name);
        if (sync) SyncData(fd, name);
    } catch (...) {
        CloseFile(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // Close can report a write error that came late, so it is checked before the rename. After
    // EINTR Linux has already released the descriptor, and closing again could hit another file.
    if (::close(fd) != 0 && errno != EINTR) {
        int e = errno;
        ::unlink(temporary.c_str());
        ThrowErrno(e, name);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int e = errno;
        ::unlink(temporary.c_str());
        ThrowErrno(e, name);
    }
    // The rename in the link's directory is made durable as the data directory's are.
    if (target != path) SyncDirectory(target.substr(0, target.rfind('/') + 1));
}

}  // namespace frame::store
