#pragma once
// The decimal digits of a single or double as the number text shows them: the value
// rounded to its significant digits, shared by number text, fields and templates.
#include <string>

namespace frame::detail {

struct DecimalDigits {
    bool negative = false;
    std::string digits = "0";  // significant digits, no trailing zeros; "0" for zero
    int exponent = 0;          // power of ten of the first digit
    bool isZero() const { return digits == "0"; }
};

// The value correctly rounded to `precision` significant digits (7 for a single, 16 for
// a double). A value that is not finite raises Overflow.
DecimalDigits DigitsOf(double value, int precision);

// Rounded, halves away from zero, to `keep` digits counted from the first one; keep <= 0
// rounds at a position left of the first digit (giving zero or one unit there).
DecimalDigits RoundDigits(const DecimalDigits& d, int keep);

// Integral digits (empty for zero) and exactly `decimals` fraction digits of d, which
// must already be rounded to that many decimals.
void FixedParts(const DecimalDigits& d, int decimals, std::string& integral, std::string& fraction);

}  // namespace frame::detail
