/*
 * Checks the item readers and writers on text held in memory. The three readers share a buffer and
 * a position that each moves past what it took, so a reading case is a script of reads, often of
 * different kinds, over one buffer. A reader returns no value when the data has run out, which is
 * distinct from an empty item. The writers are held to exact bytes, and the round trip then feeds
 * their output back through the readers.
 */
#include "frame/text/items.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "frame/text/number_text.h"

namespace {

using frame::ParseNumberItem;
using frame::ParseTextItem;
using frame::ParseWholeLine;

// One read: 'T' text item, 'N' number item, 'L' whole line; `end` when nothing is left.
struct Step {
    char op;
    // Compared for 'T' and 'L' reads only; `number` is compared for 'N'. With `end` set neither is
    // looked at.
    std::string text = {};
    double number = 0;
    bool end = false;
};

Step T(std::string s) { return {'T', std::move(s)}; }
Step N(double v) { return {'N', {}, v}; }
Step L(std::string s) { return {'L', std::move(s)}; }
// The end is asked of a particular reader because they differ on what is left: in "  \r\n  " the
// item readers find nothing, yet a whole-line read still returns two lines of blanks.
Step End(char op) { return {op, {}, 0, true}; }

struct Case {
    const char* what;
    std::string buffer;
    std::vector<Step> steps;
};

TEST(Items, Reading) {
    // What a read consumes shows in the step after it. In "12A,7" the first number stops at the A,
    // and the rest up to the comma is dropped, so the next is 7. After "5 \r\n" the line end is
    // gone too, so the whole-line read gets the next line and not an empty remainder. A text item
    // takes just its own line end, which leaves the blank line after NAME to be read as "".
    const Case cases[] = {
        {"numbers on one line", " 1  0 \r\n", {N(1), N(0), End('N')}},
        {"a negative index entry", "-17 \r\n", {N(-17), End('T')}},
        {"a comma splits a name", "SMITH, JOHN\r\n", {T("SMITH"), T("JOHN"), End('T')}},
        {"a quoted item keeps its comma",
         "\"SMITH, JOHN \"\r\nNEXT\r\n",
         {T("SMITH, JOHN "), T("NEXT"), End('L')}},
        {"an unclosed quote ends at the line end", "\"ABC\r\nDEF\r\n", {T("ABC"), T("DEF")}},
        {"text after the closing quote is dropped", "\"AB\"CD,EF\r\n", {T("AB"), T("EF")}},
        {"bare LF line ends", "A\nB\n", {T("A"), T("B"), End('T')}},
        {"blank lines are skipped", "\r\n\r\n  X\r\n", {T("X")}},
        {"trailing blanks of a text item", "ABC   \r\nD\r\n", {T("ABC"), T("D")}},
        {"a number item ends at a letter's blank", "12A,7\r\n", {N(12), N(7)}},
        {"an empty number item is 0", "1,,2\r\n", {N(1), N(0), N(2)}},
        {"an empty text item", ",X\r\n", {T(""), T("X")}},
        {"whole lines keep blanks and commas",
         "  A, B  \r\nSECOND\nLAST",
         {L("  A, B  "), L("SECOND"), L("LAST"), End('L')}},
        {"an empty line", "\r\n", {L(""), End('L')}},
        {"a whole line after the last item of a line",
         "5 \r\nHELLO, WORLD\r\n",
         {N(5), L("HELLO, WORLD"), End('L')}},
        {"a whole line after a text item", "NAME\r\n\r\nNEXT\r\n", {T("NAME"), L(""), L("NEXT")}},
        {"exponent forms", " 1.234568E+07  1D+16 \r\n", {N(12345680), N(1e16)}},
        {"empty file", "", {End('T'), End('N'), End('L')}},
        {"blanks and line ends only", "  \r\n  ", {End('T'), End('N'), L("  "), L("  "), End('L')}},
    };
    for (const auto& c : cases) {
        // Starts at 0 for each case and then carries over from step to step.
        size_t pos = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            const size_t before = pos;
            SCOPED_TRACE(std::string(c.what) + ", read " + std::to_string(i + 1));
            if (s.op == 'N') {
                const auto v = ParseNumberItem(c.buffer, pos);
                // A wrong answer here stops the test, because the later reads would start from a
                // meaningless position.
                ASSERT_EQ(v.has_value(), !s.end);
                if (v) {
                    EXPECT_EQ(*v, s.number);
                }
            } else {
                const auto v =
                    s.op == 'T' ? ParseTextItem(c.buffer, pos) : ParseWholeLine(c.buffer, pos);
                ASSERT_EQ(v.has_value(), !s.end);
                if (v) {
                    EXPECT_EQ(*v, s.text);
                }
            }
            // A failed read must leave the position alone, so that another kind of reader can
            // still be tried from the same place.
            if (s.end) {
                EXPECT_EQ(pos, before);  // nothing is taken at the end
            }
        }
    }
}

TEST(Items, AtLastItem) {
    EXPECT_TRUE(frame::AtLastItem("", 0));
    // Position 3 is just past "A\r\n"; blanks and line ends from there on do not count as an item.
    EXPECT_TRUE(frame::AtLastItem("A\r\n  \r\n", 3));
    EXPECT_FALSE(frame::AtLastItem("A\r\n  B", 3));
}

TEST(Items, Writing) {
    // Each number text brings its own sign column and gets one blank after it, which puts two
    // blanks between 1 and 0 but one between 5 and -.25.
    EXPECT_EQ(frame::FormatNumberItems({" 1", " 0"}), " 1  0 \r\n");
    EXPECT_EQ(frame::FormatNumberItems({"-17"}), "-17 \r\n");
    EXPECT_EQ(frame::FormatNumberItems(std::vector<std::string>{" 5", "-.25"}), " 5 -.25 \r\n");
    EXPECT_EQ(frame::FormatTextItem("CASH SALE"), "CASH SALE\r\n");
    EXPECT_EQ(frame::FormatTextItem(""), "\r\n");
}

// What the writers produce, the readers take back.
TEST(Items, RoundTrip) {
    std::mt19937 gen(5);
    // Whole cents up to 100000.00 need at most seven significant digits, as many as a single's
    // text shows, so the values can come back exactly.
    std::uniform_int_distribution<int> cents(-10000000, 10000000);
    std::vector<float> numbers;
    std::string file;
    for (int i = 0; i < 500; ++i) {
        const float a = static_cast<float>(cents(gen)) / 100.0f;
        const float b = static_cast<float>(cents(gen)) / 100.0f;
        numbers.push_back(a);
        numbers.push_back(b);
        file += frame::FormatNumberItems({frame::NumberText(a), frame::NumberText(b)});
        file += frame::FormatTextItem("ITEM " + std::to_string(i));
    }
    // The reads must follow the order of writing: two numbers, then the text.
    size_t pos = 0;
    for (int i = 0; i < 500; ++i) {
        // The reader's value is narrowed to a single before comparing, since the text stands for
        // the nearest single and not for the wider value.
        EXPECT_EQ(static_cast<float>(*ParseNumberItem(file, pos)), numbers[2 * i]);
        EXPECT_EQ(static_cast<float>(*ParseNumberItem(file, pos)), numbers[2 * i + 1]);
        EXPECT_EQ(*ParseTextItem(file, pos), "ITEM " + std::to_string(i));
    }
    EXPECT_FALSE(ParseTextItem(file, pos).has_value());
}

}  // namespace
