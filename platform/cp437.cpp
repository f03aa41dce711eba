/*
 * Translates between code page 437 bytes and UTF-8 through one table of 256 glyphs, indexed by
 * byte value. The way back uses a map built from the same table, so a changed glyph changes both
 * directions.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace platform {
namespace {

constexpr std::array<const char*, 256> kGlyphs = {
    " ", "☺", "☻",  "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀",  "♪", "♫", "☼",       // 00
    "►", "◄", "↕",  "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟",  "↔", "▲", "▼",       // 10
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",",  "-", ".", "/",       // 20
    "0", "1", "2",  "3", "4", "5", "6", "7", "8", "9", ":", ";", "<",  "=", ">", "?",       // 30
    "@", "A", "B",  "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",  "M", "N", "O",       // 40
    "P", "Q", "R",  "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",       // 50
    "`", "a", "b",  "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",  "m", "n", "o",       // 60
    "p", "q", "r",  "s", "t", "u", "v", "w", "x", "y", "z", "{", "|",  "}", "~", "⌂",       // 70
    "Ç", "ü", "é",  "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î",  "ì", "Ä", "Å",       // 80
    "É", "æ", "Æ",  "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£",  "¥", "₧", "ƒ",       // 90
    "á", "í", "ó",  "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼",  "¡", "«", "»",       // A0
    "░", "▒", "▓",  "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝",  "╜", "╛", "┐",       // B0
    "└", "┴", "┬",  "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠",  "═", "╬", "╧",       // C0
    "╨", "╤", "╥",  "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄",  "▌", "▐", "▀",       // D0
    "α", "ß", "Γ",  "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞",  "φ", "ε", "∩",       // E0
    "≡", "±", "≥",  "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ",  "²", "■", "\u00a0",  // F0
};

}  // namespace

std::string_view Cp437Glyph(uint8_t code) { return kGlyphs[code]; }

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative
    // indexes.
    for (char c : bytes) out += kGlyphs[static_cast<uint8_t>(c)];
    return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
    // Built on the first call and kept; the keys are views into the table's string literals, which
    // live as long as the program.
    static const std::unordered_map<std::string_view, char> back = [] {
        std::unordered_map<std::string_view, char> m;
        // Stops at 1 because code 0 shares its blank with code 32: a space must come back as 32,
        // not as a zero byte.
        for (int i = 255; i >= 1; --i) m[kGlyphs[i]] = static_cast<char>(i);
        return m;
    }();
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        uint8_t b = static_cast<uint8_t>(utf8[i]);
        // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so "é" (C3 A9) is looked up as
        // two bytes and gives 0x82. A stray continuation byte counts as a single character and
        // becomes '?'.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        // A sequence cut off at the end of the text is shortened to what is left, so i never
        // passes the end.
        if (i + len > utf8.size()) len = utf8.size() - i;
        auto it = back.find(utf8.substr(i, len));
        out += it != back.end() ? it->second : '?';
        i += len;
    }
    return out;
}

}  // namespace platform
