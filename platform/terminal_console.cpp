/*
 * Shows the PC screen on a real terminal and turns its input into keys and mouse state. A key read
 * first presents the screen, then alternates between taking decoded events and pump(), which polls
 * standard input and a wake pipe. The exit and resize handlers only set flags and write to that
 * pipe; ordinary code later turns the flags into a ProgramExit or a redraw. What is needed to
 * restore the terminal lives in globals, so a fatal signal's handler can reach it without the
 * console object.
 */
#include "platform/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/key_decoder.h"
#include "platform/mouse_model.h"
#include "platform/runtime_error.h"
#include "platform/terminal_render.h"
#include "platform/virtual_clock.h"

namespace platform {
namespace {

// State the signal handlers reach: only what is safe to touch there.
volatile sig_atomic_t gExitRequested = 0;
volatile sig_atomic_t gExitSignal = 0;  // the signal that asked for the end, 0 for none

// A program ended by a signal ends with the shell's status for it, 128 + the signal.
int ExitStatus() { return gExitSignal != 0 ? 128 + gExitSignal : 0; }
volatile sig_atomic_t gResized = 0;
// Set from take() until the restore. It makes a second restore do nothing, so close() after
// suspend() has no effect, and it stops present() from drawing on a terminal given back.
volatile sig_atomic_t gTerminalTaken = 0;
// Both ends are non-blocking: a full pipe cannot stall a handler, and drainWake() ends when the
// pipe is empty.
int gWakePipe[2] = {-1, -1};
termios gSavedTermios{};
// Built ahead of time, because a signal handler must not allocate or build strings.
char gRestoreBytes[128];
size_t gRestoreLength = 0;

void RestoreTerminalRaw() {
    if (!gTerminalTaken) return;
    // Cleared before the work starts, so a fatal signal in the middle does not begin the restore
    // again.
    gTerminalTaken = 0;
    ssize_t ignored = ::write(STDOUT_FILENO, gRestoreBytes, gRestoreLength);
    (void)ignored;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSavedTermios);
}

// The byte makes poll return. Without it, a signal landing between the test of a flag and the poll
// would go unnoticed until the next input or timeout.
void Wake() {
    if (gWakePipe[1] >= 0) {
        char c = 1;
        ssize_t ignored = ::write(gWakePipe[1], &c, 1);
        (void)ignored;
    }
}

void OnExitSignal(int sig) {
    gExitSignal = sig;
    gExitRequested = 1;
    Wake();
}

void OnResize(int) {
    gResized = 1;
    Wake();
}

// After the restore the default action is put back and the signal raised again, so the parent
// still sees the process ended by that signal.
void OnFatalSignal(int sig) {
    RestoreTerminalRaw();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void InstallSignals() {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnExitSignal;
    for (int s : {SIGHUP, SIGTERM, SIGINT}) ::sigaction(s, &sa, nullptr);
    sa.sa_handler = OnResize;
    ::sigaction(SIGWINCH, &sa, nullptr);
    sa.sa_handler = OnFatalSignal;
    sa.sa_flags = SA_RESETHAND;
    // Every other signal whose default ends the program: restore the terminal first.
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT, SIGTRAP, SIGSYS, SIGPIPE,
                  SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ})
        ::sigaction(s, &sa, nullptr);
}

// Loops because write may take only part of the bytes, which would cut an escape sequence in two.
void WriteAllOut(const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = ::write(STDOUT_FILENO, s.data() + done, s.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // A non-blocking output with no room is waited for, 100 ms at a time, instead of
            // spinning.
            pollfd p{STDOUT_FILENO, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            return;  // the terminal has gone; nothing left to show it on
        }
    }
}

class TerminalConsole : public Console {
  public:
    TerminalConsole() {
        mouseOn_ = [] {
            const char* m = std::getenv("SHELVIO_MOUSE");
            return !(m && std::strcmp(m, "0") == 0);
        }();
        decoder_ = KeyDecoder(KeyDecoder::EscDelayFromEnvironment());
        monitor_ = detail::MonitorTypeFromEnvironment();
        screen_.clear(7);
        // Made once per process; a later console finds the descriptors set and uses the same pipe.
        if (gWakePipe[0] < 0) ::pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK);
        ::tcgetattr(STDIN_FILENO, &gSavedTermios);
        // Undoes take(): mouse reports off, plain attributes, cursor shown, line wrap on, and the
        // alternate screen left last.
        std::string restore = std::string(mouseOn_ ? "\x1b[?1006l\x1b[?1002l\x1b[?1000l" : "") +
                              "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";
        gRestoreLength = std::min(restore.size(), sizeof gRestoreBytes);
        std::memcpy(gRestoreBytes, restore.data(), gRestoreLength);
        // The saved settings and restore bytes must be ready before this, since a handler may use
        // them once take() sets gTerminalTaken.
        InstallSignals();
        take();
    }
    ~TerminalConsole() override { close(); }

    Key pollKey() override { return read(0, true); }
    // A negative timeout waits without limit.
    Key waitKey(int timeoutMs) override { return read(timeoutMs, false); }
    bool altHeld() const override { return alt_; }

    bool mousePresent() const override { return mouseOn_; }
    MouseState mouseState() override {
        if (!mouseOn_) return {};
        pump(0);
        return mouse_.state();
    }
    MousePresses mouseButtonPresses(int button) override {
        if (!mouseOn_) return {};
        pump(0);
        return mouse_.takePresses(button);
    }
    void setMouseWindow(int topRow, int leftColumn, int bottomRow, int rightColumn) override {
        if (mouseOn_) mouse_.setWindow(topRow, leftColumn, bottomRow, rightColumn);
    }
    void showMouse() override {
        if (mouseOn_) mouse_.show();
    }
    void hideMouse() override {
        if (mouseOn_) mouse_.hide();
    }

    void beep() override { WriteAllOut("\a"); }
    // Sleeps on the wake pipe, so an exit signal ends the sleep early, while a resize only wakes
    // it to sleep for the rest. Input is left unread meanwhile.
    void sleepMs(int ms) override {
        const int64_t end = ElapsedMs() + ms;
        for (int64_t now = ElapsedMs(); now < end && !gExitRequested; now = ElapsedMs()) {
            pollfd p{gWakePipe[0], POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(end - now)) > 0) drainWake();
        }
    }
    bool headless() const override { return false; }
    int monitorType() const override { return monitor_; }

    void present() override {
        if (!gTerminalTaken) return;
        winsize ws{};
        const bool known = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0;
        if (known && (ws.ws_col < kColumns || ws.ws_row < kRows)) {
            // The message is written once and again only after a resize, not at every read.
            if (!tooSmall_ || gResized) {
                std::string msg = "TERMINAL TOO SMALL: " + std::to_string(ws.ws_col) + " x " +
                                  std::to_string(ws.ws_row) + ", NEEDS 80 x 25";
                if (msg.size() > ws.ws_col) msg.resize(ws.ws_col);
                WriteAllOut("\x1b[0m\x1b[2J\x1b[H\x1b[?25l" + msg);
            }
            gResized = 0;
            tooSmall_ = true;
            // The message has overwritten the picture, so the next frame that fits must be drawn
            // whole.
            shown_.reset();
            return;
        }
        if (gResized) {
            gResized = 0;
            shown_.reset();
        }
        tooSmall_ = false;
        // The converted picture is kept in blocks_, so that view has a lasting object to refer to.
        const TextScreen& view =
            screen_.graphicsMode ? (blocks_ = GraphicsAsBlocks(screen_)) : screen_;
        std::string frame = RenderFrame(shown_, view);
        if (!frame.empty()) WriteAllOut(frame);
        shown_ = view;
    }
    void suspend() override { give(); }
    void resume() override { take(); }
    std::vector<std::string> handOverEnvironment() const override { return {}; }
    void close() override { give(); }

  private:
    void take() {
        termios raw = gSavedTermios;
        ::cfmakeraw(&raw);
        // read() must return at once with what is there; all waiting is done by poll. Set after
        // cfmakeraw, which may change these fields itself.
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
        // Set before the escape sequences go out, so a fatal signal from here on restores the
        // terminal.
        gTerminalTaken = 1;
        // With line wrap off, a glyph in the last column cannot push the cursor on and scroll the
        // screen.
        WriteAllOut(std::string("\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J") +
                    (mouseOn_ ? "\x1b[?1000h\x1b[?1002h\x1b[?1006h" : ""));
        shown_.reset();
    }
    void give() { RestoreTerminalRaw(); }

    void drainWake() {
        char buf[64];
        while (::read(gWakePipe[0], buf, sizeof buf) > 0) {
        }
    }

    // Reads what the terminal has sent, waiting up to waitMs (0: not at all).
    void pump(int waitMs) {
        pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
        int r = ::poll(p, 2, waitMs);
        if (r <= 0) return;
        if (p[1].revents & POLLIN) drainWake();
        if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            gExitRequested = 1;  // the terminal has gone
            return;
        }
        if (p[0].revents & POLLIN) {
            char buf[512];
            ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n > 0) {
                decoder_.feed(std::string_view(buf, static_cast<size_t>(n)), ElapsedMs());
            } else if (n == 0) {
                // Input was reported ready, so zero bytes mean its end.
                gExitRequested = 1;
            }
        }
    }

    // The next key; a mouse report is taken into the mouse state. mouseSeen tells a
    // read that may come back empty to do so, so the program can look at the mouse.
    std::optional<Key> decoded(bool& mouseSeen) {
        while (auto e = decoder_.next(ElapsedMs())) {
            if (e->kind == InputEvent::Kind::Key) {
                alt_ = e->alt;
                return e->key;
            }
            if (!mouseOn_ || e->mouse.wheel) continue;
            // Moved before the button is handled, because press() records the current position.
            mouse_.moveTo(e->mouse.column, e->mouse.row);
            // Motion updates the position but leaves mouseSeen alone, so moving the mouse does not
            // end a read.
            if (e->mouse.motion || e->mouse.button == 1) continue;
            const int button = e->mouse.button == 2 ? 2 : 1;
            if (e->mouse.press) {
                mouse_.press(button);
            } else if (e->mouse.button == 3) {
                mouse_.buttons = 0;  // a release report without a button releases them all
            } else {
                mouse_.release(button);
            }
            mouseSeen = true;
        }
        return std::nullopt;
    }

    Key read(int timeoutMs, bool poll) {
        alt_ = false;
        present();
        const int64_t start = ElapsedMs();
        for (;;) {
            if (gExitRequested) throw ProgramExit{ExitStatus()};
            bool mouseSeen = false;
            if (auto k = decoded(mouseSeen)) return *k;
            // A wait without limit goes on after a mouse event; a poll or timed wait returns the
            // empty key.
            if (mouseSeen && (poll || timeoutMs >= 0)) return {};
            int wait = -1;
            if (!poll && timeoutMs >= 0) {
                int64_t left = start + timeoutMs - ElapsedMs();
                if (left <= 0) return {};
                wait = static_cast<int>(left);
            }
            // Shortens the wait so that decoded() is asked again in time even if no byte comes:
            // with 500 ms left and 50 pending, it waits 50.
            if (int pending = decoder_.pendingMs(ElapsedMs()); pending >= 0)
                wait = wait < 0 ? pending : std::min(wait, pending);
            if (poll) wait = 0;
            pump(wait);
            if (gResized) present();  // SIGWINCH: draw everything again at the new size
            if (poll) {
                // pump() may just have found the terminal gone, and a poll does not go round the
                // loop to the test at its top.
                if (gExitRequested) throw ProgramExit{ExitStatus()};
                if (auto k = decoded(mouseSeen)) return *k;
                return {};
            }
        }
    }

    KeyDecoder decoder_;
    detail::MouseModel mouse_;
    std::optional<TextScreen> shown_;
    TextScreen blocks_;
    bool mouseOn_ = true;
    bool alt_ = false;
    bool tooSmall_ = false;
    int monitor_ = 7;
};

}  // namespace

std::unique_ptr<Console> OpenTerminalConsole() { return std::make_unique<TerminalConsole>(); }

}  // namespace platform
