#pragma once
// The one exception of the system: a failing operation raises a numbered run-time
// error (the classic BASIC numbers) that the active trap handles.
#include <stdexcept>
#include <string>

namespace platform {

namespace err {
constexpr int IllegalFunctionCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int DeviceTimeout = 24;
constexpr int DeviceFault = 25;
constexpr int OutOfPaper = 27;
constexpr int BadFileNumber = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIOError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int BadRecordNumber = 63;
constexpr int BadFileName = 64;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
}  // namespace err

class RunTimeError : public std::runtime_error {
  public:
    explicit RunTimeError(int code, const std::string& detail = {})
        : std::runtime_error("run-time error " + std::to_string(code) +
                             (detail.empty() ? "" : ": " + detail)),
          code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

// True for the errors the general handler treats as printer errors.
inline bool IsPrinterError(int code) {
    return code == err::DeviceTimeout || code == err::DeviceFault || code == err::OutOfPaper ||
           code == err::DeviceIOError || code == err::DeviceUnavailable;
}

// Thrown to end the program with an exit status through its normal closing path
// (end of a key script, a signal). Only a program's main catches it.
struct ProgramExit {
    int status;
};

// Maps an errno of a failed file operation to its run-time error number.
int RunTimeErrorFromErrno(int e);

}  // namespace platform
