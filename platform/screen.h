#pragma once
// The PC text screen: 25 rows of 80 cells, each a CP437 character byte and an
// attribute byte (foreground + 16 x background, +128 blink), plus the cursor and the
// 640 x 200 two-colour graphics screen.
#include <array>
#include <cstdint>
#include <vector>

namespace platform {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 200;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
    uint16_t word() const { return static_cast<uint16_t>(ch | (attr << 8)); }
    static Cell FromWord(uint16_t w) {
        return Cell{static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8)};
    }
};

struct TextScreen {
    std::array<Cell, kRows * kColumns> cells{};
    int cursorRow = 1;     // 1-based
    int cursorColumn = 1;  // 1-based
    bool cursorVisible = true;

    // Graphics mode shows the bitmap instead of the cells.
    bool graphicsMode = false;
    std::vector<uint8_t> bitmap = std::vector<uint8_t>(kGraphicsWidth * kGraphicsHeight, 0);

    // Rows and columns are 1-based; out-of-range positions are clamped by callers.
    Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
    const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
    void clear(uint8_t attr) { cells.fill(Cell{' ', attr}); }
};

}  // namespace platform
