#pragma once
// TILLSLIP, the invoicing program: its names, menu table and the entries of its
// INVOICING menu.
#include "frame/program.h"

namespace tillslip {

frame::ProgramInfo MakeProgramInfo();
frame::ProgramHooks MakeProgram();

}  // namespace tillslip
