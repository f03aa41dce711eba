/*
 * Turns the errno of a failed file call into one of the numbered run-time errors with a single
 * switch, in which several errno values may share a number.
 */
#include "platform/runtime_error.h"

#include <cerrno>

namespace platform {

int RunTimeErrorFromErrno(int e) {
    switch (e) {
        // ENOENT also comes when a directory on the way is missing, so that case gives 53 too; 76
        // is left for a component that is not a directory.
        case ENOENT:
            return err::FileNotFound;
        case ENOTDIR:
            return err::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return err::PermissionDenied;
        case EEXIST:
            return err::FileAlreadyExists;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return err::DiskFull;
        case EMFILE:
        case ENFILE:
            return err::TooManyFiles;
        case ENAMETOOLONG:
        case EINVAL:
            return err::BadFileName;
        case EISDIR:
        case ELOOP:  // a symbolic link where the store never follows one
        case EBUSY:
        case ETXTBSY:
            return err::PathFileAccessError;
        case ENOMEM:
            return err::OutOfMemory;
        case ENXIO:
        case ENODEV:
            return err::DeviceUnavailable;
        case ETIMEDOUT:
            return err::DeviceTimeout;
        case EIO:
            return err::DeviceIOError;
        case EBADF:
            return err::BadFileNumber;
        // Unlisted values, 0 included, give 75.
        default:
            return err::PathFileAccessError;
    }
}

}  // namespace platform
