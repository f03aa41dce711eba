// The terminal's view of the graphics screen: block characters per 8 x 8 cell, with the
// text printed in graphics mode shown over them.
#include <gtest/gtest.h>

#include "platform/terminal_render.h"

namespace {

void Light(platform::TextScreen& s, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) s.bitmap[static_cast<size_t>(y) * 640 + x] = 1;
}

TEST(GraphicsAsBlocks, TextCellsShowOverTheBlocks) {
    platform::TextScreen s;
    s.graphicsMode = true;
    Light(s, 0, 0, 15, 7);     // cells (1,1) and (1,2) wholly lit
    Light(s, 16, 12, 23, 15);  // the lower half of cell (2,3)
    s.at(1, 2) = platform::Cell{'T', 7};
    s.at(3, 5) = platform::Cell{'x', 7};  // text over a dark cell
    const platform::TextScreen t = platform::GraphicsAsBlocks(s);
    EXPECT_EQ(t.at(1, 1).ch, 219);
    EXPECT_EQ(t.at(1, 2).ch, 'T');
    EXPECT_EQ(t.at(2, 3).ch, 220);
    EXPECT_EQ(t.at(3, 5).ch, 'x');
    EXPECT_EQ(t.at(3, 6).ch, ' ');
}

}  // namespace
