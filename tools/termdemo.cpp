// termdemo: a small program on the console for trying out a terminal. It draws a
// double box in colour, shows each key it gets in hexadecimal and each mouse click,
// and ends on Esc.
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/runtime_error.h"

namespace {

using platform::Console;
using platform::TextScreen;

// Writes one cell per byte and drops what would pass the last column. The row is not checked, and
// cells after the text keep their old content.
void Put(TextScreen& s, int row, int column, const std::string& text, uint8_t attr) {
    for (size_t i = 0; i < text.size() && column + static_cast<int>(i) <= platform::kColumns; ++i)
        s.at(row, column + static_cast<int>(i)) =
            platform::Cell{static_cast<uint8_t>(text[i]), attr};
}

// Cuts text that is too long as well as filling short text, so a new value fully covers the
// previous one on the screen.
std::string Padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// A key may hold several bytes: 00 and 48 come out as "00 48". The loop variable is unsigned so
// that bytes above 7F are not sign-extended into more digits; buf has room for a space, two digits
// and the terminator.
std::string Hex(const platform::Key& key) {
    std::string out;
    char buf[4];
    for (unsigned char c : key) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", c);
        out += buf;
    }
    return out;
}

constexpr uint8_t kBoxAttr = 0x1E;    // yellow on blue
constexpr uint8_t kTextAttr = 0x1F;   // white on blue
constexpr uint8_t kTitleAttr = 0x4F;  // white on red
constexpr uint8_t kHintAttr = 0x9A;   // blinking light green on blue

// The order matters: the fill also covers the border cells, so the edges come after it, and the
// title comes after the top edge it interrupts.
void DrawFrame(TextScreen& s) {
    s.clear(0x07);
    constexpr int top = 2, bottom = 12, left = 5, right = 76;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) s.at(r, c) = platform::Cell{' ', kTextAttr};
    for (int c = left + 1; c < right; ++c) {
        s.at(top, c) = platform::Cell{205, kBoxAttr};
        s.at(bottom, c) = platform::Cell{205, kBoxAttr};
    }
    for (int r = top + 1; r < bottom; ++r) {
        s.at(r, left) = platform::Cell{186, kBoxAttr};
        s.at(r, right) = platform::Cell{186, kBoxAttr};
    }
    s.at(top, left) = platform::Cell{201, kBoxAttr};
    s.at(top, right) = platform::Cell{187, kBoxAttr};
    s.at(bottom, left) = platform::Cell{200, kBoxAttr};
    s.at(bottom, right) = platform::Cell{188, kBoxAttr};
    Put(s, top, 30, " SHELVIO TERMINAL DEMO ", kTitleAttr);
    Put(s, 10, 8, "PRESS ESC TO END", kHintAttr);
}

int Run(Console& con) {
    TextScreen& s = con.screen();
    DrawFrame(s);
    Put(s, 4, 8, "KEY:   ", kTextAttr);
    Put(s, 5, 8, "ALT:   NO", kTextAttr);
    Put(s, 6, 8, "MOUSE: " + std::string(con.mousePresent() ? "PRESENT" : "NONE"), kTextAttr);
    Put(s, 8, 8, "KEYS:", kTextAttr);
    std::string history;
    int clicks = 0;
    con.showMouse();
    s.cursorRow = 4;
    s.cursorColumn = 15;
    for (;;) {
        // The wait can end without a key, which lets the mouse buttons be polled even when nothing
        // is typed.
        platform::Key k = con.waitKey(200);
        for (int button = 1; button <= 2; ++button) {
            platform::MousePresses p = con.mouseButtonPresses(button);
            if (p.count > 0) {
                clicks += p.count;
                char buf[64];
                // Mouse positions are divided by 8 to get cells counted from 1: x = 100 gives 100
                // / 8 + 1 = 13. The count shown is the running sum for both buttons.
                std::snprintf(buf, sizeof buf, "CLICK %c %d,%d COUNT %d", button == 1 ? 'L' : 'R',
                              p.x / 8 + 1, p.y / 8 + 1, clicks);
                Put(s, 7, 8, Padded(buf, 40), kTextAttr);
            }
        }
        if (k.empty()) continue;
        std::string hex = Hex(k);
        Put(s, 4, 15, Padded(hex, 10), kTextAttr);
        Put(s, 5, 15, con.altHeld() ? "YES" : "NO ", kTextAttr);
        history += (history.empty() ? "" : ",") + hex;
        // Keeps the newest 60 characters, which may cut into the oldest entry. Twenty one-byte
        // keys take 59; the next makes 62, so the first two digits go and a comma leads the line.
        if (history.size() > 60) history.erase(0, history.size() - 60);
        Put(s, 8, 14, Padded(history, 60), kTextAttr);
        s.cursorColumn = 15 + static_cast<int>(hex.size());
        // Tested after the display, so Esc is shown too. Only a lone 1B byte ends the loop, not a
        // longer key that starts with it.
        if (k == "\x1b") break;
    }
    con.hideMouse();
    con.close();
    return 0;
}

}  // namespace

int main() {
    // Opened outside the try block so that both handlers can still close the console. The error
    // handler closes it before printing, so that the message does not go out while the demo screen
    // is up.
    auto con = platform::OpenConsole();
    try {
        return Run(*con);
    } catch (const platform::ProgramExit& e) {
        con->close();
        return e.status;
    } catch (const platform::RunTimeError& e) {
        con->close();
        std::fprintf(stderr, "termdemo: %s\n", e.what());
        return 1;
    }
}
