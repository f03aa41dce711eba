// Label rows as the label printers print them: labels at their tab positions, a text
// reaching past the next tab followed by one blank, the lines left off, prices of 0, the
// styles of the programs, the empty lines to the label's height and the test label.
#include "frame/data/label_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the exact bytes a label row sends to the printer. Small builders supply the settings,
// style and items, and the fixture hands out row printers whose output collects in one string. A
// test adds labels until add reports a full row, then printRow writes the selected lines, fills up
// to the label height with empty lines and empties the row for the next labels. Tab positions are
// columns counted from 1, so entry 0 of the array passed in is ignored.
frame::LabelSettings Settings(int across, std::array<int, 4> tabs) {
    frame::LabelSettings s;
    s.LinesPerLabel = 5;
    s.PrinterSetupCodes = "\\027\\015";
    s.PrinterCancelCodes = "\\018";
    s.LabelsAcross = across;
    for (int k = 1; k <= 3; ++k) s.TabPositions[k] = tabs[k];
    return s;
}

// The number signs reserve places that are filled with blanks: 2.5 in the sale template comes out
// as "SALE $ 2.50", 11 characters wide.
frame::LabelStyle Style() {
    frame::LabelStyle style;
    style.listPriceTemplate = "LIST $##.##";
    style.salePriceTemplate = "SALE $##.##";
    return style;
}

frame::LabelItem Item(const std::string& number, const std::string& description, float list,
                      float sale) {
    return {number, description, "", list, sale};
}

class LabelRows : public ::testing::Test {
  protected:
    // The output function keeps a pointer to the fixture and appends to its string, so a test that
    // prints more than once has to clear the string in between.
    frame::LabelRowPrinter Printer(const frame::LabelSettings& settings,
                                   const frame::LabelStyle& style) {
        return frame::LabelRowPrinter(settings, style,
                                      [this](std::string_view bytes) { printed += bytes; });
    }
    std::string printed;
};

TEST_F(LabelRows, EachLabelAtItsTabAndALongTextFollowedByOneBlank) {
    const frame::LabelSettings settings = Settings(3, {0, 1, 8, 15});
    frame::LabelRowPrinter row = Printer(settings, Style());
    frame::LabelLineFlags flags{0, 1, 1, 0, 0, 0};  // stock number and first description
    EXPECT_FALSE(row.add(Item("A1", "SHORT", 0, 0), flags));
    EXPECT_FALSE(row.add(Item("B2", "RUNS PAST TABS", 0, 0), flags));
    EXPECT_TRUE(row.add(Item("C3", "X", 0, 0), flags));
    EXPECT_EQ(row.count(), 3);
    // Two lines are selected and the height is 4, so two empty lines follow the text.
    row.printRow(4);
    // Line 2: "SHORT" ends at column 5, blanks reach the tab of 8; the second text runs
    // from 8 to 21, past the tab of 15, and is followed by one blank.
    EXPECT_EQ(printed,
              "A1     B2     C3\r\n"
              "SHORT  RUNS PAST TABS X\r\n"
              "\r\n\r\n");
    EXPECT_EQ(row.count(), 0);

    // A text that ends just before the next tab does not reach it: no blank between.
    printed.clear();
    const frame::LabelLineFlags number{0, 1, 0, 0, 0, 0};
    row.add(Item("1234567", "", 0, 0), number);
    row.add(Item("12345678", "", 0, 0), number);
    row.add(Item("X", "", 0, 0), number);
    row.printRow(1);
    // The first number fills columns 1 to 7 and touches the second, which starts at its tab of 8.
    // That one ends in column 15, on the third tab, so a blank follows and X lands in column 17.
    EXPECT_EQ(printed, "123456712345678 X\r\n");
}

TEST_F(LabelRows, PricesOfZeroPrintNothingButTheNextLabelKeepsItsTab) {
    const frame::LabelSettings settings = Settings(2, {0, 1, 14, 0});
    frame::LabelRowPrinter row = Printer(settings, Style());
    const frame::LabelLineFlags prices{0, 0, 0, 0, 1, 1};
    row.add(Item("A", "", 0, 2.5f), prices);
    row.add(Item("B", "", 12.25f, 0), prices);
    row.printRow(2);
    EXPECT_EQ(printed,
              "             LIST $12.25\r\n"
              "SALE $ 2.50  \r\n");
}

TEST_F(LabelRows, AShortRowAsEachProgramPrintsIt) {
    const frame::LabelSettings settings = Settings(3, {0, 1, 11, 21});
    const frame::LabelLineFlags flags{0, 1, 1, 0, 0, 0};
    // One label stands in a row of three. With blankSlotsToTab the lines are filled to column 20,
    // just before the last tab of 21: A1 takes 18 blanks, the 18-character description takes 2. A
    // descriptionWidth of 0 cuts nothing.
    struct Case {
        const char* name;
        bool blankSlotsToTab;
        size_t descriptionWidth;
        std::string expected;
    } cases[] = {
        {"as far as its last label", false, 0, "A1\r\nA LONG DESCRIPTION\r\n\r\n"},
        {"every slot to its tab", true, 0,
         "A1" + std::string(18, ' ') + "\r\nA LONG DESCRIPTION  \r\n\r\n"},
        {"descriptions cut", false, 6, "A1\r\nA LONG\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame::LabelStyle style = Style();
        style.blankSlotsToTab = c.blankSlotsToTab;
        style.descriptionWidth = c.descriptionWidth;
        frame::LabelRowPrinter row = Printer(settings, style);
        printed.clear();
        row.add(Item("A1", "A LONG DESCRIPTION", 0, 0), flags);
        row.printRow(3);
        EXPECT_EQ(printed, c.expected);
    }
}

TEST_F(LabelRows, AFullRowTakesNoMoreLabelsAndAnEmptyRowPrintsNothing) {
    const frame::LabelSettings settings = Settings(1, {0, 1, 0, 0});
    frame::LabelRowPrinter row = Printer(settings, Style());
    // An empty row does not even send the empty lines of its height.
    row.printRow(5);
    EXPECT_EQ(printed, "");
    const frame::LabelLineFlags number{0, 1, 0, 0, 0, 0};
    EXPECT_TRUE(row.add(Item("A1", "", 0, 0), number));
    // A full row answers true again but drops the label, so a caller must print the row before
    // adding the next one.
    EXPECT_TRUE(row.add(Item("B2", "", 0, 0), number));
    EXPECT_EQ(row.count(), 1);
    row.printRow(1);
    EXPECT_EQ(printed, "A1\r\n");
    EXPECT_EQ(frame::SelectedLabelLines(frame::kAllLabelLines), 5);
    EXPECT_EQ(frame::SelectedLabelLines(number), 1);
}

TEST_F(LabelRows, TheTestLabelBetweenTheCodes) {
    const frame::LabelSettings settings = Settings(2, {0, 1, 12, 0});
    for (bool emptyLine : {false, true}) {
        SCOPED_TRACE(emptyLine);
        frame::LabelStyle style = Style();
        style.emptyLineAfterTestLines = emptyLine;
        frame::LabelRowPrinter row = Printer(settings, style);
        printed.clear();
        row.printTestLabel(5);
        // The setup codes 027 and 015 are sent as the bytes 1B and 0F, the cancel code 018 as 12.
        // The optional empty line comes before the cancel byte and is not taken off the height of
        // 5: with it there are six line ends.
        EXPECT_EQ(printed, std::string("\x1b\x0f") +
                               "SAMPLE RUN SAMPLE RUN\r\n"
                               "CHECK ALIGNMENT CHECK ALIGNMENT\r\n"
                               "POSITION LABELS POSITION LABELS\r\n" +
                               (emptyLine ? "\r\n" : "") + "\x12\r\n\r\n");
    }
}

}  // namespace
