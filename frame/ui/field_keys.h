#pragma once
// The two-byte keys as the field editor leaves them: ExtendedKeyFlag 1 and the scan code
// as the one character of ExtendedKeyLetter. Every screen names them from here.
#include <string>

#include "frame/context.h"
#include "platform/keys.h"

namespace frame {
namespace keys {

constexpr char Letter(int scanCode) { return static_cast<char>(scanCode); }

constexpr char F1 = Letter(platform::scan::F1), F2 = Letter(platform::scan::F1 + 1),
               F3 = Letter(platform::scan::F1 + 2), F4 = Letter(platform::scan::F1 + 3),
               F5 = Letter(platform::scan::F1 + 4), F6 = Letter(platform::scan::F1 + 5),
               F7 = Letter(platform::scan::F1 + 6), F8 = Letter(platform::scan::F1 + 7),
               F9 = Letter(platform::scan::F1 + 8), F10 = Letter(platform::scan::F1 + 9);
constexpr char AltF1 = Letter(platform::scan::AltF1), AltF2 = Letter(platform::scan::AltF1 + 1),
               AltF3 = Letter(platform::scan::AltF1 + 2), AltF4 = Letter(platform::scan::AltF1 + 3),
               AltF5 = Letter(platform::scan::AltF1 + 4), AltF6 = Letter(platform::scan::AltF1 + 5);
constexpr char CtrlF3 = Letter(platform::scan::CtrlF1 + 2),
               CtrlF4 = Letter(platform::scan::CtrlF1 + 3),
               CtrlF10 = Letter(platform::scan::CtrlF1 + 9);
constexpr char Home = Letter(platform::scan::Home), Up = Letter(platform::scan::Up),
               PgUp = Letter(platform::scan::PgUp), Left = Letter(platform::scan::Left),
               Right = Letter(platform::scan::Right), End = Letter(platform::scan::End),
               Down = Letter(platform::scan::Down), PgDn = Letter(platform::scan::PgDn),
               Ins = Letter(platform::scan::Ins), CtrlPgDn = Letter(platform::scan::CtrlPgDn);

}  // namespace keys

// The letter of the two-byte key that ended the field; '\0' when no such key did.
inline char ExtendedKeyOf(const FieldState& f) {
    return f.ExtendedKeyFlag == 1 && f.ExtendedKeyLetter.size() == 1 ? f.ExtendedKeyLetter[0]
                                                                     : '\0';
}
// True when the two-byte key `letter` ended the field.
inline bool EndedByKey(const FieldState& f, char letter) {
    return letter != '\0' && ExtendedKeyOf(f) == letter;
}

}  // namespace frame
