#pragma once
// Starting the other programs: siblings of the running executable (its directory from
// /proc/self/exe), never through PATH or a shell.
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace platform {

std::string ExecutableDirectory();
// True when the sibling program of that (lower-case) name exists and can be executed.
bool SiblingExists(std::string_view name);
// Leaves the console and execv's the sibling with no arguments, keeping the working
// directory and the environment plus the console's hand-over entries and extraEnv.
// On failure the console comes back and RunTimeError 53 is raised.
[[noreturn]] void StartSibling(Console& console, std::string_view name,
                               const std::vector<std::string>& extraEnv = {});
// Runs the sibling to completion (posix_spawn, stdin and stdout on /dev/null) and
// raises a run-time error when it cannot start or exits non-zero.
void RunSiblingToCompletion(std::string_view name);

}  // namespace platform
