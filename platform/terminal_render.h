#pragma once
// The renderer of the terminal console, as plain functions: PC attributes to SGR
// sequences, and the bytes that bring a terminal showing `before` to `after`.
#include <optional>
#include <string>

#include "platform/screen.h"

namespace platform {

// "\x1b[0;<blink;>fg;bg m" for a PC attribute (PC colours are IRGB, ANSI's BGR).
std::string AttributeSgr(uint8_t attr);

// Bytes that draw `after` on a terminal showing `before` (nullopt: unknown, draw all):
// only changed cells, then the cursor placed and shown or hidden.
std::string RenderFrame(const std::optional<TextScreen>& before, const TextScreen& after);

// The graphics screen as block characters, one per 8 x 8 cell.
TextScreen GraphicsAsBlocks(const TextScreen& screen);

}  // namespace platform
