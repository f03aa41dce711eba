#pragma once
// A console for unit tests of screens: keys from a queue, a copy of the screen kept at
// every key wait, sleeps only counted. With the queue used up a wait ends the run as
// a headless program does (ProgramExit 3).
#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/runtime_error.h"

namespace frame_test {

class ScriptedConsole : public platform::Console {
  public:
    std::deque<platform::Key> keys;
    std::vector<platform::TextScreen> waits;  // the screen at each key wait
    int sleptMs = 0;

    void type(const std::string& text) {
        for (char c : text) keys.push_back(platform::Key(1, c));
    }
    void press(int scanCode) { keys.push_back(platform::ExtendedKey(scanCode)); }
    void enter() { keys.push_back("\r"); }
    void esc() { keys.push_back("\x1b"); }

    platform::Key pollKey() override { return next(); }
    platform::Key waitKey(int) override { return next(); }
    bool altHeld() const override { return false; }
    bool mousePresent() const override { return false; }
    platform::MouseState mouseState() override { return {}; }
    platform::MousePresses mouseButtonPresses(int) override { return {}; }
    void setMouseWindow(int, int, int, int) override {}
    void showMouse() override {}
    void hideMouse() override {}
    void beep() override {}
    void sleepMs(int ms) override { sleptMs += ms; }
    bool headless() const override { return true; }
    int monitorType() const override { return 7; }
    void present() override {}
    void suspend() override {}
    void resume() override {}
    std::vector<std::string> handOverEnvironment() const override { return {}; }
    void close() override {}

    // The text of a screen row from column, count characters.
    static std::string Text(const platform::TextScreen& s, int row, int column, int count) {
        std::string out;
        for (int c = column; c < column + count && c <= platform::kColumns; ++c)
            out += static_cast<char>(s.at(row, c).ch);
        return out;
    }
    std::string text(int row, int column, int count) const {
        return Text(screen(), row, column, count);
    }

  private:
    platform::Key next() {
        waits.push_back(screen());
        if (keys.empty()) throw platform::ProgramExit{3};
        platform::Key k = keys.front();
        keys.pop_front();
        return k;
    }
};

}  // namespace frame_test
