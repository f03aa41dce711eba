#pragma once
// BUYBOOK, the purchase-order program: its names, menu table, feature list and the
// entries of its PURCHASE ORDERS menu.
#include "frame/program.h"

namespace buybook {

frame::ProgramInfo MakeProgramInfo();
frame::ProgramHooks MakeProgram();

}  // namespace buybook
