/*
 * Picks the console back end and the monitor number from the environment. A non-empty key script
 * is looked at before the terminal test, so scripted runs work with input and output redirected.
 */
#include "platform/console.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/headless_console.h"
#include "platform/mouse_model.h"
#include "platform/terminal_console.h"

namespace platform {

namespace detail {

int MonitorTypeFromEnvironment() {
    if (const char* forced = std::getenv("SHELVIO_MONITOR"); forced && *forced) {
        char* end = nullptr;
        // The whole text must be a number from 1 to 11: "7x" or "12" falls through to the colour
        // checks below.
        long n = std::strtol(forced, &end, 10);
        if (*end == '\0' && n >= 1 && n <= 11) return static_cast<int>(n);
    }
    if (std::getenv("NO_COLOR") != nullptr) return 1;
    if (const char* term = std::getenv("TERM"); term && std::strcmp(term, "dumb") == 0) return 1;
    return 7;
}

}  // namespace detail

std::unique_ptr<Console> OpenConsole() {
    if (const char* keys = std::getenv("SHELVIO_KEYS"); keys && *keys)
        return HeadlessConsole::FromEnvironment();
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return OpenTerminalConsole();
    std::cerr << "This program needs a terminal (or a key script in SHELVIO_KEYS).\n";
    std::exit(1);
}

}  // namespace platform
