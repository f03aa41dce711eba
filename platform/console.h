#pragma once
// The console: the PC screen model, the keyboard and the mouse, behind one interface
// with two back ends (a real terminal, and a headless one driven by a key script).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"

namespace platform {

struct MouseState {
    int x = 0, y = 0;  // pixels: x = (column - 1) * 8, y = (row - 1) * 8
    int buttons = 0;   // bit 0 left, bit 1 right
};

struct MousePresses {
    int status = 0;    // current button bits
    int count = 0;     // presses of the asked button since the last call
    int x = 0, y = 0;  // position of the last press
};

class Console {
  public:
    virtual ~Console() = default;

    // The cells every routine draws into; shown at the next keyboard read.
    TextScreen& screen() { return screen_; }
    const TextScreen& screen() const { return screen_; }

    // Reads a key without waiting: "" when none is there.
    virtual Key pollKey() = 0;
    // Waits up to timeoutMs (negative: for ever) for a key; "" on time-out. Headless,
    // a wait with the script used up writes the final dump and throws ProgramExit{3}.
    virtual Key waitKey(int timeoutMs) = 0;
    // True only while the key last returned carried Alt.
    virtual bool altHeld() const = 0;

    // Mouse (INT 33h semantics). Without a mouse every answer is 0.
    virtual bool mousePresent() const = 0;
    virtual MouseState mouseState() = 0;
    virtual MousePresses mouseButtonPresses(int button) = 0;  // 1 left, 2 right
    virtual void setMouseWindow(int topRow, int leftColumn, int bottomRow, int rightColumn) = 0;
    virtual void showMouse() = 0;  // show/hide are a counter, as the driver keeps them
    virtual void hideMouse() = 0;

    virtual void beep() = 0;
    // A timed wait that takes no keys (drawer pulses, banner pacing). Headless it
    // only advances the virtual clock.
    virtual void sleepMs(int ms) = 0;
    virtual bool headless() const = 0;
    // 1..11 as the monitor detection answers (DESIGN: 7 colour, 1 without colours).
    virtual int monitorType() const = 0;

    // Sends the screen to the terminal now (reads do this themselves).
    virtual void present() = 0;
    // Leaves the terminal (before starting another program) and comes back.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Environment entries ("NAME=value") that hand the script position, dump count
    // and virtual clock on to the next program of a hand-over.
    virtual std::vector<std::string> handOverEnvironment() const = 0;
    // The program ends: final dump (headless), terminal restored. Idempotent.
    virtual void close() = 0;

  protected:
    TextScreen screen_;
};

// Opens the headless console when SHELVIO_KEYS is set, else the terminal one.
// Without a terminal and without a script it prints why and exits with status 1.
std::unique_ptr<Console> OpenConsole();

// Milliseconds of the program's clock: virtual time headless, monotonic time otherwise.
int64_t ElapsedMs();

}  // namespace platform
