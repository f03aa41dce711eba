#pragma once
// The working default set of the set-up program: DATA.SET, PW1.DAT, PW3.DAT (protection
// off) and ER.DAT, written into a directory (shopinit --defaults, mkstore, tests).
#include <string>
#include <vector>

namespace frame {

// Writes the four files; an existing file is kept unless force is set. Returns the
// names written.
std::vector<std::string> WriteDefaultSetup(const std::string& directory, bool force);

}  // namespace frame
