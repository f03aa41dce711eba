#pragma once
// The loading of the working files that most programs share after the password
// screening: the stock index, the inventory totals, the sales control record, the
// department names and sales, and the stock files left open on file numbers 2 and 1.
#include "frame/context.h"

namespace frame {

// Department names not in SALEDEPT.DAT (missing or short) are empty; a missing or
// short SALESSUM.DAT gives zero sales. Any other missing file raises its run-time error.
void LoadCommonWorkingFiles(Context& ctx);

}  // namespace frame
