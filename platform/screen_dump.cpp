/*
 * Writes a screen as text for headless runs: characters, attributes or graphics pixels, one line
 * per row. The two cell dumps share a header and walk the cells in the same order, so their lines
 * correspond.
 */
#include "platform/screen_dump.h"

#include <cstdio>

#include "platform/cp437.h"

namespace platform {
namespace {

std::string Header(const TextScreen& screen, int number) {
    int r = screen.cursorVisible ? screen.cursorRow : 0;
    int c = screen.cursorVisible ? screen.cursorColumn : 0;
    return "=== screen " + std::to_string(number) + " cursor " + std::to_string(r) + "," +
           std::to_string(c) + " ===\n";
}

}  // namespace

std::string FormatScreenDump(const TextScreen& screen, int number) {
    std::string out = Header(screen, number);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) out += Cp437Glyph(screen.at(r, c).ch);
        out += '\n';
    }
    return out;
}

std::string FormatAttributeDump(const TextScreen& screen, int number) {
    std::string out = Header(screen, number);
    char hex[3];
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            // %02X keeps the width at two digits, 7 giving "07", so each line has 160 digits; the
            // third byte of hex holds the terminator.
            std::snprintf(hex, sizeof hex, "%02X", screen.at(r, c).attr);
            out += hex;
        }
        out += '\n';
    }
    return out;
}

std::string FormatBitmapDump(const TextScreen& screen) {
    std::string out =
        "P1\n" + std::to_string(kGraphicsWidth) + " " + std::to_string(kGraphicsHeight) + "\n";
    for (int y = 0; y < kGraphicsHeight; ++y) {
        for (int x = 0; x < kGraphicsWidth; ++x) {
            size_t i = static_cast<size_t>(y) * kGraphicsWidth + x;
            // A pixel beyond the end of a short bitmap counts as unlit. In P1 a 1 is black, so lit
            // pixels come out dark.
            out += (i < screen.bitmap.size() && screen.bitmap[i]) ? '1' : '0';
        }
        out += '\n';
    }
    return out;
}

}  // namespace platform
