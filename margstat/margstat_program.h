#pragma once
// MARGSTAT, the cost of goods sold reports: its names, menu table, feature list and
// the entries of its SALES REPORTS menu.
#include "frame/program.h"

namespace margstat {

frame::ProgramInfo MakeProgramInfo();
frame::ProgramHooks MakeProgram();

}  // namespace margstat
