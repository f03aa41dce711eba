#pragma once
// Code page 437 as the PC shows it, in UTF-8: glyphs for the control codes 1-31 and
// 127 as well, since the screen shows every byte as a character.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 text of the glyph of one CP437 byte (code 0 shows as a blank).
std::string_view Cp437Glyph(uint8_t code);
// A CP437 byte string in UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);
// UTF-8 text back to CP437 bytes; characters without a CP437 glyph become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace platform
