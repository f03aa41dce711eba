// The one packer and unpacker over a field table: every kind of field at its place,
// bytes outside the fields kept, short buffers, values that do not fit.
#include "frame/store/record_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/runtime_error.h"

namespace {

struct Sample {
    std::string Name;
    float Price = 0;
    double Total = 0;
    int32_t Counter = 0;
    int16_t Rate = 0;
    float Binary = 0;
    double BinaryTotal = 0;
    int16_t Level = 0;
    std::array<std::string, 3> Slots{};
};

constexpr frame::RecordField<Sample> kSampleFields[] = {
    frame::Field<&Sample::Name>(1, 5),
    frame::Field<&Sample::Price>(6, 6),
    frame::Field<&Sample::Total>(12, 8),
    frame::Field<&Sample::Counter>(20, 6),
    frame::Field<&Sample::Rate>(26, 3),
    frame::Field<&Sample::Binary>(29, 4, frame::FieldKind::SingleLE),
    frame::Field<&Sample::BinaryTotal>(33, 8, frame::FieldKind::DoubleLE),
    frame::Field<&Sample::Level>(41, 2, frame::FieldKind::Int16LE),
    frame::Element<&Sample::Slots>(1, 43, 2),
    frame::Element<&Sample::Slots>(2, 45, 2),
};
// Bytes 47-50 belong to no field.
constexpr frame::RecordLayout<Sample> kSample{50, kSampleFields};

Sample Filled() {
    Sample s;
    s.Name = "BOLT";
    s.Price = 1.25f;
    s.Total = -7.5;
    s.Counter = 40000;
    s.Rate = 3;
    s.Binary = 1.0f;
    s.BinaryTotal = -2.0;
    s.Level = -2;
    s.Slots = {"", "AB", "CDE"};
    return s;
}

using namespace std::string_literals;

// Worked out by hand: number texts with their sign blank, IEEE 1.0f = 3F800000,
// -2.0 = C000000000000000, -2 = FFFE, each little-endian.
const std::string kFilledBytes = "BOLT "s + " 1.25 " + "-7.5    " + " 40000" + " 3 " +
                                 "\x00\x00\x80\x3F"s + "\x00\x00\x00\x00\x00\x00\x00\xC0"s +
                                 "\xFE\xFF"s + "AB" + "CD" + "wxyz";

TEST(RecordLayout, EveryKindAtItsPlaceAndOtherBytesKept) {
    std::string old(50, ' ');
    old.replace(46, 4, "wxyz");
    EXPECT_EQ(frame::PackRecord(kSample, Filled(), old), kFilledBytes);
}

TEST(RecordLayout, UnpackReadsEveryFieldBack) {
    Sample s = frame::UnpackRecord(kSample, kFilledBytes);
    EXPECT_EQ(s.Name, "BOLT ");
    EXPECT_EQ(s.Price, 1.25f);
    EXPECT_EQ(s.Total, -7.5);
    EXPECT_EQ(s.Counter, 40000);
    EXPECT_EQ(s.Rate, 3);
    EXPECT_EQ(s.Binary, 1.0f);
    EXPECT_EQ(s.BinaryTotal, -2.0);
    EXPECT_EQ(s.Level, -2);
    EXPECT_EQ(s.Slots[0], "");  // no field: as Sample{} makes it
    EXPECT_EQ(s.Slots[1], "AB");
    EXPECT_EQ(s.Slots[2], "CD");
}

TEST(RecordLayout, OldBytesAreCutOrPaddedToTheLength) {
    Sample s;
    std::string packed = frame::PackRecord(kSample, s, "short");
    EXPECT_EQ(packed.size(), 50u);
    EXPECT_EQ(packed.substr(46), "    ");
    packed = frame::PackRecord(kSample, s, std::string(60, 'x'));
    EXPECT_EQ(packed.size(), 50u);
    EXPECT_EQ(packed.substr(46), "xxxx");
}

TEST(RecordLayout, ShortBufferReadsBlanksAndZeroBytes) {
    EXPECT_EQ(frame::UnpackRecord(kSample, "BOL").Name, "BOL  ");
    EXPECT_EQ(frame::UnpackRecord(kSample, "BOL").Price, 0.0f);
    // Cut after three bytes of the single: 00 00 80 and a zero byte are 0x00800000, the
    // smallest normal single (a blank would make it 0x20800000).
    Sample s = frame::UnpackRecord(kSample, kFilledBytes.substr(0, 31));
    EXPECT_EQ(s.Counter, 40000);
    EXPECT_EQ(s.Binary, std::numeric_limits<float>::min());
    EXPECT_EQ(s.BinaryTotal, 0.0);
    EXPECT_EQ(s.Level, 0);
    EXPECT_EQ(s.Slots[1], "  ");
}

TEST(RecordLayout, NumberFieldsRoundAndRefuseWhatDoesNotFit) {
    struct Case {
        std::string field;
        int16_t rate;
    };
    // Integers read rounded, halves to even.
    for (const Case& c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"-1 ", -1}, Case{"   ", 0}}) {
        std::string bytes = kFilledBytes;
        bytes.replace(25, 3, c.field);
        EXPECT_EQ(frame::UnpackRecord(kSample, bytes).Rate, c.rate) << c.field;
    }
    Sample s = Filled();
    s.Rate = 12345;  // " 12345" in three bytes: not even exponent form fits
    try {
        frame::PackRecord(kSample, s);
        ADD_FAILURE() << "packed a value too wide for its field";
    } catch (const platform::RunTimeError& e) {
        EXPECT_EQ(e.code(), platform::err::Overflow);
    }
}

}  // namespace

namespace {

struct Balances {
    double Ieee = 0;
    double Mbf = 0;
};
constexpr frame::RecordField<Balances> kBalanceFields[] = {
    frame::Field<&Balances::Ieee>(1, 8, frame::FieldKind::DoubleLE),
    frame::Field<&Balances::Mbf>(9, 8, frame::FieldKind::MbfDouble),
};
constexpr frame::RecordLayout<Balances> kBalances{16, kBalanceFields};

TEST(RecordLayout, DoublesInBothBinaryFormats) {
    // -0 is stored as 0; 1.0 in MBF is the exponent 0x81 over a zero fraction, -1.5 has
    // the sign bit and the half (0xC0 in byte 7).
    EXPECT_EQ(frame::PackRecord(kBalances, Balances{-0.0, 1.0}), std::string(15, '\0') + "\x81");
    Balances b = frame::UnpackRecord(
        kBalances, std::string(8, '\0') + std::string(6, '\0') + std::string("\xC0\x81", 2));
    EXPECT_EQ(b.Mbf, -1.5);
    for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        try {
            frame::PackRecord(kBalances, Balances{bad, 0});
            ADD_FAILURE() << "packed " << bad;
        } catch (const platform::RunTimeError& e) {
            EXPECT_EQ(e.code(), platform::err::Overflow);
        }
    }
}

}  // namespace
