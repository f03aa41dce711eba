#pragma once
// The 640 x 200 two-colour graphics screen: entering and leaving it, lines and filled
// boxes in pixel coordinates (x 0-639, y 0-199, y downwards). Text printed meanwhile
// goes into the text cells, shown over the drawing.
#include "frame/context.h"

namespace frame {

// Both clear the screen: the bitmap and the text cells.
void EnterGraphicsMode(Context& ctx);
void LeaveGraphicsMode(Context& ctx);
// Lit pixels on the line between two points, ends included; pixels off the screen
// are left out.
void DrawLine(Context& ctx, int x1, int y1, int x2, int y2);
// A solid box with the two corners, edges included.
void FillBox(Context& ctx, int x1, int y1, int x2, int y2);
bool PixelLit(const Context& ctx, int x, int y);

}  // namespace frame
