#include "frame/store/record_layout.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace frame::layout_detail {

namespace {

void Put(char* out, int width, const std::string& text) {
    const size_t n = std::min(text.size(), static_cast<size_t>(width));
    std::memcpy(out, text.data(), n);
    std::memset(out + n, ' ', static_cast<size_t>(width) - n);
}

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
    unsigned char bytes[N];
    std::memcpy(bytes, &value, N);
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + N);
    std::memcpy(out, bytes, N);
}

template <class T, size_t N>
T GetLittleEndian(std::string_view in) {
    unsigned char bytes[N] = {};
    std::memcpy(bytes, in.data(), std::min(in.size(), N));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + N);
    T value;
    std::memcpy(&value, bytes, N);
    return value;
}

// A binary kind's value type and width are fixed.
void CheckBinary(FieldValue value, FieldValue expected, int width, int bytes) {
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
            return StoreNumberField(static_cast<int32_t>(As<int16_t>(member)), width);
        case FieldValue::Text:
            break;
    }
    throw platform::RunTimeError(platform::err::IllegalFunctionCall);
}

}  // namespace

void StoreField(FieldKind kind, FieldValue value, int width, const void* member, char* out) {
    switch (kind) {
        case FieldKind::Text:
            if (value != FieldValue::Text)
                throw platform::RunTimeError(platform::err::IllegalFunctionCall);
            Put(out, width, StoreTextField(As<std::string>(member), width));
            return;
        case FieldKind::Number:
            Put(out, width, NumberField(value, width, member));
            return;
        case FieldKind::SingleLE:
            CheckBinary(value, FieldValue::Single, width, 4);
            PutLittleEndian<float, 4>(out, As<float>(member));
            return;
        case FieldKind::DoubleLE:
            CheckBinary(value, FieldValue::Double, width, 8);
            PutLittleEndian<double, 8>(out, As<double>(member));
            return;
        case FieldKind::Int16LE:
            CheckBinary(value, FieldValue::Integer, width, 2);
            PutLittleEndian<int16_t, 2>(out, As<int16_t>(member));
            return;
    }
}

void LoadField(FieldKind kind, FieldValue value, int width, std::string_view bytes, void* member) {
    switch (kind) {
        case FieldKind::Text:
            As<std::string>(member) = PadKey(bytes, static_cast<size_t>(width));
            return;
        case FieldKind::Number:
            switch (value) {
                case FieldValue::Single:
                    As<float>(member) = ReadSingle(bytes);
                    return;
                case FieldValue::Double:
                    As<double>(member) = ReadNumber(bytes);
                    return;
                case FieldValue::Long:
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
    }
}

}  // namespace frame::layout_detail
