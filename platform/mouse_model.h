#pragma once
// The mouse driver's bookkeeping shared by both consoles: position in pixels, button
// bits, presses counted per button since the last question, show/hide counter and the
// window the pointer is limited to.
#include <algorithm>

#include "platform/console.h"

namespace platform::detail {

struct MouseModel {
    int x = 0, y = 0;
    int buttons = 0;
    int presses[2] = {0, 0};
    int pressX[2] = {0, 0}, pressY[2] = {0, 0};
    int shown = -1;  // the driver starts with the pointer hidden
    int minX = 0, maxX = 79 * 8, minY = 0, maxY = 24 * 8;

    void moveTo(int column, int row) {
        x = std::clamp((column - 1) * 8, minX, maxX);
        y = std::clamp((row - 1) * 8, minY, maxY);
    }
    void press(int button) {
        int b = button == 2 ? 1 : 0;
        buttons |= 1 << b;
        ++presses[b];
        pressX[b] = x;
        pressY[b] = y;
    }
    void release(int button) { buttons &= ~(1 << (button == 2 ? 1 : 0)); }

    MouseState state() const { return MouseState{x, y, buttons & 7}; }
    MousePresses takePresses(int button) {
        if (button != 1 && button != 2) return MousePresses{buttons & 7, 0, 0, 0};
        int b = button - 1;
        MousePresses p{buttons & 7, presses[b], pressX[b], pressY[b]};
        presses[b] = 0;
        return p;
    }
    void setWindow(int topRow, int leftColumn, int bottomRow, int rightColumn) {
        minX = (std::min(leftColumn, rightColumn) - 1) * 8;
        maxX = (std::max(leftColumn, rightColumn) - 1) * 8;
        minY = (std::min(topRow, bottomRow) - 1) * 8;
        maxY = (std::max(topRow, bottomRow) - 1) * 8;
        x = std::clamp(x, minX, maxX);
        y = std::clamp(y, minY, maxY);
    }
    void show() {
        if (shown < 0) ++shown;
    }
    void hide() { --shown; }
    bool visible() const { return shown >= 0; }
};

// The monitor type of the environment: SHELVIO_MONITOR=N (1..11) forces it; NO_COLOR
// or TERM=dumb give 1; otherwise 7.
int MonitorTypeFromEnvironment();

}  // namespace platform::detail
