#pragma once
// Keys arrive as the PC delivers them: one character, or two characters (code 0 and
// the scan code). An empty string means no key.
#include <cstdint>
#include <string>

namespace platform {

using Key = std::string;

inline Key ExtendedKey(int scan) { return Key{'\0', static_cast<char>(scan)}; }
inline bool IsExtended(const Key& k) { return k.size() == 2 && k[0] == '\0'; }
inline int ScanCode(const Key& k) { return IsExtended(k) ? static_cast<uint8_t>(k[1]) : 0; }

namespace scan {
constexpr int F1 = 59;       // F1..F10 = 59..68
constexpr int ShiftF1 = 84;  // ..93
constexpr int CtrlF1 = 94;   // ..103
constexpr int AltF1 = 104;   // ..113
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
              Ins = 82, Del = 83;
constexpr int ShiftTab = 15;
constexpr int CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118, CtrlHome = 119,
              CtrlPgUp = 132;
constexpr int AltDigit1 = 120;  // Alt+1..Alt+9, Alt+0 = 120..129
// Alt+letters: Q W E R T Y U I O P = 16..25, A S D F G H J K L = 30..38, Z X C V B N M = 44..50.
int AltLetter(char upper);  // scan code of Alt+letter, 0 for a non-letter
}  // namespace scan

}  // namespace platform
