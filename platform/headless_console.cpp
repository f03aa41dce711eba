/*
 * Plays a key script in place of a keyboard, mouse and screen. The constructor parses the whole
 * script into events, and next() walks them with one cursor for both pollKey and waitKey, moving
 * the virtual clock, writing dumps and updating the mouse as it passes them. Dumps are numbered by
 * a running count. FromEnvironment reads the script position, count and clock that
 * handOverEnvironment gives out, so a following program carries on where this one stopped.
 */
#include "platform/headless_console.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/runtime_error.h"
#include "platform/screen_dump.h"
#include "platform/virtual_clock.h"

namespace platform {
namespace {

// An empty path means this kind of dump is off. Append mode keeps the dumps already in the file,
// including those of an earlier program in a hand-over.
void AppendToFile(const std::string& path, const std::string& text) {
    if (path.empty()) return;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
}

// The fallback is for an unset variable; one that is set but empty comes back as empty text.
std::string EnvOr(const char* name, const char* fallback = "") {
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

// The whole value must be a number of zero or more: "12x", "-5" and an empty value all give the
// fallback.
long long EnvNumber(const char* name, long long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long long n = std::strtoll(v, &end, 10);
    return (end && *end == '\0' && n >= 0) ? n : fallback;
}

}  // namespace

HeadlessConsole::HeadlessConsole(HeadlessOptions options) : options_(std::move(options)) {
    // A position past the end is cut to the script's length, which leaves no events.
    size_t start = std::min(options_.position, options_.script.size());
    size_t prev = start;
    for (auto& ev : ParseKeyScript(options_.script, start)) {
        Pending p;
        static_cast<ScriptEvent&>(p) = ev;
        // An event starts where the one before it ended, so line breaks between them belong to the
        // later one. In "a", newline, "<UP>", the second event has start 1 and end 6, and parsing
        // again from 1 finds it whole.
        p.start = prev;
        prev = ev.end;
        events_.push_back(std::move(p));
    }
    detail::UseVirtualClock(options_.clockMs);
    screen_.clear(7);
}

std::unique_ptr<HeadlessConsole> HeadlessConsole::FromEnvironment() {
    HeadlessOptions o;
    std::string path = EnvOr("SHELVIO_KEYS");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read the key script " << path << "\n";
        std::exit(2);
    }
    std::stringstream ss;
    ss << in.rdbuf();
    o.script = ss.str();
    o.position = static_cast<size_t>(EnvNumber("SHELVIO_KEYS_POS", 0));
    o.screenFile = EnvOr("SHELVIO_SCREEN");
    o.attrFile = EnvOr("SHELVIO_ATTRS");
    o.dumpCount = static_cast<int>(EnvNumber("SHELVIO_SCREEN_COUNT", 0));
    o.clockMs = EnvNumber("SHELVIO_VCLOCK_MS", 0);
    // Just the exact text 0 turns the mouse off; an unset variable leaves it on.
    o.mouse = EnvOr("SHELVIO_MOUSE") != "0";
    o.monitor = detail::MonitorTypeFromEnvironment();
    try {
        // The constructor parses the script, so a bad one raises its error here, before any key is
        // read.
        return std::make_unique<HeadlessConsole>(std::move(o));
    } catch (const KeyScriptError& e) {
        std::cerr << path << ": " << e.what() << "\n";
        std::exit(2);
    }
}

void HeadlessConsole::dump() {
    if (options_.screenFile.empty() && options_.attrFile.empty()) return;
    // Counted up before use: with 3 dumps already made, this one is number 4. With both files off
    // the count stays as it is.
    int n = ++options_.dumpCount;
    AppendToFile(options_.screenFile, FormatScreenDump(screen_, n));
    AppendToFile(options_.attrFile, FormatAttributeDump(screen_, n));
    if (screen_.graphicsMode && !options_.screenFile.empty()) {
        // Each bitmap gets a file of its own, such as "out.txt.4.pbm" for dump 4 to "out.txt",
        // because the text file holds many dumps.
        std::ofstream out(options_.screenFile + "." + std::to_string(n) + ".pbm", std::ios::binary);
        out << FormatBitmapDump(screen_);
    }
}

// close() comes first so that the final screen is dumped before the exception unwinds the program.
void HeadlessConsole::endOfScript() {
    close();
    throw ProgramExit{3};
}

Key HeadlessConsole::next(Read mode, int timeoutMs, bool& exhausted) {
    exhausted = false;
    // A negative timeout means no limit, and the budget checks below then never apply.
    int budget = timeoutMs;  // time a timed wait may still let pass
    while (next_ < events_.size()) {
        const Pending& ev = events_[next_];
        switch (ev.kind) {
            case ScriptEvent::Kind::Key:
                ++next_;
                alt_ = ev.alt;
                return ev.key;
            case ScriptEvent::Kind::Snap:
                ++next_;
                dump();
                break;
            case ScriptEvent::Kind::Sync:
                // The cursor stays on the event, so polls keep coming back empty until a waitKey
                // call passes it.
                if (mode == Read::Poll) return {};
                ++next_;
                break;
            case ScriptEvent::Kind::Wait: {
                int left = waitLeft_ >= 0 ? waitLeft_ : ev.ms;
                if (mode == Read::Wait && budget >= 0 && left > budget) {
                    // The wait times out inside the pause; the rest of it stays.
                    detail::AdvanceVirtualClock(budget);
                    // With <WAIT 500> and waitKey(200), the clock moves 200 and 300 is kept. A
                    // second such call leaves 100; a third uses up that 100 and reads on with a
                    // budget of 100.
                    waitLeft_ = left - budget;
                    return {};
                }
                detail::AdvanceVirtualClock(left);
                if (budget >= 0) budget -= left;
                waitLeft_ = -1;
                ++next_;
                break;
            }
            case ScriptEvent::Kind::Move:
            case ScriptEvent::Kind::Press:
            case ScriptEvent::Kind::Release:
            case ScriptEvent::Kind::Click:
                ++next_;
                // With the mouse off the event is consumed without ending the read.
                if (!options_.mouse) break;
                mouse_.moveTo(ev.column, ev.row);
                if (ev.kind == ScriptEvent::Kind::Press || ev.kind == ScriptEvent::Kind::Click)
                    mouse_.press(ev.button);
                if (ev.kind == ScriptEvent::Kind::Release || ev.kind == ScriptEvent::Kind::Click)
                    mouse_.release(ev.button);
                // A read that could come back empty lets the program look at the mouse.
                if (mode == Read::Poll || timeoutMs >= 0) {
                    alt_ = false;
                    return {};
                }
                break;
        }
    }
    // Tells the end of the script apart from the other empty results.
    exhausted = true;
    return {};
}

// Ignores the end of the script: polling there just keeps returning no key, while waitKey ends the
// program.
Key HeadlessConsole::pollKey() {
    bool exhausted = false;
    Key k = next(Read::Poll, 0, exhausted);
    if (k.empty()) alt_ = false;
    return k;
}

Key HeadlessConsole::waitKey(int timeoutMs) {
    bool exhausted = false;
    Key k = next(Read::Wait, timeoutMs, exhausted);
    // This applies to timed waits too: at the end of the script they exit instead of timing out.
    if (exhausted) endOfScript();
    if (k.empty()) alt_ = false;
    return k;
}

MouseState HeadlessConsole::mouseState() { return options_.mouse ? mouse_.state() : MouseState{}; }

MousePresses HeadlessConsole::mouseButtonPresses(int button) {
    return options_.mouse ? mouse_.takePresses(button) : MousePresses{};
}

void HeadlessConsole::setMouseWindow(int topRow, int leftColumn, int bottomRow, int rightColumn) {
    if (options_.mouse) mouse_.setWindow(topRow, leftColumn, bottomRow, rightColumn);
}

void HeadlessConsole::showMouse() {
    if (options_.mouse) mouse_.show();
}

void HeadlessConsole::hideMouse() {
    if (options_.mouse) mouse_.hide();
}

// Moves the clock without touching the script, so a pending <WAIT> keeps its full length.
void HeadlessConsole::sleepMs(int ms) { detail::AdvanceVirtualClock(ms); }

std::vector<std::string> HeadlessConsole::handOverEnvironment() const {
    return {"SHELVIO_KEYS_POS=" + std::to_string(position()),
            "SHELVIO_SCREEN_COUNT=" + std::to_string(options_.dumpCount),
            "SHELVIO_VCLOCK_MS=" + std::to_string(ElapsedMs())};
}

// The flag allows one closing dump, however often close() is called, including after
// endOfScript().
void HeadlessConsole::close() {
    if (closed_) return;
    closed_ = true;
    dump();
}

}  // namespace platform
