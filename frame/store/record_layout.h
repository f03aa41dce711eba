#pragma once
// Record layouts as data. A fixed-length record's fields are one table of
// RecordField entries, each naming the first byte (counted from 1, as the record
// comments write them), the width, the kind of bytes and the member of the record
// struct it holds; PackRecord and UnpackRecord are the one packer and unpacker over
// every such table. A new record file adds its struct and a table, nothing else:
//
//   struct PartRecord { std::string Name; float Price = 0; int16_t Bin = 0; };
//   constexpr frame::RecordField<PartRecord> kPartFields[] = {
//       frame::Field<&PartRecord::Name>(1, 20),                        // text
//       frame::Field<&PartRecord::Price>(21, 10),                      // number text
//       frame::Field<&PartRecord::Bin>(31, 2, frame::FieldKind::Int16LE),
//   };
//   constexpr frame::RecordLayout<PartRecord> kPartLayout{40, kPartFields};
//   std::string bytes = frame::PackRecord(kPartLayout, part, oldBytes);
//   PartRecord back = frame::UnpackRecord(kPartLayout, bytes);
//
// Members may be std::string (Text only), float, double, int32_t or int16_t. An
// element of a std::array member is bound with Element<&R::Array>(index, from,
// width); a member reached some other way through a function with FieldVia<&Get>.
//
// Kinds and their rules:
//   Text      blank-padded and cut at the width; read back as the bytes are
//   Number    the number text of the value, left-aligned (StoreNumberField: Overflow
//             when it cannot fit); read back by ReadNumber (singles by ReadSingle,
//             integers rounded halves to even, Overflow outside their range)
//   SingleLE  IEEE single, 4 bytes little-endian
//   DoubleLE  IEEE double, 8 bytes little-endian (not finite: Overflow; -0 as 0)
//   MbfDouble a double in the Microsoft Binary Format of 8 bytes (MbfDoubleBytes)
//   Int16LE   two's complement, 2 bytes little-endian
// Unpacking a short buffer reads the missing bytes as blanks (binary kinds: zeros).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace frame {

enum class FieldKind : uint8_t { Text, Number, SingleLE, DoubleLE, Int16LE, MbfDouble };
enum class FieldValue : uint8_t { Text, Single, Double, Long, Integer };

// The 8-byte Microsoft Binary Format double: byte 8 the exponent (0: the value 0), the
// top bit of byte 7 the sign, 55 bits of fraction below an implicit 1. Writing a value
// that is not finite, or too large for the exponent, raises Overflow (6); a value too
// small for it, and -0, are written as 0.
std::string MbfDoubleBytes(double value);
double MbfDoubleValue(std::string_view bytes);  // 8 bytes

template <class R>
struct RecordField {
    int from = 1;  // first byte, counted from 1
    int width = 0;
    FieldKind kind = FieldKind::Text;
    FieldValue value = FieldValue::Text;
    int index = 0;                   // the element, for a field of an array member
    void* (*at)(R&, int) = nullptr;  // the member in a record
};

template <class R>
struct RecordLayout {
    int length = 0;  // bytes of the record; fields need not cover all of it
    std::span<const RecordField<R>> fields;
};

namespace layout_detail {

template <class T>
struct Member;
template <class R, class T>
struct Member<T R::*> {
    using Record = R;
    using Value = T;
};
template <class R, class T>
struct Member<T& (*)(R&)> {
    using Record = R;
    using Value = T;
};

template <class T>
constexpr FieldValue ValueOf() {
    if constexpr (std::is_same_v<T, std::string>)
        return FieldValue::Text;
    else if constexpr (std::is_same_v<T, float>)
        return FieldValue::Single;
    else if constexpr (std::is_same_v<T, double>)
        return FieldValue::Double;
    else if constexpr (std::is_same_v<T, int32_t>)
        return FieldValue::Long;
    else {
        static_assert(std::is_same_v<T, int16_t>,
                      "a field holds text, a float, a double, "
                      "an int32_t or an int16_t");
        return FieldValue::Integer;
    }
}

template <class T>
constexpr FieldKind DefaultKind() {
    return std::is_same_v<T, std::string> ? FieldKind::Text : FieldKind::Number;
}

template <auto M>
void* MemberAt(typename Member<decltype(M)>::Record& r, int) {
    return &(r.*M);
}
template <auto M>
void* ElementAt(typename Member<decltype(M)>::Record& r, int index) {
    return &(r.*M)[static_cast<size_t>(index)];
}
template <auto Get>
void* ReachedAt(typename Member<decltype(Get)>::Record& r, int) {
    return &Get(r);
}

// The untyped work of one field: `value` points at the member (its type by `value`).
void StoreField(FieldKind kind, FieldValue value, int width, const void* member, char* out);
void LoadField(FieldKind kind, FieldValue value, int width, std::string_view bytes, void* member);
[[noreturn]] void NoSuchField();

}  // namespace layout_detail

// A field bound to a member (kind Text for strings, Number for numbers unless given).
template <auto M>
constexpr auto Field(
    int from, int width,
    FieldKind kind =
        layout_detail::DefaultKind<typename layout_detail::Member<decltype(M)>::Value>()) {
    using Info = layout_detail::Member<decltype(M)>;
    return RecordField<typename Info::Record>{from, width,
                                              kind, layout_detail::ValueOf<typename Info::Value>(),
                                              0,    &layout_detail::MemberAt<M>};
}

// A field bound to element `index` of a std::array member.
template <auto M>
constexpr auto Element(int index, int from, int width,
                       FieldKind kind = layout_detail::DefaultKind<typename std::remove_cvref_t<
                           typename layout_detail::Member<decltype(M)>::Value>::value_type>()) {
    using Info = layout_detail::Member<decltype(M)>;
    using Value = typename Info::Value::value_type;
    return RecordField<typename Info::Record>{
        from, width, kind, layout_detail::ValueOf<Value>(), index, &layout_detail::ElementAt<M>};
}

// A field bound through a function returning a reference to the value.
template <auto Get>
constexpr auto FieldVia(
    int from, int width,
    FieldKind kind =
        layout_detail::DefaultKind<typename layout_detail::Member<decltype(Get)>::Value>()) {
    using Info = layout_detail::Member<decltype(Get)>;
    return RecordField<typename Info::Record>{from, width,
                                              kind, layout_detail::ValueOf<typename Info::Value>(),
                                              0,    &layout_detail::ReachedAt<Get>};
}

// Writes every field of the table into `buffer`, which the caller makes long enough
// for the last field; the other bytes stay as they are.
template <class R>
void StoreFields(std::span<const RecordField<R>> fields, const R& record, std::string& buffer) {
    R& r = const_cast<R&>(record);  // `at` only finds the member; nothing is changed
    for (const RecordField<R>& f : fields)
        layout_detail::StoreField(f.kind, f.value, f.width, f.at(r, f.index),
                                  buffer.data() + (f.from - 1));
}

// Reads every field of the table from `buffer` into `record`.
template <class R>
void LoadFields(std::span<const RecordField<R>> fields, std::string_view buffer, R& record) {
    for (const RecordField<R>& f : fields) {
        const size_t offset = static_cast<size_t>(f.from - 1);
        std::string_view bytes =
            offset < buffer.size() ? buffer.substr(offset, static_cast<size_t>(f.width)) : "";
        layout_detail::LoadField(f.kind, f.value, f.width, bytes, f.at(record, f.index));
    }
}

// The record's bytes: `old` cut or blank-padded to the layout's length, every field
// stored over it (so bytes no field covers keep what `old` held).
template <class R>
std::string PackRecord(const RecordLayout<R>& layout, const R& record, std::string_view old = {}) {
    std::string buffer(old.substr(0, static_cast<size_t>(layout.length)));
    buffer.resize(static_cast<size_t>(layout.length), ' ');
    StoreFields(layout.fields, record, buffer);
    return buffer;
}

// A record with every field read from `buffer` and the rest as R{} makes it.
template <class R>
R UnpackRecord(const RecordLayout<R>& layout, std::string_view buffer) {
    R record{};
    LoadFields(layout.fields, buffer, record);
    return record;
}

// One field of a layout, found once by its member, read from and stored into records
// in place: for a run over many records that uses a few of their fields, so that the
// others are neither read nor written (their bytes stay as they are).
//   const auto onHand = frame::FieldOf<&StockRecord::QuantityOnHand>(kStockRecordLayout);
//   float q = onHand.read(record);  onHand.store(q - 1, record);
template <class R, class T>
class BoundField {
  public:
    explicit BoundField(const RecordField<R>& field) : field_(field) {}
    int from() const { return field_.from; }
    int width() const { return field_.width; }
    // The field's value (its bytes past the end of a short record read as blanks).
    T read(std::string_view record) const {
        T value{};
        load(record, value);
        return value;
    }
    // The same into a value the caller keeps (a text keeps its storage).
    void load(std::string_view record, T& value) const {
        const size_t offset = static_cast<size_t>(field_.from - 1);
        std::string_view bytes =
            offset < record.size() ? record.substr(offset, static_cast<size_t>(field_.width)) : "";
        layout_detail::LoadField(field_.kind, field_.value, field_.width, bytes, &value);
    }
    // Stores the value over the field's bytes of a record at least as long as its end.
    void store(const T& value, char* record) const {
        layout_detail::StoreField(field_.kind, field_.value, field_.width, &value,
                                  record + (field_.from - 1));
    }

  private:
    const RecordField<R>& field_;
};

// The field of the layout bound to member M; Illegal function call (5) when the
// layout has none.
template <auto M, class R>
BoundField<R, typename layout_detail::Member<decltype(M)>::Value> FieldOf(
    const RecordLayout<R>& layout) {
    for (const RecordField<R>& f : layout.fields)
        if (f.at == &layout_detail::MemberAt<M>)
            return BoundField<R, typename layout_detail::Member<decltype(M)>::Value>(f);
    layout_detail::NoSuchField();
}

}  // namespace frame
