#include "platform/keys.h"

namespace platform::scan {

int AltLetter(char upper) {
    // Scan codes follow the rows of the PC keyboard.
    static constexpr const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static constexpr int kFirst[] = {16, 30, 44};
    if (upper >= 'a' && upper <= 'z') upper = static_cast<char>(upper - 'a' + 'A');
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; kRows[r][i] != '\0'; ++i) {
            if (kRows[r][i] == upper) return kFirst[r] + i;
        }
    }
    return 0;
}

}  // namespace platform::scan
