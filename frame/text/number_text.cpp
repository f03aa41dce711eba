#include "frame/text/number_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "frame/text/decimal_digits.h"
#include "platform/runtime_error.h"

namespace frame {

namespace detail {

DecimalDigits DigitsOf(double value, int precision) {
    if (!std::isfinite(value)) throw platform::RunTimeError(platform::err::Overflow);
    DecimalDigits d;
    if (value == 0.0) return d;  // negative zero too
    // Rounded from the exact binary value, as printf's %.*e rounds it (ties to even).
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf - 1, value,
                                       std::chars_format::scientific, precision - 1);
    *written.ptr = '\0';
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    d.digits.clear();
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

DecimalDigits RoundDigits(const DecimalDigits& d, int keep) {
    if (d.isZero() || keep >= static_cast<int>(d.digits.size())) return d;
    DecimalDigits r;
    if (keep < 0) return r;
    if (keep == 0) {
        if (d.digits[0] < '5') return r;
        r.negative = d.negative;
        r.digits = "1";
        r.exponent = d.exponent + 1;
        return r;
    }
    r.negative = d.negative;
    r.exponent = d.exponent;
    r.digits = d.digits.substr(0, keep);
    if (d.digits[keep] >= '5') {
        int i = keep - 1;
        while (i >= 0 && r.digits[i] == '9') r.digits[i--] = '0';
        if (i < 0) {
            r.digits.insert(r.digits.begin(), '1');
            ++r.exponent;
        } else {
            ++r.digits[i];
        }
    }
    while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
    if (r.isZero()) r = DecimalDigits{};
    return r;
}

void FixedParts(const DecimalDigits& d, int decimals, std::string& integral,
                std::string& fraction) {
    integral.clear();
    fraction.clear();
    if (d.isZero()) {
        fraction.assign(decimals, '0');
        return;
    }
    const int n = static_cast<int>(d.digits.size());
    // Digit i stands for 10^(exponent - i).
    for (int e = d.exponent; e >= 0; --e) {
        const int i = d.exponent - e;
        integral += i < n ? d.digits[i] : '0';
    }
    for (int k = 1; k <= decimals; ++k) {
        const int i = d.exponent + k;
        fraction += (i >= 0 && i < n) ? d.digits[i] : '0';
    }
}

}  // namespace detail

namespace {

using detail::DecimalDigits;

constexpr int kSinglePrecision = 7;
constexpr int kDoublePrecision = 16;

std::string SignText(bool negative) { return negative ? "-" : " "; }

// One digit, the point and the remaining digits, the letter, the exponent's sign and
// at least two exponent digits.
std::string ExponentText(const DecimalDigits& d, char letter) {
    std::string s = SignText(d.negative);
    s += d.digits[0];
    if (d.digits.size() > 1) {
        s += '.';
        s.append(d.digits, 1, std::string::npos);
    }
    s += letter;
    s += d.exponent < 0 ? '-' : '+';
    const int e = std::abs(d.exponent);
    if (e < 10) s += '0';
    s += std::to_string(e);
    return s;
}

// The digits with the point where it belongs, no leading zero below 1.
std::string FixedText(const DecimalDigits& d) {
    if (d.isZero()) return " 0";
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exponent);
    std::string integral, fraction;
    detail::FixedParts(d, decimals, integral, fraction);
    std::string s = SignText(d.negative) + integral;
    if (!fraction.empty()) s += "." + fraction;
    return s;
}

// Fixed form from 0.01 up to the precision's count of integral digits; exponent form
// outside that (below 0.01, as BASIC prints " 1E-03").
std::string TextOf(const DecimalDigits& d, int precision, char letter) {
    if (d.isZero()) return " 0";
    if (d.exponent >= precision || d.exponent < -2) return ExponentText(d, letter);
    return FixedText(d);
}

std::string Pad(std::string s, int width) {
    s.resize(static_cast<size_t>(width), ' ');
    return s;
}

// Exponent form with the mantissa rounded to the most digits that fit, or nothing.
bool FitExponent(const DecimalDigits& d, int precision, char letter, int width, std::string& out) {
    for (int keep = precision; keep >= 1; --keep) {
        std::string s = ExponentText(detail::RoundDigits(d, keep), letter);
        if (static_cast<int>(s.size()) <= width) {
            out = s;
            return true;
        }
    }
    return false;
}

std::string StoreDigits(const DecimalDigits& d, int precision, char letter, int width) {
    if (width < 1) throw platform::RunTimeError(platform::err::IllegalFunctionCall);
    const std::string text = TextOf(d, precision, letter);
    if (static_cast<int>(text.size()) <= width) return Pad(text, width);
    const bool exponentForm = text.find(letter) != std::string::npos;
    if (!exponentForm) {
        // Sign and integral digits fit: only fraction digits are cut.
        const size_t point = text.find('.');
        const size_t integral = point == std::string::npos ? text.size() : point;
        if (static_cast<int>(integral) <= width) return text.substr(0, width);
    }
    std::string out;
    if (FitExponent(d, precision, letter, width, out)) return Pad(out, width);
    if (exponentForm && d.exponent < 0) {
        // A tiny value: all its digits are fraction digits, cut like any others.
        return FixedText(d).substr(0, width);
    }
    throw platform::RunTimeError(platform::err::Overflow);
}

DecimalDigits DigitsOfInteger(int32_t value) {
    DecimalDigits d;
    if (value == 0) return d;
    d.negative = value < 0;
    d.digits = std::to_string(std::llabs(static_cast<long long>(value)));
    d.exponent = static_cast<int>(d.digits.size()) - 1;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// A whole single of up to seven digits is exactly its digits: the text of the integer.
bool SmallWhole(float value) { return value == std::trunc(value) && std::fabs(value) < 1e7f; }

// The fixed form TextOf gives a value whose first digit stands for 10^-2 up to
// 10^(precision - 1), made in place from the same correctly rounded digits, with no
// strings on the way (the records of a sale pack a few hundred numbers). False for
// zero, a value not finite and one that takes exponent form: TextOf answers those.
constexpr size_t kFixedTextSpace = 24;  // sign, 16 digits, point, two leading zeros
bool FixedTextInPlace(double value, int precision, char* out, size_t& length) {
    if (!std::isfinite(value) || value == 0.0) return false;
    char buf[40];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[20];
    int n = 0;
    digits[n++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p) digits[n++] = *p;
    ++p;  // the 'e'
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; p < written.ptr; ++p) exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;
    if (exponent >= precision || exponent < -2) return false;
    while (n > 1 && digits[n - 1] == '0') --n;
    // Digit i stands for 10^(exponent - i).
    size_t k = 0;
    out[k++] = negative ? '-' : ' ';
    for (int i = 0; i <= exponent; ++i) out[k++] = i < n ? digits[i] : '0';
    const int decimals = std::max(0, n - 1 - exponent);
    if (decimals > 0) {
        out[k++] = '.';
        for (int j = 1; j <= decimals; ++j) {
            const int i = exponent + j;
            out[k++] = i >= 0 && i < n ? digits[i] : '0';
        }
    }
    length = k;
    return true;
}

// StoreDigits for a value FixedTextInPlace writes, over the field's bytes: padded when
// it fits, else only its fraction digits cut when the sign and integral digits fit;
// false, with nothing written, otherwise.
bool StoreFixedAt(double value, int precision, size_t width, char* out) {
    char text[kFixedTextSpace];
    size_t length = 0;
    if (!FixedTextInPlace(value, precision, text, length)) return false;
    if (length <= width) {
        std::memcpy(out, text, length);
        std::memset(out + length, ' ', width - length);
        return true;
    }
    const size_t integral = static_cast<size_t>(std::find(text, text + length, '.') - text);
    if (integral > width) return false;
    std::memcpy(out, text, width);
    return true;
}

}  // namespace

std::string NumberText(int32_t value) {
    // "-" or one blank, then the digits.
    char text[16] = {' '};
    const auto end = std::to_chars(value < 0 ? text : text + 1, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string NumberText(float value) {
    if (SmallWhole(value)) return NumberText(static_cast<int32_t>(value));
    char text[kFixedTextSpace];
    size_t length = 0;
    if (FixedTextInPlace(value, kSinglePrecision, text, length)) return std::string(text, length);
    return TextOf(detail::DigitsOf(value, kSinglePrecision), kSinglePrecision, 'E');
}

std::string NumberText(double value) {
    char text[kFixedTextSpace];
    size_t length = 0;
    if (FixedTextInPlace(value, kDoublePrecision, text, length)) return std::string(text, length);
    return TextOf(detail::DigitsOf(value, kDoublePrecision), kDoublePrecision, 'D');
}

bool StoreNumberFieldAt(float value, int width, char* out) {
    if (width < 1) return false;
    const auto w = static_cast<size_t>(width);
    if (SmallWhole(value)) {
        // "-" or one blank, then the digits, as NumberText writes a whole number.
        const auto whole = static_cast<int32_t>(value);
        char text[16] = {' '};
        const size_t length = static_cast<size_t>(
            std::to_chars(whole < 0 ? text : text + 1, text + sizeof text, whole).ptr - text);
        if (length <= w) {
            std::memcpy(out, text, length);
            std::memset(out + length, ' ', w - length);
            return true;
        }
    }
    return StoreFixedAt(value, kSinglePrecision, w, out);
}

bool StoreNumberFieldAt(double value, int width, char* out) {
    return width >= 1 && StoreFixedAt(value, kDoublePrecision, static_cast<size_t>(width), out);
}

std::string StoreNumberField(float value, int width) {
    if (width >= 1) {
        std::string field(static_cast<size_t>(width), ' ');
        if (StoreNumberFieldAt(value, width, field.data())) return field;
    }
    return StoreDigits(detail::DigitsOf(value, kSinglePrecision), kSinglePrecision, 'E', width);
}

std::string StoreNumberField(double value, int width) {
    if (width >= 1) {
        std::string field(static_cast<size_t>(width), ' ');
        if (StoreNumberFieldAt(value, width, field.data())) return field;
    }
    return StoreDigits(detail::DigitsOf(value, kDoublePrecision), kDoublePrecision, 'D', width);
}

// An integer (a counter, a record number) must read back exactly: when its digits do
// not fit it takes exponent form only if that is exact, otherwise Overflow.
std::string StoreNumberField(int32_t value, int width) {
    if (width < 1) throw platform::RunTimeError(platform::err::IllegalFunctionCall);
    const std::string text = NumberText(value);
    if (static_cast<int>(text.size()) <= width) return Pad(text, width);
    const std::string exact = ExponentText(DigitsOfInteger(value), 'E');
    if (static_cast<int>(exact.size()) <= width) return Pad(exact, width);
    throw platform::RunTimeError(platform::err::Overflow);
}

std::string StoreTextField(std::string_view text, int width) {
    if (width < 0) throw platform::RunTimeError(platform::err::IllegalFunctionCall);
    return Pad(std::string(text.substr(0, static_cast<size_t>(width))), width);
}

double ReadNumber(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    // A number of up to 15 digits without an exponent (counts, quantities, prices,
    // totals) is read here without strtod, to the same value: its digits as a whole
    // number and the power of ten of its decimals are exact in a double, so the one
    // division rounds it correctly, as strtod does.
    {
        static constexpr double kPowerOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        size_t k = i;
        const bool negative = k < n && text[k] == '-';
        if (k < n && (text[k] == '+' || text[k] == '-')) ++k;
        uint64_t whole = 0;
        int digits = 0, decimals = 0;
        auto takeDigits = [&](int* counted) {
            for (; k < n && text[k] >= '0' && text[k] <= '9' && digits <= 15; ++k, ++digits) {
                whole = whole * 10 + static_cast<uint64_t>(text[k] - '0');
                if (counted) ++*counted;
            }
        };
        takeDigits(nullptr);
        if (k < n && text[k] == '.' && digits <= 15) {
            ++k;
            takeDigits(&decimals);
        }
        const bool ended = k == n || (text[k] != 'E' && text[k] != 'e' && text[k] != 'D' &&
                                      text[k] != 'd' && !(text[k] >= '0' && text[k] <= '9'));
        if (digits >= 1 && digits <= 15 && ended) {
            const double value = static_cast<double>(whole) / kPowerOfTen[decimals];
            return negative ? -value : value;
        }
    }
    std::string prefix;
    auto isDigit = [&](size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
    if (i < n && (text[i] == '+' || text[i] == '-')) prefix += text[i++];
    bool anyDigit = false;
    while (isDigit(i)) {
        prefix += text[i++];
        anyDigit = true;
    }
    if (i < n && text[i] == '.') {
        prefix += text[i++];
        while (isDigit(i)) {
            prefix += text[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0.0;
    // The exponent belongs to the number only when digits follow the letter.
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t k = i + 1;
        std::string exponent = "e";
        if (k < n && (text[k] == '+' || text[k] == '-')) exponent += text[k++];
        if (isDigit(k)) {
            while (isDigit(k)) exponent += text[k++];
            prefix += exponent;
        }
    }
    const double value = std::strtod(prefix.c_str(), nullptr);
    if (!std::isfinite(value)) throw platform::RunTimeError(platform::err::Overflow);
    return value;
}

float ReadSingle(std::string_view text) {
    const double value = ReadNumber(text);
    if (std::fabs(value) > static_cast<double>(FLT_MAX))
        throw platform::RunTimeError(platform::err::Overflow);
    return static_cast<float>(value);
}

int16_t RoundToInteger(double value) {
    const double r = std::nearbyint(value);  // halves to even in the default mode
    if (!(r >= -32768.0 && r <= 32767.0)) throw platform::RunTimeError(platform::err::Overflow);
    return static_cast<int16_t>(r);
}

int32_t RoundToNearestLong(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw platform::RunTimeError(platform::err::Overflow);
    return static_cast<int32_t>(r);
}

double FloorValue(double value) { return std::floor(value); }
float FloorValue(float value) { return std::floor(value); }
double TruncateValue(double value) { return std::trunc(value); }
float TruncateValue(float value) { return std::trunc(value); }

float RoundToCents(float value) {
    const float scaled = value * 100.0f + 0.5f;
    return FloorValue(scaled) / 100.0f;
}

double RoundToCents(double value) { return FloorValue(value * 100.0 + 0.5) / 100.0; }

std::string PadKey(std::string_view text, size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

// Both texts are padded to the width (never cut); then by character code, and of two
// texts equal up to the shorter one's length the shorter is the smaller.
int CompareKeys(std::string_view a, std::string_view b, size_t width) {
    // Two keys of the full width (the searches of the index files): bytes in order.
    if (a.size() == width && b.size() == width) {
        const int c = a.compare(b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const size_t n = std::max({a.size(), b.size(), width});
    auto at = [](std::string_view s, size_t i) {
        return i < s.size() ? static_cast<unsigned char>(s[i]) : static_cast<unsigned char>(' ');
    };
    const size_t la = std::max(a.size(), width), lb = std::max(b.size(), width);
    for (size_t i = 0; i < n; ++i) {
        if (i >= la || i >= lb) return la < lb ? -1 : (la > lb ? 1 : 0);
        const int ca = at(a, i), cb = at(b, i);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

std::string DateOrderKey(std::string_view date) {
    const std::string d = PadKey(date, 8);
    return d.substr(6, 2) + "/" + d.substr(0, 5);
}

}  // namespace frame
