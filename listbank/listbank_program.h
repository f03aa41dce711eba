#pragma once
// LISTBANK, the report printer: its names, menu table, feature list and the entries
// of its INVENTORY REPORT PRINTING menu.
#include "frame/program.h"

namespace listbank {

frame::ProgramInfo MakeProgramInfo();
frame::ProgramHooks MakeProgram();

}  // namespace listbank
