#pragma once
// DAYSHUT, the daily closing program: its names, menu table, feature list and the
// entries of its CLOSE OUT menu.
#include "frame/program.h"

namespace dayshut {

frame::ProgramInfo MakeProgramInfo();
frame::ProgramHooks MakeProgram();

}  // namespace dayshut
