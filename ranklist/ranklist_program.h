#pragma once
// RANKLIST, the sorted report printer: its names, menu table, feature list and the
// entries of its INVENTORY REPORT PRINTING menu.
#include "frame/program.h"

namespace ranklist {

frame::ProgramInfo MakeProgramInfo();
frame::ProgramHooks MakeProgram();

}  // namespace ranklist
