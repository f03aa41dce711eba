#pragma once
// A program's menus as tables: its own first menu, the items of OTHER FUNCTIONS each
// with the program it starts, and the STATUS menu the frame gives every program.
#include <string>
#include <vector>

#include "frame/context.h"

namespace frame {

// An item of OTHER FUNCTIONS and the program it hands over to ("" returns to the menu).
struct OtherFunction {
    std::string text;
    std::string program;
};

struct ProgramMenus {
    std::string title;                          // menu 1's bar text
    std::vector<std::string> items;             // menu 1, at most 9
    std::vector<OtherFunction> otherFunctions;  // OTHER FUNCTIONS, at most 9
};

// Fills the program's menu texts and OTHER FUNCTIONS programs. The STATUS menu is
// SYSTEM STATUS, then CHANGE DATE and CALENDAR when the program has them, so
// hasDateAndCalendar is set first.
void SetProgramMenus(ProgramInfo& info, const ProgramMenus& menus);

}  // namespace frame
