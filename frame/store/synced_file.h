#pragma once
// Writing a whole file outside the data store's file table (the set-up files, the
// password and confirmation files, CLOCK.DAT): the bytes written and synced, run-time
// errors from errno. None of these opens follows a symbolic link.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace frame {

// Creates or truncates path with mode, writes bytes and fsyncs it. exactMode sets the
// mode whatever the umask (the password files are 0600 even over an older 0644 file).
// Raises the run-time error of a failing call; a half-written file is left for the
// caller, which writes to a temporary name. A link at path is refused (75).
void WriteSyncedFile(const std::string& path, std::string_view bytes, mode_t mode,
                     bool exactMode = false);

// Opens a new file for writing, created exclusively (O_EXCL, O_NOFOLLOW): a plain file
// that an interrupted earlier write left under the name is removed first; a link or
// anything else there is refused with Path/File access error (75), nothing touched.
int CreateFreshFile(const std::string& path, mode_t mode);

// Writes bytes to the fresh temporary file `temporary` (synced, mode set exactly when
// asked) and renames it over path; on a failure the temporary is removed.
void ReplaceSyncedFile(const std::string& path, const std::string& temporary,
                       std::string_view bytes, mode_t mode, bool exactMode = false);

}  // namespace frame
