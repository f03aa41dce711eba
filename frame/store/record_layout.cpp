/*
 * Converts single record fields between struct members and the bytes of a fixed-length record. The
 * templates of the header walk a layout's table and call StoreField or LoadField with an untyped
 * member pointer; the kind picks the byte form and the value type picks the C++ type behind the
 * pointer. Number text is left to the number_text helpers, while the binary forms, the Microsoft
 * Binary Format among them, are built here. No state is kept between calls, and a mismatch or a
 * value that does not fit is raised as a run-time error.
 */
#include "frame/store/record_layout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {
// A stored exponent e stands for 2^(e - 129), so 1.0 is written with e = 129.
constexpr int kMbfBias = 129;
constexpr int kMbfFractionBits = 55;
}  // namespace

// Example: 10 is 0.625 x 2^4, so e = 4 - 1 + 129 = 132 and the fraction is 0.25 x 2^55 = 2^53. The
// bytes are five zeros, then 00 20 84 in hex; for -10 the 20 becomes A0.
std::string MbfDoubleBytes(double value) {
    if (!std::isfinite(value)) throw platform::RunTimeError(platform::err::Overflow);
    std::string r(8, '\0');
    // Catches -0 as well, which compares equal to 0, so no sign bit is written for it.
    if (value == 0) return r;
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    const int e = exponent - 1 + kMbfBias;
    // The exponent has one byte, so magnitudes from 2^127 upwards overflow, and those below 2^-128
    // become 0 on the next test.
    if (e > 255) throw platform::RunTimeError(platform::err::Overflow);
    if (e < 1) return r;  // below the smallest value the format holds
    // 1.f x 2^(exponent-1): the 52 bits of a double's fraction fit the 55 exactly.
    const auto fraction = static_cast<uint64_t>(std::ldexp(mantissa * 2 - 1, kMbfFractionBits));
    for (int i = 0; i < 7; ++i) r[i] = static_cast<char>((fraction >> (8 * i)) & 0xFF);
    // The fraction is below 2^55, so the top bit of this byte is still clear and free for the
    // sign.
    if (value < 0) r[6] = static_cast<char>(static_cast<unsigned char>(r[6]) | 0x80);
    r[7] = static_cast<char>(e);
    return r;
}

// Reads bytes[0] to bytes[7] without a length check, so the caller must supply all eight;
// LoadField pads a short field first.
double MbfDoubleValue(std::string_view bytes) {
    const int e = static_cast<unsigned char>(bytes[7]);
    // An exponent byte of 0 means the value 0, whatever the other seven bytes hold.
    if (e == 0) return 0;
    uint64_t fraction = 0;
    for (int i = 0; i < 7; ++i)
        fraction |= uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    // Bit 55 holds the sign where the implicit 1 belongs, so it is read and masked off before that
    // 1 is put in. For -10 this gives (2^55 + 2^53) x 2^-52 = 10, then negated.
    const bool negative = (fraction >> 55) & 1;
    fraction &= (uint64_t{1} << kMbfFractionBits) - 1;
    // 56 significant bits round to the double's 53, to nearest.
    const double value =
        std::ldexp(static_cast<double>((uint64_t{1} << kMbfFractionBits) | fraction),
                   e - kMbfBias - kMbfFractionBits);
    return negative ? -value : value;
}

}  // namespace frame

namespace frame::layout_detail {

namespace {

// Writes exactly width bytes, so nothing of the old field shows through after a shorter text. No
// terminating NUL is added.
void Put(char* out, int width, const std::string& text) {
    const size_t n = std::min(text.size(), static_cast<size_t>(width));
    std::memcpy(out, text.data(), n);
    std::memset(out + n, ' ', static_cast<size_t>(width) - n);
}

// The pointer must really point at a T, as the cast cannot check it. Field, Element and FieldVia
// derive the value type from the member's own type, which keeps the two in step.
template <class T>
const T& As(const void* member) {
    return *static_cast<const T*>(member);
}

template <class T>
T& As(void* member) {
    return *static_cast<T*>(member);
}

// The little-endian bytes of a value of N bytes; missing bytes read as zeros.
template <class T, size_t N>
void PutLittleEndian(char* out, T value) {
    // The copy through a byte array keeps out free of any alignment need, since a field may start
    // at an odd offset.
    unsigned char bytes[N];
    std::memcpy(bytes, &value, N);
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + N);
    std::memcpy(out, bytes, N);
}

template <class T, size_t N>
T GetLittleEndian(std::string_view in) {
    // Starting from zeros makes missing bytes the high ones: a lone 05 read as an int16_t gives 5.
    unsigned char bytes[N] = {};
    std::memcpy(bytes, in.data(), std::min(in.size(), N));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + N);
    T value;
    std::memcpy(&value, bytes, N);
    return value;
}

// A binary kind's value type and width are fixed.
void CheckBinary(FieldValue value, FieldValue expected, int width, int bytes) {
    // StoreField calls this before it writes, so a mismatch leaves the record's bytes as they
    // were.
    if (value != expected || width != bytes)
        throw platform::RunTimeError(platform::err::IllegalFunctionCall);
}

std::string NumberField(FieldValue value, int width, const void* member) {
    switch (value) {
        case FieldValue::Single:
            return StoreNumberField(As<float>(member), width);
        case FieldValue::Double:
            return StoreNumberField(As<double>(member), width);
        case FieldValue::Long:
            return StoreNumberField(As<int32_t>(member), width);
        case FieldValue::Integer:
            // Widened to share the int32_t form; each int16_t value fits.
            return StoreNumberField(static_cast<int32_t>(As<int16_t>(member)), width);
        case FieldValue::Text:
            break;
    }
    throw platform::RunTimeError(platform::err::IllegalFunctionCall);
}

}  // namespace

// out must have room for width bytes. A text member under a number kind, or a number under Text,
// raises Illegal function call.
void StoreField(FieldKind kind, FieldValue value, int width, const void* member, char* out) {
    switch (kind) {
        case FieldKind::Text:
            if (value != FieldValue::Text)
                throw platform::RunTimeError(platform::err::IllegalFunctionCall);
            Put(out, width, StoreTextField(As<std::string>(member), width));
            return;
        case FieldKind::Number:
            // The plain forms straight into the record's bytes, the rest through a text.
            if (value == FieldValue::Single && StoreNumberFieldAt(As<float>(member), width, out))
                return;
            if (value == FieldValue::Double && StoreNumberFieldAt(As<double>(member), width, out))
                return;
            // Reached by the integer types and by the values StoreNumberFieldAt turned down.
            // NumberField runs before Put, so if it raises, Put writes nothing; otherwise Put
            // fills the whole width.
            Put(out, width, NumberField(value, width, member));
            return;
        case FieldKind::SingleLE:
            CheckBinary(value, FieldValue::Single, width, 4);
            PutLittleEndian<float, 4>(out, As<float>(member));
            return;
        case FieldKind::DoubleLE:
            CheckBinary(value, FieldValue::Double, width, 8);
            if (!std::isfinite(As<double>(member)))
                throw platform::RunTimeError(platform::err::Overflow);
            PutLittleEndian<double, 8>(out, As<double>(member) + 0.0);  // -0 as 0
            return;
        case FieldKind::MbfDouble:
            CheckBinary(value, FieldValue::Double, width, 8);
            // The temporary string lives to the end of this statement, so data() is valid for the
            // copy. An Overflow is raised before out is touched.
            std::memcpy(out, MbfDoubleBytes(As<double>(member)).data(), 8);
            return;
        case FieldKind::Int16LE:
            CheckBinary(value, FieldValue::Integer, width, 2);
            PutLittleEndian<int16_t, 2>(out, As<int16_t>(member));
            return;
    }
}

// bytes may be shorter than width, or empty, when the record ends early. For the binary kinds
// value is not consulted, so member must already have the type the kind calls for.
void LoadField(FieldKind kind, FieldValue value, int width, std::string_view bytes, void* member) {
    switch (kind) {
        case FieldKind::Text: {
            // In place: a record unpacked again keeps the storage of its texts.
            std::string& text = As<std::string>(member);
            text.assign(bytes.substr(0, static_cast<size_t>(width)));
            // The text ends up exactly width characters long: "AB" in a field of 5 gets three
            // blanks, and blanks already in the record are kept.
            text.resize(static_cast<size_t>(width), ' ');
            return;
        }
        case FieldKind::Number:
            switch (value) {
                case FieldValue::Single:
                    As<float>(member) = ReadSingle(bytes);
                    return;
                case FieldValue::Double:
                    As<double>(member) = ReadNumber(bytes);
                    return;
                case FieldValue::Long:
                    // Read as a double and then rounded, so number text with a fraction is
                    // accepted: 2.5 becomes 2, as halves go to even.
                    As<int32_t>(member) = RoundToLong(ReadNumber(bytes));
                    return;
                case FieldValue::Integer:
                    As<int16_t>(member) = RoundToInteger(ReadNumber(bytes));
                    return;
                case FieldValue::Text:
                    break;
            }
            throw platform::RunTimeError(platform::err::IllegalFunctionCall);
        case FieldKind::SingleLE:
            As<float>(member) = GetLittleEndian<float, 4>(bytes);
            return;
        case FieldKind::DoubleLE:
            As<double>(member) = GetLittleEndian<double, 8>(bytes);
            return;
        case FieldKind::Int16LE:
            As<int16_t>(member) = GetLittleEndian<int16_t, 2>(bytes);
            return;
        case FieldKind::MbfDouble: {
            // Zero filling covers the exponent, which is the last byte, so a field cut short reads
            // as 0 and not as some other number.
            char full[8] = {};
            std::memcpy(full, bytes.data(), std::min<size_t>(bytes.size(), 8));
            As<double>(member) = MbfDoubleValue(std::string_view(full, 8));
            return;
        }
    }
}

// Ends FieldOf when no table entry matches the member. Being defined here, it spares the header
// the run-time error include.
void NoSuchField() { throw platform::RunTimeError(platform::err::IllegalFunctionCall); }

}  // namespace frame::layout_detail
