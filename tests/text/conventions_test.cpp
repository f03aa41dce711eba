// The shared conventions' awkward cases, each as what the rule gives against what it
// should give, in one table.
#include <gtest/gtest.h>

#include <functional>

#include "frame/text/items.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "platform/runtime_error.h"

namespace {

using namespace frame;

// Runs f and gives its text, or "error " and the code when it throws a RunTimeError, so a refused
// value fits the same string table as a converted one. Other exceptions pass through.
std::string ErrorText(const std::function<std::string()>& f) {
    try {
        return f();
    } catch (const platform::RunTimeError& e) {
        return "error " + std::to_string(e.code());
    }
}

// Reads three times from one position that the parser moves forward. A value is followed by '|'
// and an exhausted buffer adds "end", so with two items the third read proves that nothing is
// left: "JONES, MARY\r\n" gives "JONES|MARY|end".
std::string TwoItems(std::string_view buffer, bool numbers) {
    size_t pos = 0;
    std::string out;
    for (int i = 0; i < 3; ++i) {
        if (numbers) {
            const auto v = ParseNumberItem(buffer, pos);
            out += v ? NumberText(*v) + "|" : "end";
        } else {
            const auto v = ParseTextItem(buffer, pos);
            out += v ? *v + "|" : "end";
        }
    }
    return out;
}

TEST(Conventions, EdgeCases) {
    // The row holds a callable, not a finished string, so each conversion runs inside the checking
    // loop.
    struct Case {
        const char* what;
        std::function<std::string()> actual;
        const char* expected;
    };
    // Ties differ by routine: RoundToInteger goes to the even neighbour (2.5 to 2, 3.5 to 4),
    // while the template rounds -3.25 away from zero to -3.3. A number too wide for its template
    // is printed whole behind a '%', and '_' makes the next template character a literal.
    const Case cases[] = {
        {"a blank 10-character field reads 0", [] { return NumberText(ReadNumber("          ")); },
         " 0"},
        {"a field holding 12A reads 12", [] { return NumberText(ReadNumber("12A")); }, " 12"},
        {"0.5 in a 10-character field", [] { return StoreNumberField(0.5f, 10); }, " .5       "},
        {"123456.7 in a 6-character field keeps its scale",
         [] { return StoreNumberField(123456.7f, 6); }, " 1E+05"},
        {"... and reads back as the rounded value",
         [] { return NumberText(ReadNumber(StoreNumberField(123456.7f, 6))); }, " 100000"},
        {"a number that cannot fit its field at all",
         [] { return ErrorText([] { return StoreNumberField(123456.7f, 5); }); }, "error 6"},
        {"12345678 as a single", [] { return NumberText(12345678.0f); }, " 1.234568E+07"},
        {"2.5 to an integer", [] { return NumberText(int32_t{RoundToInteger(2.5)}); }, " 2"},
        {"3.5 to an integer", [] { return NumberText(int32_t{RoundToInteger(3.5)}); }, " 4"},
        {"40000 to an integer",
         [] { return ErrorText([] { return NumberText(int32_t{RoundToInteger(40000)}); }); },
         "error 6"},
        {"the item line of 1 and 0", [] { return TwoItems(" 1  0 \r\n", true); }, " 1| 0|end"},
        {"the pair 1 and 0 written",
         [] {
             return FormatNumberItems({NumberText(int32_t{1}), NumberText(int32_t{0})});
         },
         " 1  0 \r\n"},
        {"minus 17 written", [] { return FormatNumberItems({NumberText(int32_t{-17})}); },
         "-17 \r\n"},
        {"a name with a comma", [] { return TwoItems("JONES, MARY\r\n", false); },
         "JONES|MARY|end"},
        {"##,### of 1234", [] { return FormatWithTemplate("##,###", {1234}); }, " 1,234"},
        {"##,### of 123456", [] { return FormatWithTemplate("##,###", {123456}); }, "%123,456"},
        {"+###.#_% of -3.25", [] { return FormatWithTemplate("+###.#_%", {-3.25f}); }, "  -3.3%"},
        {"+###.#_% of 12", [] { return FormatWithTemplate("+###.#_%", {12.0f}); }, " +12.0%"},
        {"12/31/95 orders before 01/02/96",
         [] { return DateOrderKey("12/31/95") + " < " + DateOrderKey("01/02/96"); },
         "95/12/31 < 96/01/02"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual(), c.expected) << c.what;
    // The last row only shows the two keys as text; this checks that they really sort that way. As
    // typed, "12/31/95" would sort after "01/02/96".
    EXPECT_LT(DateOrderKey("12/31/95"), DateOrderKey("01/02/96"));
}

}  // namespace
