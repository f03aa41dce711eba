/*
 * Writes, saves and restores the console's cells directly, and wraps its mouse and keyboard-flag
 * calls. Rows and columns count from 1, and cells off the screen are skipped. The text printers
 * share one cell writer, while the variants that keep the pointer out of the way put a scope guard
 * around the plain routine. Without a mouse, the mouse routines do nothing or report zeros.
 */
#include "frame/ui/console_routines.h"

#include <array>
#include <cstdlib>

#include "platform/screen.h"

namespace frame {
namespace {

using platform::kColumns;
using platform::kRows;

// Access mode of each monitor type 1..11: 1 monochrome segment, 2 colour segment with
// the retrace wait, 3 colour segment without it. On our console all three write the
// same cells; the table still decides whether a write happens at all.
constexpr std::array<int, 11> MonitorAccessTable{1, 1, 2, 1, 3, 1, 3, 3, 3, 3, 3};

bool OnScreen(int row, int column) {
    return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

// Writes the text as video memory takes it: cell after cell, running on into the next
// row; cells past the end of the page are dropped.
void WriteCells(platform::TextScreen& screen, int row, int column, std::string_view text,
                int colour) {
    // A row below the page needs no test here, since its offset already lies past the last cell
    // and the loop stops at once. A column past the right edge does need one, or the text would
    // land in the following row.
    if (row < 1 || column < 1 || column > kColumns) return;
    int offset = (row - 1) * kColumns + (column - 1);
    for (unsigned char ch : text) {
        if (offset >= kRows * kColumns) break;
        platform::Cell& cell = screen.cells[offset++];
        cell.ch = ch;
        if (colour != 255) cell.attr = static_cast<uint8_t>(colour);
    }
}

// Hides the pointer for its own lifetime; the destructor shows it again on each way out of the
// scope, an early return or exception included. Copying is barred because a second destructor
// would show the pointer once more.
class MouseHidden {
  public:
    explicit MouseHidden(platform::Console& con) : con_(con) { HideMouse(con_); }
    ~MouseHidden() { ShowMouse(con_); }
    MouseHidden(const MouseHidden&) = delete;
    MouseHidden& operator=(const MouseHidden&) = delete;

  private:
    platform::Console& con_;
};

}  // namespace

int DetectMonitor(platform::Console& con) {
    if (const char* forced = std::getenv("SHELVIO_MONITOR")) {
        char* end = nullptr;
        long n = std::strtol(forced, &end, 10);
        // The whole value must be a number from 1 to 11: "7" is taken, while "7x", "12" and an
        // empty value fall through to the console's own answer.
        if (end != forced && *end == '\0' && n >= 1 && n <= 11) return static_cast<int>(n);
    }
    int type = con.monitorType();
    // A type outside the access table's range becomes 7, so the negated result can be passed to
    // PrintColouredAt as its access.
    return (type >= 1 && type <= 11) ? type : 7;
}

VideoInfo GetVideoInfo() { return VideoInfo{}; }

void FillAttributes(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                    int rightColumn, int colour) {
    MouseHidden hidden(con);
    for (int r = topRow; r <= bottomRow; ++r)
        for (int c = leftColumn; c <= rightColumn; ++c)
            if (OnScreen(r, c)) con.screen().at(r, c).attr = static_cast<uint8_t>(colour);
}

void PrintAtCursor(platform::Console& con, std::string_view text, int colour) {
    platform::TextScreen& s = con.screen();
    WriteCells(s, s.cursorRow, s.cursorColumn, text, colour);
}

void PrintAtCursorMouse(platform::Console& con, std::string_view text, int colour) {
    MouseHidden hidden(con);
    PrintAtCursor(con, text, colour);
}

void PrintColouredAt(platform::Console& con, std::string_view text, int colour, int access, int row,
                     int column) {
    // Monitor type 3 arrives as -3 and reads entry 2, giving access 2. Values such as 0 or -12 are
    // not looked up and are turned away by the next test.
    if (access < 0 && -access <= static_cast<int>(MonitorAccessTable.size()))
        access = MonitorAccessTable[-access - 1];
    if (access < 1 || access > 3) return;
    WriteCells(con.screen(), row, column, text, colour);
}

void SaveScreenArea(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                    int rightColumn, std::vector<uint16_t>& area) {
    area.clear();
    // Off-screen cells are stored as 0 instead of being left out, so the words keep their
    // row-by-row places: 2 rows of 3 columns give 6 words wherever the rectangle lies.
    for (int r = topRow; r <= bottomRow; ++r)
        for (int c = leftColumn; c <= rightColumn; ++c)
            area.push_back(OnScreen(r, c) ? con.screen().at(r, c).word() : 0);
}

void RestoreScreenArea(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                       int rightColumn, const std::vector<uint16_t>& area) {
    size_t i = 0;
    // Walks in the same order as SaveScreenArea, so the rectangle must have the same shape as the
    // saved one. The index advances for off-screen cells too, and a shorter area ends the restore
    // early.
    for (int r = topRow; r <= bottomRow; ++r)
        for (int c = leftColumn; c <= rightColumn; ++c, ++i) {
            if (i >= area.size()) return;
            if (OnScreen(r, c)) con.screen().at(r, c) = platform::Cell::FromWord(area[i]);
        }
}

void SaveScreenAreaMouse(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                         int rightColumn, std::vector<uint16_t>& area) {
    MouseHidden hidden(con);
    SaveScreenArea(con, topRow, leftColumn, bottomRow, rightColumn, area);
}

void RestoreScreenAreaMouse(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                            int rightColumn, const std::vector<uint16_t>& area) {
    MouseHidden hidden(con);
    RestoreScreenArea(con, topRow, leftColumn, bottomRow, rightColumn, area);
}

int AltKeyState(platform::Console& con) { return con.altHeld() ? -1 : 0; }

int FirstCharCode(std::string_view text) {
    // The unsigned cast keeps codes 128 to 255 positive, so -1 can only mean an empty text.
    return text.empty() ? -1 : static_cast<unsigned char>(text.front());
}

int GetDosVersion() { return 500; }

int ResetMouse(platform::Console& con) { return con.mousePresent() ? -1 : 0; }

void ShowMouse(platform::Console& con) {
    if (con.mousePresent()) con.showMouse();
}

void HideMouse(platform::Console& con) {
    if (con.mousePresent()) con.hideMouse();
}

void GetMouseState(platform::Console& con, int& x, int& y, int& buttons) {
    // Cleared first, so the caller gets zeros, not stale values, when there is no mouse.
    x = y = buttons = 0;
    if (!con.mousePresent()) return;
    platform::MouseState s = con.mouseState();
    x = s.x;
    y = s.y;
    // Keeps the three lowest button bits.
    buttons = s.buttons & 7;
}

void MouseButtonPresses(platform::Console& con, int button, int& status, int& count, int& x,
                        int& y) {
    status = count = x = y = 0;
    if (!con.mousePresent()) return;
    platform::MousePresses p = con.mouseButtonPresses(button);
    status = p.status;
    count = p.count;
    x = p.x;
    y = p.y;
}

void SetMouseWindow(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                    int rightColumn) {
    if (con.mousePresent()) con.setMouseWindow(topRow, leftColumn, bottomRow, rightColumn);
}

}  // namespace frame
