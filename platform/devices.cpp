/*
 * Turns a port name such as LPT1 or COM1 into an output device, chosen by an environment variable
 * for that port. The target can be a file, a device node, a print queue, a sink that discards
 * everything, or a device that fails on request. Callers see only write and close, and failures
 * reach them as RunTimeError. Files and device nodes are written at once, while a queue's job is
 * held in memory until close, so its errors show up only then.
 */
#include "platform/devices.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/runtime_error.h"

extern char** environ;

namespace platform {
namespace {

constexpr int kWriteTimeoutMs = 10000;  // a device that takes nothing for this long has timed out

// The error of a failed device write, in the printer errors the handler knows.
int WriteErrorFromErrno(int e) {
    switch (e) {
        case ENOSPC:
            return err::OutOfPaper;
        case EAGAIN:
        case ETIMEDOUT:
            return err::DeviceTimeout;
        case EIO:
            return err::DeviceIOError;
        default:
            return err::DeviceFault;
    }
}

// Writes all of bytes to fd, waiting (without spinning) while the device is busy.
void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        // A signal arrived before anything was written; the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // The limit applies to each wait, not to the whole text: a slow printer that keeps
            // taking a few bytes can go on past ten seconds in total.
            pollfd p{fd, POLLOUT, 0};
            int r = ::poll(&p, 1, kWriteTimeoutMs);
            if (r == 0) throw RunTimeError(err::DeviceTimeout);
            if (r < 0 && errno != EINTR) throw RunTimeError(err::DeviceIOError);
            continue;
        }
        // A write that returns 0 sets no errno, so it is reported as an I/O error instead of a
        // stale code.
        throw RunTimeError(WriteErrorFromErrno(n < 0 ? errno : EIO));
    }
}

// Owns the descriptor. -1 marks it closed, which makes a second close harmless and a later write
// fail with BadFileNumber.
class FdDevice : public Device {
  public:
    explicit FdDevice(int fd) : fd_(fd) {}
    ~FdDevice() override {
        if (fd_ >= 0) ::close(fd_);
    }
    void write(std::string_view bytes) override {
        if (fd_ < 0) throw RunTimeError(err::BadFileNumber);
        WriteAll(fd_, bytes);
    }
    void close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

class NullDevice : public Device {
  public:
    void write(std::string_view) override {}
    void close() override {}
};

// Throws on one write only: with failAt 3 the first two succeed, the third throws and the fourth
// succeeds again, so a retry after the error can be tried out.
class FailingDevice : public Device {
  public:
    FailingDevice(long failAt, int error) : failAt_(failAt), error_(error) {}
    void write(std::string_view) override {
        if (++writes_ == failAt_) throw RunTimeError(error_);
    }
    void close() override {}

  private:
    long failAt_;
    int error_;
    long writes_ = 0;
};

// Collects the job and hands it to `lp -d QUEUE -o raw` at its end.
class CupsDevice : public Device {
  public:
    explicit CupsDevice(std::string queue) : queue_(std::move(queue)) {}
    // A destructor must not throw, so a print failure is lost here; a caller that wants to know of
    // it has to call close itself.
    ~CupsDevice() override {
        try {
            close();
        } catch (...) {
        }
    }
    void write(std::string_view bytes) override { job_.append(bytes); }
    void close() override {
        if (closed_) return;
        // Set before the work starts, so that after a close that threw, the destructor does not
        // send the job a second time.
        closed_ = true;
        if (job_.empty()) return;
        int pipeFds[2];
        // Close-on-exec keeps the pipe's write end out of lp, which would otherwise hold its own
        // input open and never see the end of the job. The copy made onto descriptor 0 does not
        // carry the flag.
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw RunTimeError(err::DeviceUnavailable);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
        // lp's messages would be written over the program's screen.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string d = "-d", o = "-o", raw = "raw", lp = "lp";
        char* argv[] = {lp.data(), d.data(), queue_.data(), o.data(), raw.data(), nullptr};
        pid_t pid = 0;
        // Returns the error number itself, 0 on success, and looks lp up on the PATH.
        int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[0]);
        if (rc != 0) {
            ::close(pipeFds[1]);
            throw RunTimeError(err::DeviceUnavailable);
        }
        // An lp that ends without reading all of the job must give an error, not SIGPIPE.
        struct sigaction ignore {
        }, saved{};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &saved);
        bool written = true;
        // The error is only noted here, because the pipe must still be closed, the signal handling
        // restored and the child waited for.
        try {
            WriteAll(pipeFds[1], job_);
        } catch (const RunTimeError&) {
            written = false;
        }
        ::close(pipeFds[1]);
        ::sigaction(SIGPIPE, &saved, nullptr);
        int status = 0;
        // The write end is closed by now, so lp meets the end of its input and can finish; waiting
        // earlier would block both sides.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw RunTimeError(err::DeviceFault);
    }

  private:
    std::string queue_;
    std::string job_;
    bool closed_ = false;
};

// B0 stands for a speed not in the list; the caller then leaves the line's speed as it is.
speed_t BaudConstant(long baud) {
    switch (baud) {
        case 110:
            return B110;
        case 150:
            return B150;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        default:
            return B0;
    }
}

std::unique_ptr<Device> OpenDevicePath(const std::string& path, long baud) {
    // Non-blocking, so that opening a serial line does not wait for a carrier and a busy device
    // answers EAGAIN, which WriteAll turns into a timed wait.
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw RunTimeError(err::DeviceUnavailable, path);
    // Line settings exist only for terminals; other device nodes are written to as they are.
    if (::isatty(fd)) {
        termios t{};
        if (::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            t.c_cflag |= CLOCAL;
            if (speed_t s = BaudConstant(baud); s != B0) {
                ::cfsetispeed(&t, s);
                ::cfsetospeed(&t, s);
            }
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }
    return std::make_unique<FdDevice>(fd);
}

}  // namespace

std::unique_ptr<Device> OpenDevice(std::string_view name) {
    // "COM1:9600,N,8,1,..." -> port COM1, options "9600,N,8,1,...".
    auto colon = name.find(':');
    std::string port(name.substr(0, colon));
    for (char& c : port) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string options =
        colon == std::string_view::npos ? "" : std::string(name.substr(colon + 1));
    const bool parallel = port.rfind("LPT", 0) == 0, serial = port.rfind("COM", 0) == 0;
    // Exactly one digit follows the prefix: LPT1 passes, COM10 and a bare COM do not.
    if (port.size() != 4 || (!parallel && !serial) ||
        !std::isdigit(static_cast<unsigned char>(port[3])))
        throw RunTimeError(err::DeviceUnavailable, std::string(name));

    std::string target;
    // An unset or empty variable falls back to a file in the current directory, LPT1.PRN or
    // COM1.OUT for instance.
    if (const char* v = std::getenv(("SHELVIO_" + port).c_str()); v && *v)
        target = v;
    else
        target = "file:" + port + (parallel ? ".PRN" : ".OUT");

    if (target == "null") return std::make_unique<NullDevice>();
    if (target.rfind("file:", 0) == 0 && target.size() > 5) {
        std::string path = target.substr(5);
        // Appending keeps what earlier runs or openings wrote.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) throw RunTimeError(err::DeviceUnavailable, path);
        return std::make_unique<FdDevice>(fd);
    }
    // strtol stops at the first comma, so "9600,N,8,1" gives 9600; without options it gives 0,
    // which matches no speed.
    if (target.rfind("dev:", 0) == 0 && target.size() > 4)
        return OpenDevicePath(target.substr(4), std::strtol(options.c_str(), nullptr, 10));
    if (target.rfind("cups:", 0) == 0 && target.size() > 5)
        return std::make_unique<CupsDevice>(target.substr(5));
    // "fail:3:25" makes the third write throw error 25. A missing part or a number out of range
    // ends in the error below.
    if (target.rfind("fail:", 0) == 0) {
        char* end = nullptr;
        long n = std::strtol(target.c_str() + 5, &end, 10);
        if (end && *end == ':') {
            char* end2 = nullptr;
            long e = std::strtol(end + 1, &end2, 10);
            if (*end2 == '\0' && n >= 1 && e >= 1 && e <= 255)
                return std::make_unique<FailingDevice>(n, static_cast<int>(e));
        }
    }
    throw RunTimeError(err::DeviceUnavailable, "bad target " + target);
}

}  // namespace platform
