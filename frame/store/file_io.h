#pragma once
// Small POSIX helpers of the file layer: whole writes and reads at an offset, syncs,
// and the fault-injection points that crash tests use.
#include <cstdint>
#include <string>
#include <string_view>

namespace frame::store {

// The fault-injection hook: SHELVIO_CRASH_AT=<point>:<n> kills the process with SIGKILL
// at the n-th time the named point is reached (see data_store.h for the points).
// "write" counts every write of a data file, a temporary file or the log.
class CrashPoints {
  public:
    // Reads SHELVIO_CRASH_AT afresh and restarts the count.
    void arm();
    // Kills the process when this is the chosen occurrence of the point.
    void reach(std::string_view point);
    // True (once) when this is the chosen occurrence; the caller then does its partial
    // work and calls die().
    bool hit(std::string_view point);
    [[noreturn]] static void die();

  private:
    std::string point_;
    long target_ = 0;
    long count_ = 0;
    // SHELVIO_FAULT_AT=<point>:<n>[:<times>]: reaching the point raises Disk full (61)
    // from its n-th time on, `times` times (1 when not given), as a disk that fills.
    std::string faultPoint_;
    long faultFrom_ = 0;
    long faultTimes_ = 0;
    long faultCount_ = 0;
};

// Raises the run-time error for errno (with the name for the message).
[[noreturn]] void ThrowErrno(int e, std::string_view what);

int OpenFile(const std::string& path, int flags, std::string_view name);
void CloseFile(int fd);
// Writes all bytes at offset (a counted write of the crash hook).
void WriteAt(CrashPoints& crash, int fd, int64_t offset, std::string_view bytes,
             std::string_view name);
// Reads up to length bytes at offset; fewer at the end of the file.
std::string ReadAt(int fd, int64_t offset, size_t length, std::string_view name);
std::string ReadWholeFile(const std::string& path, std::string_view name);  // 53 when missing
int64_t SizeOf(int fd, std::string_view name);
// Size of a file by path; -1 when it does not exist.
int64_t SizeAt(const std::string& path);
void Truncate(int fd, int64_t length, std::string_view name);
void SyncData(int fd, std::string_view name);
void SyncPath(const std::string& path, std::string_view name);  // a missing file is skipped
void SyncDirectory(const std::string& directory);
// Writes a temporary file beside path and renames it over path; synced first when asked.
void ReplaceFile(CrashPoints& crash, const std::string& path, const std::string& tempPath,
                 std::string_view bytes, bool sync, std::string_view name);

}  // namespace frame::store
