#pragma once
// Writing a whole file outside the data store's file table (the set-up files): the
// bytes written and synced, run-time errors from errno.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace frame {

// Creates or truncates path with mode, writes bytes and fsyncs it. exactMode sets the
// mode whatever the umask (the password files are 0600 even over an older 0644 file).
// Raises the run-time error of a failing call; a half-written file is left for the
// caller, which writes to a temporary name.
void WriteSyncedFile(const std::string& path, std::string_view bytes, mode_t mode,
                     bool exactMode = false);

}  // namespace frame
