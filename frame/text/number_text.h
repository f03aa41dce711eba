#pragma once
// The number and text rules every file, screen and report shares: the canonical
// number text, fixed-width fields, reading numbers back, rounding, keys and dates.
#include <cstdint>
#include <string>
#include <string_view>

namespace frame {

// "-" or one blank, the digits, a point only with a fraction, no trailing zeros, no
// zero before the point below 1; 7 significant digits for a single, 16 for a double;
// exponent form ("E" single, "D" double) beyond that, and below 0.01 (" 1E-03"), so
// every text reads back through ReadNumber. Zero is " 0". A single is the float's value
// correctly rounded to 7 digits (exact ties to even), a double to 16. A value that is not
// finite raises Overflow (6) rather than write a text that would read back as 0.
std::string NumberText(int32_t value);
std::string NumberText(float value);
std::string NumberText(double value);

// The field content: number text left-aligned, blank-padded to the width. A number
// whose integral digits do not fit is written in exponent form with the mantissa
// rounded to fit (" 1E+05"); when not even that fits, RunTimeError Overflow (6).
// Fraction digits that do not fit are cut (the leftmost characters are kept); a value
// below 0.01 whose exponent form cannot fit loses fraction digits the same way, never its
// scale. An integer never takes a rounded mantissa: exact exponent form or Overflow.
// A width below 1 raises Illegal function call (5).
std::string StoreNumberField(float value, int width);
std::string StoreNumberField(double value, int width);
std::string StoreNumberField(int32_t value, int width);
// StoreNumberField written over out[0, width) when the value takes its plain form (a
// whole number or fixed digits, fitting or with fraction digits cut), which is what
// record fields mostly hold; false, with nothing written, when it takes exponent form
// or the width is below 1: StoreNumberField gives those.
bool StoreNumberFieldAt(float value, int width, char* out);
bool StoreNumberFieldAt(double value, int width, char* out);
// Text field: left-aligned, blank-padded, cut at the width.
std::string StoreTextField(std::string_view text, int width);

// Skips leading blanks and reads the longest numeric prefix (sign, digits, one point,
// an "E" or "D" exponent, either case); an empty prefix reads 0. A value beyond the
// double range raises Overflow (6).
double ReadNumber(std::string_view text);
// ReadNumber as a single: the double result rounded to float (Overflow beyond the
// single range, as ReadNumber beyond the double range).
float ReadSingle(std::string_view text);

// Nearest whole number, halves to even; Overflow (6) outside -32768..32767.
int16_t RoundToInteger(double value);
// The same for the 32-bit counters and record numbers (Overflow outside int32).
int32_t RoundToNearestLong(double value);
inline int32_t RoundToLong(double value) {
    // A whole number in range is itself (the index entries and counts): read inline,
    // since a start reads twenty thousand of them.
    if (value >= -2147483648.0 && value <= 2147483647.0) {
        const auto whole = static_cast<int32_t>(value);
        if (static_cast<double>(whole) == value) return whole;
    }
    return RoundToNearestLong(value);
}
double FloorValue(double value);
float FloorValue(float value);
double TruncateValue(double value);
float TruncateValue(float value);
// FloorValue(x * 100 + 0.5) / 100, computed in the precision of the argument.
float RoundToCents(float value);
double RoundToCents(double value);

// Text padded on the right with blanks to width (cut when longer).
std::string PadKey(std::string_view text, size_t width);
// Blank-padded comparison by character code: <0, 0, >0. Texts longer than the width
// are not cut; of two texts equal up to the shorter one's length the shorter is smaller.
int CompareKeys(std::string_view a, std::string_view b, size_t width);

// "MM/DD/YY" -> "YY/MM/DD" (characters 7-8, "/", characters 1-5).
std::string DateOrderKey(std::string_view date);

}  // namespace frame
