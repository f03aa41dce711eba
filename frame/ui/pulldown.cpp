/*
 * Runs a modal pull-down menu: a title bar on row 1, a framed box of items under the open title,
 * and a loop that turns keys and mouse actions into a highlighted item until Enter or Esc comes.
 * The mouse handlers move the highlight themselves and hand back Enter, Esc or an empty key, so
 * both kinds of input leave the loop the same way. They also share the current menu and item. The
 * stored position and size of the box serve highlighting, hit-testing and restoring alike, so an
 * open box has to be closed before they change.
 */
#include "frame/ui/pulldown.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "frame/ui/console_routines.h"
#include "frame/ui/screen_frame.h"
#include "platform/keys.h"

namespace frame {
namespace {

// Menus are numbered 0 to 3; Left and Right wrap around over these four.
constexpr int kLastMenu = 3;
// Row 0 of the text table holds the titles, so items are rows 1 to 10.
constexpr int kLastItemRow = 10;
constexpr int kShadowColour = 8;
// How long one look at the keyboard waits before the mouse is looked at again.
constexpr int kIdleMs = 50;
// Alt+key scan codes to the key's letter or digit (Alt+digits count from 120 as 1).
constexpr std::string_view kAltRows = "1234567890     QWERTYUIOP    ASDFGHJKL     ZXCVBNM";

const platform::Key kEnter = "\r";
const platform::Key kEsc = "\x1b";

int Length(const std::string& s) { return static_cast<int>(s.size()); }

class MenuDriver {
  public:
    // The open title takes the bar's background as a bright foreground on black: BarColour 112
    // gives 112 / 16 + 8 = 15. Tables and config are kept by reference and must outlive the
    // driver.
    MenuDriver(Context& ctx, const MenuTable& texts, const MenuStatusTable& status,
               const MenuConfig& config)
        : ctx_(ctx),
          con_(ctx.con),
          texts_(texts),
          status_(status),
          config_(config),
          titleColour_(AttributeOf(config.BarColour / 16 + 8, 0)) {}

    void run(int& menuNumber, int& itemNumber, std::string& menuKey);

  private:
    const std::string& title(int m) const { return texts_[0][m]; }
    const std::string& text(int i, int m) const { return texts_[i][m]; }

    // The first column of a title's painted area, which is the blank before its text. With a first
    // title of 4 letters, menu 1 starts at 1 + 4 + 2 = 7 and its text at 8, matching PrintMenuBar.
    int titleColumn(int m) const {
        int c = 1;
        for (int k = 0; k < m; ++k) c += Length(title(k)) + 2;
        return c;
    }
    // A title's area includes the blank on either side, so neighbouring areas touch and no column
    // between two titles is dead. Right of the last title the result is -1.
    int titleAt(int column) const {
        for (int m = 0; m <= kLastMenu; ++m) {
            int c = titleColumn(m);
            if (column >= c && column <= c + Length(title(m)) + 1) return m;
        }
        return -1;
    }
    // The first empty text ends the menu: an item placed after a gap is neither drawn nor
    // reachable.
    int itemCount(int m) const {
        int n = 0;
        while (n < kLastItemRow && !text(n + 1, m).empty()) ++n;
        return n;
    }
    // The range is checked first, so 0 (no item) and numbers past the end never index the tables.
    // A status of 0 marks an item that can be chosen.
    bool usable(int m, int i) const {
        return i >= 1 && i <= itemCount(m) && text(i, m) != "-" && status_[i][m] == 0;
    }
    int firstUsable(int m) const {
        for (int i = 1; i <= itemCount(m); ++i)
            if (usable(m, i)) return i;
        return 0;
    }
    bool hasUsable(int m) const { return firstUsable(m) != 0; }
    // The next usable item from the current one in direction step (+1 / -1), with
    // wrap-around; the current item itself when it is the only one.
    int stepFrom(int from, int step) const {
        // From 0 a step of +1 tries item 1 first; from 1 a step of -1 wraps to the last item. The
        // n tries cover each row once, the starting one last.
        int n = itemCount(menu_);
        if (n == 0) return item_;
        int i = from;
        for (int k = 0; k < n; ++k) {
            i += step;
            if (i > n) i = 1;
            if (i < 1) i = n;
            if (usable(menu_, i)) return i;
        }
        return item_;
    }

    void openMenu(int m, bool selectItem);
    void closeBox();
    void highlight(int i);
    // Item i is on screen row i + 2, below the title bar and the top border. Both side borders
    // count as part of the row: a box at column 7 with width 10 takes columns 7 to 20.
    bool overItemRow(int row, int column) const {
        return boxShown_ && row >= 3 && row <= count_ + 2 && column >= boxColumn_ &&
               column <= boxColumn_ + width_ + 3;
    }

    // An empty key means there is nothing to act on yet, and run simply asks again.
    platform::Key readInput();
    platform::Key lookAtMouse();
    void leftDown(int row, int column);
    platform::Key leftUp(int row, int column);
    void processKey(platform::Key key);

    Context& ctx_;
    platform::Console& con_;
    const MenuTable& texts_;
    const MenuStatusTable& status_;
    const MenuConfig& config_;
    const int titleColour_;

    int menu_ = 0;
    // 0 while no item is highlighted.
    int item_ = 0;
    int openTitle_ = -1;   // the menu whose title is painted in the highlight colour
    int highlighted_ = 0;  // the item row painted in SelectedItemColour
    bool boxShown_ = false;
    // Left border column, longest item text and number of rows of the open box; closeBox needs
    // them unchanged to restore the same area that openMenu saved.
    int boxColumn_ = 0, width_ = 0, count_ = 0;
    std::vector<uint16_t> underBox_;
    // The left button was down at an earlier look, so finding it up now counts as its release.
    bool leftDown_ = false;
    bool altMoved_ = false;  // an Alt+key moved the highlight: releasing Alt chooses
};

void MenuDriver::closeBox() {
    if (!boxShown_) return;
    RestoreScreenAreaMouse(con_, 2, boxColumn_, count_ + 4, boxColumn_ + width_ + 5, underBox_);
    underBox_.clear();
    boxShown_ = false;
}

void MenuDriver::openMenu(int m, bool selectItem) {
    // Must come first: it restores the screen using the old box's position and size, which are
    // overwritten below.
    closeBox();
    if (openTitle_ >= 0) {
        int c = titleColumn(openTitle_);
        FillAttributes(con_, 1, c, 1, c + Length(title(openTitle_)) + 1, config_.BarColour);
    }
    menu_ = m;
    int c = titleColumn(m);
    FillAttributes(con_, 1, c, 1, c + Length(title(m)) + 1, titleColour_);
    openTitle_ = m;

    const int n = itemCount(m);
    int w = 0;
    for (int i = 1; i <= n; ++i) w = std::max(w, Length(text(i, m)));
    // An item number carried in is kept only if it can be chosen in this menu; otherwise the first
    // usable item is taken, or 0 if there is none. A menu opened by the mouse starts with nothing
    // highlighted.
    if (selectItem) {
        if (!usable(m, item_)) item_ = 0;
        if (item_ == 0) item_ = firstUsable(m);
    } else {
        item_ = 0;
    }
    // Moves a wide box left so that its right border, at c + w + 3, falls on column 80 at most:
    // with w = 20, a title at column 60 gives c = 57.
    if (c + w >= 77) c = std::max(77 - w, 1);
    boxColumn_ = c;
    width_ = w;
    count_ = n;
    // The new box has no lit row yet; a number left from the old one would make highlight repaint
    // an unrelated row.
    highlighted_ = 0;

    // A menu without items shows only its lit title, and boxShown_ stays false.
    if (n > 0) {
        const int access = -config_.MonitorType;
        const int box = config_.BoxColour;
        // Two columns and one row more than the frame are saved, because the shadow falls there.
        SaveScreenArea(con_, 2, c, n + 4, c + w + 5, underBox_);
        boxShown_ = true;
        HideMouse(con_);
        PrintColouredAt(con_, "\xD5" + std::string(w + 2, '\xCD') + "\xB8", box, access, 2, c);
        for (int i = 1; i <= n; ++i) {
            const std::string& t = text(i, m);
            if (t == "-") {
                PrintColouredAt(con_, "\xC3" + std::string(w + 2, '\xC4') + "\xB4", box, access,
                                i + 2, c);
                continue;
            }
            PrintColouredAt(con_, "\xB3 ", box, access, i + 2, c);
            PrintColouredAt(con_, " \xB3", box, access, i + 2, c + w + 2);
            std::string padded = t;
            // Padding to the full width gives the whole row the item colour, not just the text.
            padded.resize(w, ' ');
            PrintColouredAt(con_, padded,
                            status_[i][m] ? config_.InactiveItemColour : config_.ItemColour, access,
                            i + 2, c + 2);
        }
        PrintColouredAt(con_, "\xC0" + std::string(w + 2, '\xC4') + "\xD9", box, access, n + 3, c);
        ShowMouse(con_);
        // The shadow changes only attributes, so the text beneath stays readable. Its right part
        // is left out when its two columns would not both fit on the screen.
        if (c + w + 4 < 80) FillAttributes(con_, 3, c + w + 4, n + 4, c + w + 5, kShadowColour);
        FillAttributes(con_, n + 4, c + 2, n + 4, c + w + 3, kShadowColour);
    }
    highlight(item_);
}

// Moves the lit bar to item i, or removes it for 0. Restoring the old row in ItemColour is right
// because only usable items get lit, never a separator or an inactive row.
void MenuDriver::highlight(int i) {
    if (!boxShown_) {
        highlighted_ = 0;
        return;
    }
    const int left = boxColumn_ + 1, right = boxColumn_ + width_ + 2;
    if (highlighted_ != 0)
        FillAttributes(con_, highlighted_ + 2, left, highlighted_ + 2, right, config_.ItemColour);
    if (i != 0) {
        FillAttributes(con_, i + 2, left, i + 2, right, config_.SelectedItemColour);
        Locate(ctx_, i + 2, left);
    }
    highlighted_ = i;
}

// Called at each look while the button is held, so dragging moves the highlight or opens other
// menus. Over a separator or inactive row the previous item stays current, which leftUp then tells
// apart by its row.
void MenuDriver::leftDown(int row, int column) {
    if (overItemRow(row, column)) {
        int i = row - 2;
        if (usable(menu_, i)) {
            item_ = i;
            highlight(i);
        }
        return;
    }
    int t = row == 1 ? titleAt(column) : -1;
    if (t >= 0 && t != menu_) {
        openMenu(t, false);
        return;
    }
    // On the open title itself, or outside the bar titles and the item rows, the highlight is
    // taken away.
    item_ = 0;
    highlight(0);
}

// Decides what a release means: Enter or Esc ends the menu, an empty key keeps it open.
platform::Key MenuDriver::leftUp(int row, int column) {
    if (overItemRow(row, column)) {
        // Only the item under the pointer is chosen; a separator or an inactive row
        // chooses nothing.
        if (item_ != 0 && item_ == row - 2) return kEnter;
        return kEsc;
    }
    // A release on the bar leaves the menu open with its first usable item lit. A menu with
    // nothing usable is itself the choice, returned as Enter with item 0.
    if (row == 1) {
        if (hasUsable(menu_)) {
            item_ = firstUsable(menu_);
            highlight(item_);
            return {};
        }
        item_ = 0;
        return kEnter;
    }
    return kEsc;
}

platform::Key MenuDriver::lookAtMouse() {
    int status = 0, count = 0, pressX = 0, pressY = 0;
    MouseButtonPresses(con_, 1, status, count, pressX, pressY);
    int rightStatus = 0, rightCount = 0, rx = 0, ry = 0;
    MouseButtonPresses(con_, 2, rightStatus, rightCount, rx, ry);
    int x = 0, y = 0, buttons = 0;
    GetMouseState(con_, x, y, buttons);

    if ((buttons & 2) || rightCount > 0) {
        // Waits for the button to come up before cancelling, so that a held button is not still
        // down when the caller goes on.
        while (buttons & 2) {
            con_.waitKey(kIdleMs);
            GetMouseState(con_, x, y, buttons);
        }
        return kEsc;
    }
    const bool down = buttons & 1;
    if (count > 0 && !down && !leftDown_) {
        // Pressed and released between two looks.
        leftDown(pressY / 8 + 1, pressX / 8 + 1);
        return leftUp(y / 8 + 1, x / 8 + 1);
    }
    if (down) {
        // Mouse positions count 8 units to a character cell from 0, so x = 80 is column 11.
        leftDown(y / 8 + 1, x / 8 + 1);
        leftDown_ = true;
        return {};
    }
    if (leftDown_) {
        leftDown_ = false;
        return leftUp(y / 8 + 1, x / 8 + 1);
    }
    return {};
}

platform::Key MenuDriver::readInput() {
    // Every read that brings no key is followed by a look at the mouse before the
    // keyboard is read again: a click that chooses or cancels then leaves a key typed
    // after it to whoever reads next instead of swallowing it, and each move of the
    // pointer is shown before the next key counts.
    if (config_.MousePresent) {
        platform::Key fromMouse = lookAtMouse();
        if (!fromMouse.empty()) return fromMouse;
    }
    platform::Key key = con_.pollKey();
    if (key.empty() && config_.MousePresent) {
        platform::Key fromMouse = lookAtMouse();
        if (!fromMouse.empty()) return fromMouse;
    }
    // Our console reports Alt only with the key that carried it: a read without it
    // means Alt is up again.
    if (altMoved_ && AltKeyState(con_) == 0) return kEnter;
    // Nothing yet: wait a little for a key instead of spinning, then look again.
    if (key.empty() && !altMoved_) key = con_.waitKey(kIdleMs);
    return key;
}

void MenuDriver::processKey(platform::Key key) {
    bool altKey = false;
    if (platform::IsExtended(key) && AltKeyState(con_) != 0) {
        int scan = platform::ScanCode(key);
        // Alt+1 arrives as 120 and becomes index 1, Alt+0 as 129 and becomes 10; letter codes are
        // used as they are, so 16 finds Q. Codes outside the table are dropped.
        int index = scan > 119 ? scan - 119 : scan;
        if (index < 1 || index > static_cast<int>(kAltRows.size())) return;
        key = std::string(1, kAltRows[index - 1]);
        altKey = true;
    }
    if (key.size() == 1) {
        // Passing this test also means the menu has at least one item, so the remainder by n below
        // cannot divide by zero.
        if (key == "-" || !hasUsable(menu_)) return;
        const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        const int n = itemCount(menu_);
        int i = item_;
        for (int k = 0; k < n; ++k) {
            // Starts after the current item and wraps, so repeating a letter goes through the
            // items that share it: with n = 5, item 5 is followed by 1. Only the typed letter is
            // made upper case, not the item's.
            i = i % n + 1;
            if (usable(menu_, i) && text(i, menu_)[0] == wanted) {
                item_ = i;
                // Set only on a match, so an Alt+key that finds nothing does not choose anything
                // when Alt is released.
                if (altKey) altMoved_ = true;
                break;
            }
        }
        highlight(item_);
        return;
    }
    if (!platform::IsExtended(key)) return;
    switch (platform::ScanCode(key)) {
        case platform::scan::Up:
            // With nothing highlighted, starting from 1 makes Up wrap to the last usable item.
            if (hasUsable(menu_)) item_ = stepFrom(item_ == 0 ? 1 : item_, -1);
            break;
        case platform::scan::Down:
            if (hasUsable(menu_)) item_ = stepFrom(item_, +1);
            break;
        case platform::scan::Home:
            item_ = firstUsable(menu_);
            break;
        case platform::scan::End:
            if (hasUsable(menu_)) item_ = stepFrom(1, -1);
            break;
        case platform::scan::Left:
            item_ = 0;
            // Adding 3 modulo 4 steps back by one without going negative: menu 0 goes to 3. The
            // cleared item makes openMenu light the first usable one.
            openMenu((menu_ + kLastMenu) % (kLastMenu + 1), true);
            return;
        case platform::scan::Right:
            item_ = 0;
            openMenu((menu_ + 1) % (kLastMenu + 1), true);
            return;
        default:
            return;
    }
    highlight(item_);
}

void MenuDriver::run(int& menuNumber, int& itemNumber, std::string& menuKey) {
    ctx_.con.screen().cursorVisible = false;
    std::vector<uint16_t> rowOne;
    // Saved before the bar is drawn, so that the caller's own row 1 comes back at the end.
    SaveScreenAreaMouse(con_, 1, 1, 1, 80, rowOne);
    PrintMenuBar(ctx_, texts_, config_.BarColour);
    VideoInfo video = GetVideoInfo();
    SetMouseWindow(con_, 1, 1, video.rows, video.columns);

    item_ = itemNumber;
    openMenu(std::clamp(menuNumber, 0, kLastMenu), true);
    for (;;) {
        platform::Key key = readInput();
        if (key.empty()) continue;
        if (key == kEnter || key == kEsc) {
            menuKey = key;
            break;
        }
        processKey(key);
    }
    closeBox();
    RestoreScreenAreaMouse(con_, 1, 1, 1, 80, rowOne);
    // Both numbers are written back after Esc too, so the caller has to look at menuKey before
    // taking them as a choice.
    menuNumber = menu_;
    itemNumber = item_;
}

}  // namespace

void PrintMenuBar(Context& ctx, const MenuTable& texts, int barColour) {
    std::string line(80, ' ');
    // Counted from 1; the titles start at column 2 to leave the blank that titleColumn counts.
    // Text past column 80 is cut off.
    size_t column = 2;
    for (int m = 0; m <= kLastMenu; ++m) {
        const std::string& t = texts[0][m];
        for (size_t k = 0; k < t.size() && column - 1 + k < line.size(); ++k)
            line[column - 1 + k] = t[k];
        column += t.size() + 2;
    }
    platform::TextScreen& s = ctx.con.screen();
    // The caller's cursor position is put back after the bar is printed.
    const int row = s.cursorRow, col = s.cursorColumn;
    Locate(ctx, 1, 1);
    PrintAtCursorMouse(ctx.con, line, barColour);
    Locate(ctx, row, col);
}

void PullDownMenu(Context& ctx, const MenuTable& texts, const MenuStatusTable& status,
                  int& menuNumber, int& itemNumber, std::string& menuKey, int menuAction,
                  const MenuConfig& config) {
    (void)menuAction;  // the programs only use the modal call
    MenuDriver(ctx, texts, status, config).run(menuNumber, itemNumber, menuKey);
}

}  // namespace frame
