#pragma once
// The terminal console: raw mode, the alternate screen, a diff renderer in UTF-8,
// keys through the key decoder, SGR mouse reports.
#include <memory>

#include "platform/console.h"

namespace platform {

// Takes over the terminal on standard input and output.
std::unique_ptr<Console> OpenTerminalConsole();

}  // namespace platform
