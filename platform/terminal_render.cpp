/*
 * Turns a text screen into terminal output, writing only the cells that differ from the frame
 * shown before. A graphics screen is first reduced to a text screen of block characters, which
 * then takes the same path.
 */
#include "platform/terminal_render.h"

#include "platform/cp437.h"

namespace platform {
namespace {

// The PC has blue in bit 0 and red in bit 2, ANSI the reverse, so the two are swapped: blue 1
// becomes 4, and 6 becomes 3.
int AnsiColour(int pc) { return ((pc & 4) ? 1 : 0) | ((pc & 2) ? 2 : 0) | ((pc & 1) ? 4 : 0); }

void MoveTo(std::string& out, int row, int column) {
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

// Starts with a reset, so nothing of the previous attribute stays. 0x1E has foreground 14 and
// background 1, giving "0;93;44".
std::string AttributeSgr(uint8_t attr) {
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    std::string s = "\x1b[0;";
    if (attr & 128) s += "5;";
    s += std::to_string((fg & 8 ? 90 : 30) + AnsiColour(fg & 7)) + ";" +
         std::to_string(40 + AnsiColour(bg)) + "m";
    return s;
}

std::string RenderFrame(const std::optional<TextScreen>& before, const TextScreen& after) {
    std::string out;
    if (!before) out += "\x1b[0m\x1b[2J";
    int curRow = -1, curCol = -1;  // where the terminal's cursor is after the last glyph
    int curAttr = -1;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const Cell& cell = after.at(r, c);
            if (before && before->at(r, c) == cell) continue;
            // A run of changed cells needs one move only. After column 80 curCol is 81, which
            // matches no cell, so the next row gets its own move.
            if (r != curRow || c != curCol) MoveTo(out, r, c);
            if (cell.attr != curAttr) {
                out += AttributeSgr(cell.attr);
                curAttr = cell.attr;
            }
            out += Cp437Glyph(cell.ch);
            curRow = r;
            curCol = c + 1;
        }
    }
    const bool cursorChanged = !before || before->cursorVisible != after.cursorVisible ||
                               before->cursorRow != after.cursorRow ||
                               before->cursorColumn != after.cursorColumn;
    // Drawing moves the cursor, so it is put back after any output, even when its own position is
    // unchanged. With no change at all the result is empty.
    if (!out.empty() || cursorChanged) {
        if (after.cursorVisible) {
            MoveTo(out, after.cursorRow, after.cursorColumn);
            out += "\x1b[?25h";
        } else {
            out += "\x1b[?25l";
        }
    }
    return out;
}

// Each cell stands for 8 x 8 pixels, counted in an upper and a lower half of 32. With 10 lit above
// and 3 below, only the upper half shows, as character 223.
TextScreen GraphicsAsBlocks(const TextScreen& screen) {
    TextScreen t;
    t.cursorVisible = false;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            int top = 0, bottom = 0;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    size_t i =
                        static_cast<size_t>((r - 1) * 8 + y) * kGraphicsWidth + (c - 1) * 8 + x;
                    if (i < screen.bitmap.size() && screen.bitmap[i]) (y < 4 ? top : bottom)++;
                }
            }
            const bool t1 = top >= 8, b1 = bottom >= 8;  // a half at least a quarter lit shows
            t.at(r, c) = Cell{static_cast<uint8_t>(t1 && b1 ? 219
                                                   : t1     ? 223
                                                   : b1     ? 220
                                                            : ' '),
                              0x0F};
            // Text printed in graphics mode shows over the drawing.
            const Cell& text = screen.at(r, c);
            // Spaces and zero characters leave the drawing visible.
            if (text.ch != ' ' && text.ch != 0) t.at(r, c) = Cell{text.ch, 0x0F};
        }
    }
    return t;
}

}  // namespace platform
