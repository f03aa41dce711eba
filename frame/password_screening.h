#pragma once
// The password screen at start-up and the access table it reads.
#include "frame/context.h"

namespace frame {

// Reads PW3.DAT / PW1.DAT; a missing or short file is reported and ends the program.
void LoadPasswords(Context& ctx);
// The screening of every program but TILLSLIP: three tries, then the feature list.
void RunPasswordScreening(Context& ctx);

}  // namespace frame
