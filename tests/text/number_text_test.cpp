/*
 * Pins down how numbers become text, how they fit fields of fixed width and how such text is read
 * back. Tables give the exact result for chosen edge cases, while loops over random values from
 * fixed seeds check properties: the value read back, the size of the error, a text that no longer
 * changes. Refused values surface as a thrown run-time error, which ErrorOf turns into a code that
 * can be compared. The last tests cover rounding to integers and cents, and the ordering of keys
 * and dates.
 */
#include "frame/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/runtime_error.h"

namespace {

using frame::NumberText;
using frame::ReadNumber;
using frame::ReadSingle;
using frame::StoreNumberField;

// Gives the code of the RunTimeError f throws, or 0 when it returns normally, so expecting 6 fails
// both on a missing error and on a different one.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RunTimeError& e) {
        return e.code();
    }
    return 0;
}

struct SingleCase {
    float value;
    const char* text;
};

TEST(NumberText, Singles) {
    // A single shows at most seven significant digits. 9999999 is still plain and 1E+07 is not; at
    // the small end .0123 is plain but .00125 takes an exponent. Negative zero loses its sign. The
    // literal 9999999.6f is already 10000000 as a single, because singles of that size lie 1
    // apart.
    const SingleCase cases[] = {
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {0.1f, " .1"},
        {1.5f, " 1.5"},
        {-0.25f, "-.25"},
        {0.5f, " .5"},
        {100.0f, " 100"},
        {-17.0f, "-17"},
        {12.34f, " 12.34"},
        {19.99f, " 19.99"},
        {1234567.0f, " 1234567"},
        {9999999.0f, " 9999999"},
        {1e7f, " 1E+07"},
        {12345678.0f, " 1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {9999999.6f, " 1E+07"},  // rounds up into exponent form
        {123456.7f, " 123456.7"},
        {0.01f, " .01"},
        {0.0123f, " .0123"},
        {0.001f, " 1E-03"},
        {0.00125f, " 1.25E-03"},
        {-0.005f, "-5E-03"},
        {1e-30f, " 1E-30"},
        {3.0e38f, " 3E+38"},
        {1.0f / 3.0f, " .3333333"},
        {2.0f / 3.0f, " .6666667"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

struct DoubleCase {
    double value;
    const char* text;
};

TEST(NumberText, DoublesAndIntegers) {
    // Doubles show up to sixteen digits and mark the exponent with D. 4503599627370495 fills all
    // sixteen and stays plain, 1e16 needs a seventeenth and does not, and 123456789012345678 is
    // rounded to 1.234567890123457D+17.
    const DoubleCase cases[] = {
        {0.0, " 0"},
        {-0.25, "-.25"},
        {0.1, " .1"},
        {1234567.89, " 1234567.89"},
        {12345678.0, " 12345678"},
        {4503599627370495.0, " 4503599627370495"},
        {1e16, " 1D+16"},
        {123456789012345678.0, " 1.234567890123457D+17"},
        {1.0 / 3.0, " .3333333333333333"},
        {0.001, " 1D-03"},
        {1e300, " 1D+300"},
        {2.675, " 2.675"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;

    EXPECT_EQ(NumberText(int32_t{0}), " 0");
    EXPECT_EQ(NumberText(int32_t{-17}), "-17");
    EXPECT_EQ(NumberText(int32_t{32767}), " 32767");
    EXPECT_EQ(NumberText(int32_t{123456789}), " 123456789");  // an integer keeps every digit
}

TEST(NumberText, NotFiniteIsOverflow) {
    // INFINITY is a single and std::nan gives a double, so both precisions are covered.
    EXPECT_EQ(ErrorOf([] { NumberText(INFINITY); }), 6);
    EXPECT_EQ(ErrorOf([] { NumberText(std::nan("")); }), 6);
}

TEST(StoreNumberField, FitsCutsOrTakesExponentForm) {
    struct Case {
        double value;
        // Chooses the precision: true narrows the value to a single before it is stored.
        bool single;
        int width;
        const char* field;
    };
    // The sign column counts towards the width. 12500000 in 8 leaves room for one fraction digit,
    // so 1.25 becomes 1.3; 1250000 in 7 has room for none, giving " 1E+06" and a blank. 9960000 in
    // 6 rounds 9.96 to 10, which is written as 1E+07. Plain text loses digits by cutting, the
    // exponent form by rounding.
    const Case cases[] = {
        {0.5, true, 10, " .5       "},
        {0.0, true, 6, " 0    "},
        {12.345, true, 5, " 12.3"},  // fraction digits are cut, not rounded
        {12.399, true, 5, " 12.3"},
        {-12.399, true, 5, "-12.3"},
        {99999, true, 6, " 99999"},
        {-99999, true, 6, "-99999"},
        {9999999, true, 8, " 9999999"},
        {-9999999, true, 8, "-9999999"},
        {9999999, true, 7, " 1E+07 "},    // a whole number too wide for its field
        {123456.7, true, 6, " 1E+05"},    // integral digits never cut
        {123456.7, true, 8, " 123456."},  // the integral digits fit: fraction cut
        {125000, true, 6, " 1E+05"},
        {125000, true, 7, " 125000"},
        {12500000, true, 8, " 1.3E+07"},  // mantissa rounded to fit, half away from zero
        {-12500000, true, 8, "-1.3E+07"},
        {1250000, true, 7, " 1E+06 "},
        {9960000, true, 6, " 1E+07"},  // rounding carries into the exponent
        {12345678, true, 13, " 1.234568E+07"},
        {12345678, true, 9, " 1.23E+07"},
        {12345678, true, 8, " 1.2E+07"},
        {12345678901.0, false, 10, " 1.235D+10"},
        {0.00125, true, 10, " 1.25E-03 "},
        {0.00125, true, 6, " 1E-03"},  // small values keep their exponent
        {0.00125, true, 4, " .00"},    // or lose fraction digits, never the scale
        {-0.00125, true, 3, "-.0"},
        {0.25, true, 2, " ."},
    };
    for (const auto& c : cases) {
        const std::string field = c.single ? StoreNumberField(static_cast<float>(c.value), c.width)
                                           : StoreNumberField(c.value, c.width);
        EXPECT_EQ(field, c.field) << c.value << " in " << c.width;
        // Written in place over a record's bytes: the same field and nothing past it, or
        // (exponent form, a scale below 0.01) nothing at all, left to the text.
        std::string bytes(static_cast<size_t>(c.width) + 2, 'X');
        // The result tells the two outcomes apart: true when the field was written into the bytes,
        // false when they were left untouched.
        const bool plain =
            c.single ? frame::StoreNumberFieldAt(static_cast<float>(c.value), c.width, bytes.data())
                     : frame::StoreNumberFieldAt(c.value, c.width, bytes.data());
        EXPECT_EQ(bytes, plain ? field + "XX" : std::string(bytes.size(), 'X'))
            << c.value << " in " << c.width;
    }
}

TEST(StoreNumberField, NeverCutsIntegralDigits) {
    // Whatever the width, the field reads back to the value with at most the relative
    // error of its rounded mantissa, or the write is refused.
    std::mt19937 gen(1234);
    // Exponents from 0 to 9 give magnitudes from 1 to about 1E+09, with the sign alternating.
    std::uniform_real_distribution<double> mag(0, 9);
    std::uniform_int_distribution<int> width(2, 12);
    for (int i = 0; i < 3000; ++i) {
        const float v = static_cast<float>(std::pow(10.0, mag(gen)) * (i % 2 ? -1 : 1));
        const int w = width(gen);
        // The try is inside the loop, so a refused width does not end the run.
        try {
            const std::string f = StoreNumberField(v, w);
            ASSERT_EQ(static_cast<int>(f.size()), w);
            const double back = ReadNumber(f);
            // The bound is wide because of the narrowest fields: 1.99 cut to two characters is "
            // 1", which is off by almost half its value.
            EXPECT_LE(std::fabs(back - v), std::fabs(v) * 0.55) << v << " -> '" << f << "'";
            if (std::fabs(v) >= 1) {
                // The ratio also catches a lost sign or a wrong power of ten.
                EXPECT_NEAR(back / v, 1.0, 0.5) << f;
            }
        } catch (const platform::RunTimeError& e) {
            EXPECT_EQ(e.code(), 6);
            EXPECT_LT(w, 6);  // " 1E+05" is six characters
        }
    }
}

TEST(StoreNumberField, OverflowWhenNothingFits) {
    // Plain text needs seven characters here and " 1E+05" six, so neither form fits in five. The
    // minus sign takes the same column as the blank of a positive number.
    EXPECT_EQ(ErrorOf([] { StoreNumberField(123456.0f, 5); }), 6);
    EXPECT_EQ(ErrorOf([] { StoreNumberField(-123456.0f, 5); }), 6);
    EXPECT_EQ(ErrorOf([] { StoreNumberField(1e100, 6); }), 6);  // " 1D+100" is 7
    EXPECT_EQ(StoreNumberField(1e100, 7), " 1D+100");
}

TEST(StoreNumberField, IntegersStayExact) {
    EXPECT_EQ(StoreNumberField(int32_t{42}, 6), " 42   ");
    EXPECT_EQ(StoreNumberField(int32_t{-32768}, 6), "-32768");
    // An integer may take exponent form only if no digit is lost. 100000 is exactly 1E+05, but
    // 123456 would turn into 100000 and is refused, where a single of that size is rounded.
    EXPECT_EQ(StoreNumberField(int32_t{100000}, 6), " 1E+05");            // exact
    EXPECT_EQ(StoreNumberField(int32_t{12000000}, 8), " 1.2E+07");        // exact
    EXPECT_EQ(ErrorOf([] { StoreNumberField(int32_t{123456}, 6); }), 6);  // would round
}

// Text is left-aligned, and whatever exceeds the width is dropped from the right without an error.
TEST(StoreTextField, PadsAndCuts) {
    EXPECT_EQ(frame::StoreTextField("ABC", 6), "ABC   ");
    EXPECT_EQ(frame::StoreTextField("ABCDEFGH", 4), "ABCD");
    EXPECT_EQ(frame::StoreTextField("", 3), "   ");
}

TEST(ReadNumber, Prefixes) {
    struct Case {
        const char* text;
        double value;
    };
    // The longest numeric beginning counts, and text without one reads as 0. Leading blanks are
    // skipped but a tab is not, and a blank after the sign ends the number. "12E+" has no exponent
    // digits, so the 12 stands alone; "1,234" stops at the comma. E and D work in either case.
    const Case cases[] = {
        {"", 0},
        {"          ", 0},
        {"12A", 12},
        {"ABC", 0},
        {"-", 0},
        {".", 0},
        {"-.", 0},
        {"+", 0},
        {"   42", 42},
        {" -17 ", -17},
        {"+5", 5},
        {" .5       ", 0.5},
        {"-.25", -0.25},
        {"1.2.3", 1.2},
        {"12E", 12},
        {"12E+", 12},
        {"1E3", 1000},
        {"1e3", 1000},
        {" 1.5D+02", 150},
        {"2.5d-1", 0.25},
        {" 1.234568E+07", 12345680},
        {"1E+05X", 100000},
        {"- 5", 0},
        {"5-", 5},
        {"\t5", 0},
        {"00012", 12},
        {"1,234", 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << c.text;
}

TEST(ReadNumber, LongWholeNumbersRoundAsDecimalTextDoes) {
    EXPECT_EQ(ReadNumber("999999999999999"), 999999999999999.0);
    EXPECT_EQ(ReadNumber("-123456789012345"), -123456789012345.0);
    // Past 2^53 the nearest double: ...67 is between ...66 and ...68 and goes to ...68.
    EXPECT_EQ(ReadNumber("12345678901234567"), 12345678901234568.0);
    // This is 2^53 + 1, exactly halfway between two doubles; the tie goes to the even one, ...992.
    EXPECT_EQ(ReadNumber("9007199254740993"), 9007199254740992.0);
    EXPECT_EQ(ReadNumber("00000000000000000007"), 7.0);
    // Reading keeps the sign of a negative zero, although NumberText writes it as " 0".
    EXPECT_TRUE(std::signbit(ReadNumber("-0")));
    EXPECT_FALSE(std::signbit(ReadNumber("0")));
}

// Decimals of up to 15 digits without an exponent are read without strtod: the same
// value, the double nearest the decimal.
TEST(ReadNumber, DecimalsReadToTheNearestDouble) {
    EXPECT_EQ(ReadNumber("2.49"), 2.49);
    EXPECT_EQ(ReadNumber(" 19.99     "), 19.99);
    EXPECT_EQ(ReadNumber("-0.125"), -0.125);
    EXPECT_EQ(ReadNumber("0.1"), 0.1);
    EXPECT_EQ(ReadNumber("5."), 5.0);
    // A whole number of 15 digits and the power of ten that scales it are both exact doubles, so
    // one division is enough to land on the nearest double.
    EXPECT_EQ(ReadNumber("123456789.012345"), 123456789.012345);    // 15 digits
    EXPECT_EQ(ReadNumber("1234567890.123456"), 1234567890.123456);  // 16: through strtod
    EXPECT_EQ(ReadNumber(".000000000000001"), 1e-15);
    EXPECT_EQ(ReadNumber("1.25E+2"), 125.0);
    EXPECT_TRUE(std::signbit(ReadNumber("-0.0")));
    EXPECT_EQ(ReadSingle(" 9.99"), 9.99f);
}

TEST(ReadNumber, OutOfRangeIsOverflow) {
    // The limit is that of the type asked for: 1E+39 would fit a double but not a single. A value
    // too small, such as 1E-400, becomes 0 without an error.
    EXPECT_EQ(ErrorOf([] { ReadNumber("1D+400"); }), 6);
    EXPECT_EQ(ErrorOf([] { ReadSingle("1E+39"); }), 6);
    EXPECT_EQ(ReadSingle("3E+38"), 3e38f);
    EXPECT_EQ(ReadNumber("1E-400"), 0.0);
}

// Singles as the files hold them: the value nearest a decimal of at most 7 digits.
TEST(NumberText, SinglesReadBackExactly) {
    std::mt19937 gen(20240611);
    std::uniform_int_distribution<int> mantissa(1, 9999999);
    std::uniform_int_distribution<int> scale(-9, 8);
    for (int i = 0; i < 5000; ++i) {
        const double decimal = mantissa(gen) * std::pow(10.0, scale(gen));
        // Every third value, beginning with the first, is negative.
        const float x = static_cast<float>(i % 3 ? decimal : -decimal);
        const std::string t = NumberText(x);
        EXPECT_EQ(ReadSingle(t), x) << t;
    }
}

// Any single at all: its text is a fixed point, reading it back and writing again
// gives the same text.
TEST(NumberText, SingleTextIsStable) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> magnitude(-12.0f, 12.0f);
    for (int i = 0; i < 5000; ++i) {
        const float x = std::pow(10.0f, magnitude(gen)) * (i % 2 ? 1.0f : -1.0f);
        const std::string t = NumberText(x);
        // Texts are compared here, not values, because an arbitrary single can need nine digits to
        // be identified and its text has seven.
        EXPECT_EQ(NumberText(ReadSingle(t)), t);
        // Half a unit in the seventh digit is relatively largest for a mantissa near 1: 0.0000005
        // of 1.000000, hence 5e-7.
        EXPECT_LE(std::fabs(ReadSingle(t) - x), std::fabs(x) * 5e-7f) << t;
    }
}

TEST(NumberText, DoublesReadBackExactly) {
    std::mt19937_64 gen(99);
    std::uniform_int_distribution<int64_t> mantissa(1, 999999999999999);  // 15 digits
    std::uniform_int_distribution<int> scale(-20, 10);
    for (int i = 0; i < 5000; ++i) {
        // Built from decimal text so that x is the double nearest the decimal; multiplying by a
        // power of ten could add a rounding error of its own. Fifteen digits is what a double is
        // sure to carry through.
        const double x = std::stod(std::to_string(mantissa(gen) * (i % 2 ? 1 : -1)) + "e" +
                                   std::to_string(scale(gen)));
        const std::string t = NumberText(x);
        EXPECT_EQ(ReadNumber(t), x) << t;
    }
    // Money totals: whole cents.
    for (int i = 0; i < 2000; ++i) {
        // The remainder keeps amounts below 100,000,000,000.00, thirteen digits with the cents.
        const double x = static_cast<double>(mantissa(gen) % 10000000000000) / 100.0;
        EXPECT_EQ(ReadNumber(NumberText(x)), x);
    }
}

TEST(Rounding, ToInteger) {
    struct Case {
        double value;
        int expected;  // 0 with overflow = true
        bool overflow;
    };
    // Ties go to the even neighbour, and the range is checked on the rounded result. So 32767.5
    // becomes 32768 and overflows, while -32768.5 becomes -32768 and still fits.
    const Case cases[] = {
        {2.5, 2, false},           {3.5, 4, false},     {-2.5, -2, false},
        {-3.5, -4, false},         {2.4999, 2, false},  {2.5001, 3, false},
        {0.5, 0, false},           {1.5, 2, false},     {32767, 32767, false},
        {32767.4, 32767, false},   {32767.5, 0, true},  {-32768, -32768, false},
        {-32768.5, -32768, false}, {-32768.6, 0, true}, {40000, 0, true},
        {-40000, 0, true},
    };
    for (const auto& c : cases) {
        if (c.overflow)
            EXPECT_EQ(ErrorOf([&] { frame::RoundToInteger(c.value); }), 6) << c.value;
        else
            EXPECT_EQ(frame::RoundToInteger(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(ErrorOf([] { frame::RoundToInteger(std::nan("")); }), 6);
    EXPECT_EQ(frame::RoundToLong(2147483647.0), 2147483647);
    EXPECT_EQ(frame::RoundToLong(100000.5), 100000);
    // The same rule at the 32-bit limit: the tie goes to 2147483648, one too many.
    EXPECT_EQ(ErrorOf([] { frame::RoundToLong(2147483647.5); }), 6);
    EXPECT_EQ(ErrorOf([] { frame::RoundToLong(-3e9); }), 6);
}

TEST(Rounding, FloorTruncateAndCents) {
    // Floor goes down and truncation goes towards zero, so they part on negative values: -2.5
    // gives -3 and -2.
    EXPECT_EQ(frame::FloorValue(-2.5), -3.0);
    EXPECT_EQ(frame::FloorValue(2.5f), 2.0f);
    EXPECT_EQ(frame::TruncateValue(-2.5), -2.0);
    EXPECT_EQ(frame::TruncateValue(2.7f), 2.0f);

    // Halves of a cent go up, for negative amounts too.
    struct Case {
        double value, cents;
    };
    // The rule is the floor of 100 times the value plus a half: 12.5 + 0.5 gives 13 cents, but
    // -12.5 + 0.5 gives -12.
    const Case cases[] = {{2.344, 2.34}, {2.346, 2.35},   {-2.344, -2.34}, {-2.346, -2.35},
                          {0.125, 0.13}, {-0.125, -0.12}, {0, 0},          {1e6, 1e6}};
    for (const auto& c : cases) EXPECT_EQ(frame::RoundToCents(c.value), c.cents) << c.value;
    // The single result is computed in single steps.
    for (float x : {1.005f, 2.675f, 0.125f, 19.995f, 123.456f, -7.775f}) {
        // Each step is kept in a single because the precision can change the cent. 1.005f is
        // slightly below 1.005, yet its product rounds to 100.5 as a single and ends as 1.01; in
        // doubles it would stay just under and end as 1.00.
        const float t = x * 100.0f;
        const float u = t + 0.5f;
        EXPECT_EQ(frame::RoundToCents(x), std::floor(u) / 100.0f) << x;
    }
    EXPECT_EQ(NumberText(frame::RoundToCents(12.345678f)), " 12.35");
}

TEST(Keys, PadCompareAndDates) {
    EXPECT_EQ(frame::PadKey("A12", 6), "A12   ");
    EXPECT_EQ(frame::PadKey("ABCDEFGH", 4), "ABCD");
    // Trailing blanks do not distinguish keys, so an unpadded key matches its padded form.
    EXPECT_EQ(frame::CompareKeys("A12", "A12   ", 12), 0);
    EXPECT_LT(frame::CompareKeys("A12", "A13", 12), 0);
    EXPECT_LT(frame::CompareKeys("A", "a", 12), 0);     // no case folding
    EXPECT_LT(frame::CompareKeys("A 1", "A1", 12), 0);  // blank sorts before digits
    EXPECT_GT(frame::CompareKeys("B", "ABCDEFGHIJKL", 12), 0);
    EXPECT_LT(frame::CompareKeys("ABCDEFGHIJKL", "ABCDEFGHIJKLM", 12), 0);  // shorter first
    // Bytes must be compared as unsigned: as a signed char, 0x82 would be negative and sort before
    // every letter.
    EXPECT_GT(frame::CompareKeys("\x82", "z", 4), 0);  // codes above 127 sort last
    // Keys of the full width, as the index searches compare them.
    EXPECT_GT(frame::CompareKeys("\x82   ", "z   ", 4), 0);
    // The third character decides, blank against B, although both keys hold the same letters and
    // digits.
    EXPECT_LT(frame::CompareKeys("A1 B", "A1B ", 4), 0);
    EXPECT_EQ(frame::CompareKeys("AB12", "AB12", 4), 0);

    // The key is the last two characters, a slash, then the first five, so the year leads.
    EXPECT_EQ(frame::DateOrderKey("12/31/95"), "95/12/31");
    EXPECT_LT(frame::DateOrderKey("12/31/95"), frame::DateOrderKey("01/02/96"));
    EXPECT_GT(frame::DateOrderKey("01/01/99"), frame::DateOrderKey("12/31/00"));  // no century
    // An empty date counts as eight blanks. Only one slash appears because the second one in a
    // normal key comes from the date itself.
    EXPECT_EQ(frame::DateOrderKey(""), "  /     ");
}

}  // namespace
