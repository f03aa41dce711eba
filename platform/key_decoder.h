#pragma once
// Turns the bytes a terminal sends into PC keys and mouse reports. A pure object fed
// bytes and the time they came: xterm, VTE, konsole, tmux/screen, rxvt and Linux console
// forms; Alt as an ESC prefix or a modifier parameter; a lone ESC is Esc once the ESC
// delay has passed; unknown sequences and non-ASCII characters are swallowed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace platform {

struct MouseReport {
    int button = 0;      // 0 left, 1 middle, 2 right, 3 none (motion without a button)
    bool press = false;  // false: release, or motion
    bool motion = false;
    bool wheel = false;
    int column = 1, row = 1;  // 1-based cell
};

struct InputEvent {
    enum class Kind { Key, Mouse } kind = Kind::Key;
    Key key;
    bool alt = false;  // the key carried Alt
    MouseReport mouse;
};

class KeyDecoder {
  public:
    static constexpr int kDefaultEscDelayMs = 50;
    explicit KeyDecoder(int escDelayMs = kDefaultEscDelayMs) : escDelayMs_(escDelayMs) {}
    // ESCDELAY (ms) from the environment, else 50.
    static int EscDelayFromEnvironment();

    void feed(std::string_view bytes, int64_t nowMs);
    // The next complete key or mouse report, if any; a lone ESC (or an unfinished
    // sequence) resolves once the ESC delay has passed since its bytes came.
    std::optional<InputEvent> next(int64_t nowMs);
    // Milliseconds until an unfinished sequence resolves; -1 when nothing waits.
    int pendingMs(int64_t nowMs) const;
    bool empty() const { return buffer_.empty(); }

  private:
    int escDelayMs_;
    std::string buffer_;
    int64_t lastFeedMs_ = 0;
};

}  // namespace platform
