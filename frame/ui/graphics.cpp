/*
 * Draws into the screen's bitmap, one byte per pixel, row after row. Lines and boxes both go
 * through a plot step that ignores points off the screen, and switching the mode either way clears
 * bitmap and text.
 */
#include "frame/ui/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "frame/ui/screen_frame.h"

namespace frame {

namespace {

void Plot(Context& ctx, int x, int y) {
    if (x < 0 || y < 0 || x >= platform::kGraphicsWidth || y >= platform::kGraphicsHeight) return;
    ctx.con.screen().bitmap[static_cast<size_t>(y) * platform::kGraphicsWidth + x] = 1;
}

void ClearBoth(Context& ctx) {
    auto& bitmap = ctx.con.screen().bitmap;
    std::fill(bitmap.begin(), bitmap.end(), uint8_t{0});
    ClearScreen(ctx);
}

}  // namespace

void EnterGraphicsMode(Context& ctx) {
    ctx.con.screen().graphicsMode = true;
    ClearBoth(ctx);
}

void LeaveGraphicsMode(Context& ctx) {
    ctx.con.screen().graphicsMode = false;
    ClearBoth(ctx);
}

void DrawLine(Context& ctx, int x1, int y1, int x2, int y2) {
    // Bresenham over the longer axis.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Plot(ctx, x1, y1);
        if (x1 == x2 && y1 == y2) return;
        // Taken once, before either step changes err, so both tests see the same value. From (0,0)
        // to (3,1) the line lights (0,0), (1,0), (2,1) and (3,1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void FillBox(Context& ctx, int x1, int y1, int x2, int y2) {
    // Corners may come in either order. Clipping first keeps the loops within the screen; a box
    // wholly outside ends up with left above right, or top above bottom, and draws nothing.
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), platform::kGraphicsWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), platform::kGraphicsHeight - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) Plot(ctx, x, y);
}

bool PixelLit(const Context& ctx, int x, int y) {
    if (x < 0 || y < 0 || x >= platform::kGraphicsWidth || y >= platform::kGraphicsHeight)
        return false;
    return ctx.con.screen().bitmap[static_cast<size_t>(y) * platform::kGraphicsWidth + x] != 0;
}

}  // namespace frame
