#pragma once
// The console of the unit tests of screens: a queue of keys, mouse actions, empty reads
// and snapshots, with no terminal and no script parser. It keeps the screen at every key
// read and at every pause, and counts the time slept. A wait with nothing left ends the
// run as a headless program does (ProgramExit 3); with pollEndsRun a poll does too.
#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/mouse_model.h"
#include "platform/runtime_error.h"

namespace frame::testing {

class FakeConsole : public platform::Console {
  public:
    struct Event {
        enum class Kind { Key, Idle, Snap, Move, Press, Release } kind = Kind::Key;
        platform::Key key;
        bool alt = false;
        int button = 1, column = 1, row = 1;
    };

    FakeConsole() { screen_.clear(7); }
    // A console on which a poll with nothing left ends the run too.
    struct PollEndsRun {};
    explicit FakeConsole(PollEndsRun) : FakeConsole() { pollEndsRun = true; }

    // Queue building.
    FakeConsole& keys(const std::string& typed) {
        for (char c : typed) key(std::string(1, c));
        return *this;
    }
    FakeConsole& type(const std::string& typed) { return keys(typed); }
    FakeConsole& enter() { return key("\r"); }
    FakeConsole& esc() { return key("\x1b"); }
    // A two-byte key by its scan code.
    FakeConsole& press(int scanCode) { return extended(scanCode); }
    FakeConsole& key(const platform::Key& k, bool alt = false) {
        Event e;
        e.key = k;
        e.alt = alt;
        events.push_back(e);
        return *this;
    }
    FakeConsole& extended(int scan, bool alt = false) {
        return key(platform::ExtendedKey(scan), alt);
    }
    FakeConsole& idle(int count = 1) {
        Event e;
        e.kind = Event::Kind::Idle;
        for (int i = 0; i < count; ++i) events.push_back(e);
        return *this;
    }
    FakeConsole& snap() {
        Event e;
        e.kind = Event::Kind::Snap;
        events.push_back(e);
        return *this;
    }
    FakeConsole& move(int column, int row) { return mouse(Event::Kind::Move, 1, column, row); }
    FakeConsole& press(int button, int column, int row) {
        return mouse(Event::Kind::Press, button, column, row);
    }
    FakeConsole& release(int button, int column, int row) {
        return mouse(Event::Kind::Release, button, column, row);
    }
    FakeConsole& click(int button, int column, int row) {
        return press(button, column, row).release(button, column, row);
    }

    platform::Key pollKey() override { return next(false); }
    platform::Key waitKey(int timeoutMs) override {
        timeouts.push_back(timeoutMs);
        return next(true);
    }
    bool altHeld() const override { return alt_; }

    bool mousePresent() const override { return hasMouse; }
    platform::MouseState mouseState() override {
        return hasMouse ? mouse_.state() : platform::MouseState{};
    }
    platform::MousePresses mouseButtonPresses(int button) override {
        return hasMouse ? mouse_.takePresses(button) : platform::MousePresses{};
    }
    void setMouseWindow(int t, int l, int b, int r) override { mouse_.setWindow(t, l, b, r); }
    void showMouse() override {
        ++mouseCalls;
        mouse_.show();
    }
    void hideMouse() override {
        ++mouseCalls;
        mouse_.hide();
    }

    void beep() override { ++beeps; }
    void sleepMs(int ms) override {
        sleptMs += ms;
        pauses.push_back(screen_);
    }
    bool headless() const override { return true; }
    int monitorType() const override { return monitor; }
    void present() override {}
    void suspend() override {}
    void resume() override {}
    std::vector<std::string> handOverEnvironment() const override { return {}; }
    void close() override {}

    // The characters of a row of the screen now, from column `from`, `count` cells long.
    std::string text(int row, int from, int count) const;

    std::deque<Event> events;
    std::vector<platform::TextScreen> snapshots;
    std::vector<int> timeouts;                        // the time-out of every wait
    std::vector<platform::TextScreen> screensAtKeys;  // the screen at every key read
    std::vector<platform::TextScreen> pauses;         // the screen at every sleep
    int sleptMs = 0;
    bool pollEndsRun = false;
    bool hasMouse = false;
    int monitor = 7;
    int beeps = 0;
    int mouseCalls = 0;

  private:
    FakeConsole& mouse(Event::Kind kind, int button, int column, int row) {
        Event e;
        e.kind = kind;
        e.button = button;
        e.column = column;
        e.row = row;
        events.push_back(e);
        return *this;
    }

    platform::Key next(bool waiting) {
        screensAtKeys.push_back(screen_);
        while (!events.empty()) {
            Event e = events.front();
            events.pop_front();
            switch (e.kind) {
                case Event::Kind::Key:
                    alt_ = e.alt;
                    return e.key;
                case Event::Kind::Snap:
                    snapshots.push_back(screen_);
                    continue;
                case Event::Kind::Idle:
                    break;
                case Event::Kind::Move:
                case Event::Kind::Press:
                case Event::Kind::Release:
                    mouse_.moveTo(e.column, e.row);
                    if (e.kind == Event::Kind::Press) mouse_.press(e.button);
                    if (e.kind == Event::Kind::Release) mouse_.release(e.button);
                    break;
            }
            alt_ = false;
            return {};
        }
        alt_ = false;
        // A wait with nothing left ends the run, as the headless console does.
        if (waiting || pollEndsRun) throw platform::ProgramExit{3};
        return {};
    }

    bool alt_ = false;
    platform::detail::MouseModel mouse_;
};

// The characters of a row from column `from`, `count` cells long.
inline std::string RowText(const platform::TextScreen& s, int row, int from = 1, int count = 80) {
    std::string t;
    for (int c = from; c < from + count && c <= 80; ++c) t += static_cast<char>(s.at(row, c).ch);
    return t;
}

inline std::string FakeConsole::text(int row, int from, int count) const {
    return RowText(screen(), row, from, count);
}

}  // namespace frame::testing
