#pragma once
// STOCKPAD, the inventory maintenance program: its names, menu table, feature list
// and the entries of its INVENTORY MAINTENANCE menu.
#include "frame/program.h"

namespace stockpad {

frame::ProgramInfo MakeProgramInfo();
frame::ProgramHooks MakeProgram();

}  // namespace stockpad
