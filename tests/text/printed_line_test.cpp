// Printed lines: print positions, templates and numbers, as a report builds its lines.
#include "frame/text/printed_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frame {
namespace {

using Lines = std::vector<std::string>;

TEST(PrintedLine, PrintPositions) {
    struct Case {
        const char* what;
        std::function<void(PrintedLine&)> build;
        Lines expected;
    };
    const Case cases[] = {
        {"a column ahead pads with blanks",
         [](PrintedLine& p) { p.text("AB").at(6).text("C"); },
         {"AB   C"}},
        {"the next free column adds nothing",
         [](PrintedLine& p) { p.text("AB").at(3).text("C"); },
         {"ABC"}},
        {"a column just passed starts the next line there",
         [](PrintedLine& p) { p.text("ABC").at(3).text("D"); },
         {"ABC", "  D"}},
        {"column 1 on a started line is a new line",
         [](PrintedLine& p) { p.text("X").at(1).text("Y"); },
         {"X", "Y"}},
        {"column 1 on an empty line stays on it", [](PrintedLine& p) { p.at(1).text("Y"); }, {"Y"}},
        {"a column below 1 counts as 1", [](PrintedLine& p) { p.at(-4).text("Y"); }, {"Y"}},
        {"two positions on one line",
         [](PrintedLine& p) { p.at(3).text("A").at(8).text("BC"); },
         {"  A    BC"}},
        {"nothing printed is an empty line", [](PrintedLine&) {}, {""}},
        {"blanks printed stay on the line", [](PrintedLine& p) { p.text("A  "); }, {"A  "}},
    };
    for (const Case& c : cases) {
        Lines lines;
        // The builder delivers its lines into this vector, so each case gets a fresh vector and
        // builder and sees no lines of the case before.
        PrintedLine line(lines);
        c.build(line);
        // end() delivers the line still being built. In the "ABC", at(3), "D" case the step back
        // gives "ABC" a line of its own, and end() adds "  D" as the second.
        line.end();
        EXPECT_EQ(lines, c.expected) << c.what;
    }
}

TEST(PrintedLine, TemplatesAndNumbers) {
    Lines lines;
    // TOTAL fills columns 1 to 5, so at(10) adds four blanks and the ten-character amount starts
    // in column 10.
    PrintedLine(lines).text("TOTAL").at(10).format("$##,###.##", {1234.5f}).end();
    // A number is printed with a blank or minus sign before it and a blank after it: " 12 ", "-3 "
    // and " .5 " join to the expected text, without a zero before the point.
    PrintedLine(lines).number(12).number(-3).number(0.5f).text("|").end();
    PrintedLine(lines).format("\\  \\ ###", {"ABCDEF", 7}).end();
    EXPECT_EQ(lines, (Lines{"TOTAL    $ 1,234.50", " 12 -3  .5 |", "ABCD   7"}));
}

TEST(PrintedLine, OneBuilderGivesSeveralLinesToTheSink) {
    std::string printed;
    PrintedLine line([&](const std::string& l) { printed += PrinterLine(l); });
    line.text("12-27-2026").at(5).text("PAGE 1");
    // Column 5 lies behind the ten-character date, so a new line began there: four blanks and six
    // characters leave column 11 as the next free one.
    EXPECT_EQ(line.column(), 11);
    line.end();
    line.text("NEXT").end();
    EXPECT_EQ(printed, "12-27-2026\r\n    PAGE 1\r\nNEXT\r\n");
}

}  // namespace
}  // namespace frame
