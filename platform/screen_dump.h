#pragma once
// The dumps of headless runs: a header "=== screen N cursor R,C ===" (0,0 when the
// cursor is hidden) and 25 lines of 80 characters, in UTF-8 or as two-digit
// hexadecimal attributes.
#include <string>

#include "platform/screen.h"

namespace platform {

std::string FormatScreenDump(const TextScreen& screen, int number);
std::string FormatAttributeDump(const TextScreen& screen, int number);
// The graphics screen as a plain PBM (P1) image.
std::string FormatBitmapDump(const TextScreen& screen);

}  // namespace platform
