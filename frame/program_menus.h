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

// The items of OTHER FUNCTIONS in the order given, each by the program it starts
// ("shopinit", "margstat", "buybook", "stockpad", "listbank", "tillslip", "dayshut",
// "ranklist"), with the texts every program shows for them. "invoice editing" and
// "vendor database" are the two functions not offered: they return to the menu, their
// text marked "*" at position `starAt` of the 23-character item (0 is the first).
std::vector<OtherFunction> OtherFunctionItems(const std::vector<std::string>& entries, int starAt);

// Fills the program's menu texts and OTHER FUNCTIONS programs. The STATUS menu is
// SYSTEM STATUS, then CHANGE DATE and CALENDAR when the program has them, so
// hasDateAndCalendar is set first.
void SetProgramMenus(ProgramInfo& info, const ProgramMenus& menus);

}  // namespace frame
