#pragma once
// The headless console: keys from a key script (SHELVIO_KEYS), dumps of the screen
// to SHELVIO_SCREEN and SHELVIO_ATTRS, a virtual clock. The script position, the dump
// count and the clock are handed on to the next program of a hand-over through
// SHELVIO_KEYS_POS, SHELVIO_SCREEN_COUNT and SHELVIO_VCLOCK_MS.
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/key_script.h"
#include "platform/mouse_model.h"

namespace platform {

struct HeadlessOptions {
    std::string script;      // the whole key-script text
    size_t position = 0;     // byte offset to start at
    std::string screenFile;  // "" = no text dumps
    std::string attrFile;    // "" = no attribute dumps
    int dumpCount = 0;       // dumps already in the files
    int64_t clockMs = 0;     // virtual clock at start
    bool mouse = true;
    int monitor = 7;
};

class HeadlessConsole : public Console {
  public:
    // Raises KeyScriptError when the script is not valid.
    explicit HeadlessConsole(HeadlessOptions options);
    // From the environment; prints the reason and exits with status 2 on a bad script.
    static std::unique_ptr<HeadlessConsole> FromEnvironment();

    Key pollKey() override;
    Key waitKey(int timeoutMs) override;
    bool altHeld() const override { return alt_; }

    bool mousePresent() const override { return options_.mouse; }
    MouseState mouseState() override;
    MousePresses mouseButtonPresses(int button) override;
    void setMouseWindow(int topRow, int leftColumn, int bottomRow, int rightColumn) override;
    void showMouse() override;
    void hideMouse() override;
    bool mouseVisible() const { return mouse_.visible(); }

    void beep() override { ++beeps_; }
    int beeps() const { return beeps_; }
    void sleepMs(int ms) override;
    bool headless() const override { return true; }
    int monitorType() const override { return options_.monitor; }

    void present() override {}
    void suspend() override {}
    void resume() override {}
    std::vector<std::string> handOverEnvironment() const override;
    void close() override;

    // Writes a dump now (what <Snap> does at the next read).
    void dump();
    int dumpCount() const { return options_.dumpCount; }
    size_t position() const {
        return next_ < events_.size() ? events_[next_].start : options_.script.size();
    }

  private:
    struct Pending : ScriptEvent {
        size_t start = 0;
    };
    enum class Read { Poll, Wait };
    // Handles the script up to the next key; returns it, or "" when the read ends
    // without one (end of script, a held <Sync>, a mouse action, a time-out).
    Key next(Read mode, int timeoutMs, bool& exhausted);
    [[noreturn]] void endOfScript();

    HeadlessOptions options_;
    std::vector<Pending> events_;
    size_t next_ = 0;
    int waitLeft_ = -1;  // rest of a <Wait> partly used by a timed key wait
    bool alt_ = false;
    bool closed_ = false;
    int beeps_ = 0;
    detail::MouseModel mouse_;
};

}  // namespace platform
