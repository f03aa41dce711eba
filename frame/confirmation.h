#pragma once
// The confirmation password of the destructive utilities: a salted crypt(3) hash in
// CONFIRM.DAT (one line, written by the set-up program), "QZV" when the file is missing.
#include <string>

namespace frame {

constexpr const char* kDefaultConfirmationPassword = "QZV";

// True when the typed text is exactly the confirmation password.
bool CheckConfirmationPassword(const std::string& typed);
// Writes CONFIRM.DAT in the directory (mode 0600) with a new salted hash.
void SaveConfirmationPassword(const std::string& directory, const std::string& password);

}  // namespace frame
