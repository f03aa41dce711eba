#include "frame/text/print_template.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime_error.h"

namespace {

using frame::FormatWithTemplate;
using frame::TemplateValue;

struct Case {
    const char* templ;
    std::vector<TemplateValue> values;
    const char* printed;
};

TEST(FormatWithTemplate, Elements) {
    const Case cases[] = {
        // Digit positions, grouping and the overflow mark.
        {"##,###", {1234}, " 1,234"},
        {"##,###", {123456}, "%123,456"},
        {"##,###", {0}, "     0"},
        {"###,###,##", {1234567}, " 1,234,567"},
        {"##,###.##", {-1234.5}, "-1,234.50"},
        {"$##,###,###.##", {1234567.89}, "$ 1,234,567.89"},
        {"$###,###.##", {0.0f}, "$      0.00"},
        {"#####", {-123}, " -123"},
        {"###", {-123}, "%-123"},
        {"##", {99.5}, "%100"},
        {"##,###", {1e20f}, "%100,000,000,000,000,000,000"},
        // Sign position.
        {"+###.#_%", {-3.25}, "  -3.3%"},
        {"+###.#_%", {12}, " +12.0%"},
        {"+#####", {0}, "    +0"},
        {"+#", {-5}, "-5"},
        // Decimals: halves away from zero, a single from its 7-digit text.
        {"#.##", {2.675f}, "2.68"},
        {"#.##", {2.675}, "2.68"},
        {"#.##", {-2.675f}, "%-2.68"},
        {"##.##", {9.995f}, "10.00"},
        {"###.#", {0.05f}, "  0.1"},
        {"##.##", {-0.004}, " 0.00"},  // rounds to zero: no minus sign
        {"##.##", {1e-10}, " 0.00"},
        // The 0 before the point, and fields without "#" before it.
        {"##.##", {0.5}, " 0.50"},
        {"##.##", {-0.5}, "-0.50"},
        {"#.##", {-0.5}, "-.50"},
        {"##", {0.4}, " 0"},
        {"TAX RATE .#####", {0.0725f}, "TAX RATE .07250"},
        {".#####", {1.5f}, "%1.50000"},
        {"##.", {7}, " 7."},
        // Literals.
        {"###%", {45}, " 45%"},
        {"##% OF LIST = ###,###.##", {80, 1234.5}, "80% OF LIST =   1,234.50"},
        {"$ ##", {5}, "$  5"},
        {"A_\\B_#_", {}, "A\\B#_"},
        {"+ ##", {3}, "+  3"},
        // Text fields.
        {"\\  \\", {"ABCDEFG"}, "ABCD"},
        {"\\  \\|", {"AB"}, "AB  |"},
        {"\\\\", {"X"}, "X "},
        {"\\ \\", {""}, "   "},
        {"\\ A", {}, "\\ A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatWithTemplate(c.templ, c.values), c.printed) << c.templ;
}

TEST(FormatWithTemplate, SeveralValues) {
    const std::string errorLine =
        "ERROR CODE \\\\ \\" + std::string(20, ' ') + "\\ OCCURRED ON LINE ##### ";
    const Case cases[] = {
        {errorLine.c_str(),
         {"62", "INPUT PAST END", 1234},
         "ERROR CODE 62 INPUT PAST END         OCCURRED ON LINE  1234 "},
        // More values than fields: the template starts again; the literal tail follows
        // every value, and after the last one the text up to the next field.
        {"+###.#_%", {-3.25, 12}, "  -3.3% +12.0%"},
        {"A ## B ## C", {1, 2, 3}, "A  1 B  2 CA  3 B "},
        {"##", {1, 2, 3}, " 1 2 3"},
        // Fewer values than fields: printing stops at the first field left over.
        {"## AND ##", {5}, " 5 AND "},
        {"TOTAL ##", {}, "TOTAL "},
        {"TOTAL TERMINATIONS IN FILE       ##,###",
         {42},
         "TOTAL TERMINATIONS IN FILE           42"},
        // An overflowing field pushes the rest of the line right.
        {"## | ##", {123, 4}, "%123 |  4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatWithTemplate(c.templ, c.values), c.printed) << c.templ;
    EXPECT_EQ(FormatWithTemplate("###.##", {1.5f, 2.25f}), "  1.50  2.25");
}

TEST(FormatWithTemplate, MisuseIsIllegalFunctionCall) {
    auto code = [](std::string_view t, std::vector<TemplateValue> v) {
        try {
            FormatWithTemplate(t, v);
        } catch (const platform::RunTimeError& e) {
            return e.code();
        }
        return 0;
    };
    EXPECT_EQ(code("###", {"TEXT"}), 5);
    EXPECT_EQ(code("\\ \\", {12}), 5);
    EXPECT_EQ(code("NO FIELDS", {12}), 5);
    EXPECT_EQ(code("NO FIELDS", {}), 0);
}

// A template is used as the text it holds at the call: the same buffer holding another
// template, and many templates in turn before the first one again.
TEST(FormatWithTemplate, EachCallUsesTheTemplateTextItIsGiven) {
    std::string templ = "##.#";
    EXPECT_EQ(FormatWithTemplate(templ, {2.5}), " 2.5");
    templ[1] = '.';
    templ[2] = '#';
    EXPECT_EQ(FormatWithTemplate(templ, {2.5}), "2.50");
    templ = "\\  \\";
    EXPECT_EQ(FormatWithTemplate(templ, {"ABCDEF"}), "ABCD");

    for (int width = 1; width <= 200; ++width)
        EXPECT_EQ(FormatWithTemplate(std::string(static_cast<size_t>(width), '#'), {7}),
                  std::string(static_cast<size_t>(width) - 1, ' ') + "7")
            << width;
    EXPECT_EQ(FormatWithTemplate("##.#", {2.5}), " 2.5");
    EXPECT_EQ(FormatWithTemplate("#.##", {2.5}), "2.50");
}

}  // namespace
