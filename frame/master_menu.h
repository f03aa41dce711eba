#pragma once
// The master menu loop: the title screen, the pull-down menu over the program's own
// column, OTHER FUNCTIONS (hand-overs) and STATUS.
#include "frame/program.h"

namespace frame {

// Never returns: ends in ExitProgram or a hand-over (ProgramExit / exec).
[[noreturn]] void RunMasterMenu(Context& ctx, const ProgramHooks& hooks);
void ShowMasterMenu(Context& ctx, int& menuNumber, int& itemNumber, std::string& menuKey);
void DispatchMenuChoice(Context& ctx, const ProgramHooks& hooks, int menuNumber, int itemNumber);

}  // namespace frame
