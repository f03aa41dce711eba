// CHANGE DATE and CALENDAR of the STATUS menu through real programs: the date set is
// every program's day from then on and moves on with the real clock; the month view
// is drawn, moved and taken away again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/default_setup.h"
#include "platform/cp437.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace {

using scenario::ScreenDump;

// STATUS items from the first menu of a freshly started program.
const std::string kChangeDate = "<Right><Right><Down><Enter>";
const std::string kCalendar = "<Right><Right><Down><Down><Enter>";

void MakeStore(scenario::DataDir& dir) { testshop::MakeEmptyShop(dir); }

std::string DateLine(const ScreenDump& d) { return d.text(18, 30, 20); }

class DateChange : public ::testing::Test {
  protected:
    void SetUp() override { MakeStore(dir); }
    scenario::DataDir dir;
};

// The date-change screen over the title screen, with today's date.
TEST_F(DateChange, ScreenShowsTodaysDate) {
    auto r = scenario::Run(dir, "buybook", kChangeDate + "<Snap><Esc><Esc>");
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    const ScreenDump& d = r.screens[0];
    EXPECT_EQ(d.text(13, 29, 23), " D A T E   C H A N G E ");
    EXPECT_EQ(d.text(11, 20, 40), platform::Cp437ToUtf8(std::string(40, '\xB2')));
    EXPECT_EQ(d.text(15, 20, 40), platform::Cp437ToUtf8(std::string(40, '\xB2')));
    EXPECT_EQ(DateLine(d), "The date is 03/15/24");
    EXPECT_EQ(d.attr(18, 30), 0x71);  // the normal colours swapped: 1 on 15, a background of 7
    EXPECT_EQ(d.text(20, 7, 59), "Enter date <MM/DD/YY>, <ESC> to exit, or <F9> for calendar ");
    EXPECT_EQ(d.attr(22, 18), 0x1E);  // credit lines in 14 on the normal background
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(dir.exists("CLOCK.DAT"));
}

// A date set shows at once in this program, and a program started afterwards through
// OTHER FUNCTIONS forms the same date at its start.
TEST_F(DateChange, NewDateShowsAtOnceAndInTheNextProgram) {
    const std::string keys = kChangeDate + "12/25/95<Enter>" +  // set the date
                             "<Enter><Snap><Esc>" +             // the menu reopens on CHANGE DATE
                             "<Down><Enter><Snap><Esc>" +       // CALENDAR: December 1995
                             "<Left><Down><Enter>" +            // OTHER FUNCTIONS 2: MARGSTAT
                             kChangeDate + "<Snap><Esc><Esc>";
    auto r = scenario::Run(dir, "buybook", keys);
    ASSERT_EQ(r.screens.size(), 4u) << r.err;
    EXPECT_EQ(DateLine(r.screens[0]), "The date is 12/25/95");
    EXPECT_EQ(r.screens[1].text(7, 40, 24),
              platform::Cp437ToUtf8("\xBA   December   1995    \xBA"));
    EXPECT_EQ(r.screens[2].text(21, 20, 41), "       COST OF GOODS SOLD REPORTS        ");
    EXPECT_EQ(DateLine(r.screens[2]), "The date is 12/25/95");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.read("CLOCK.DAT"), "1995-12-25 2024-03-15\r\n");
}

// The date set moves on with the real clock: one real day later it is one day later,
// across the end of a month and of a year.
TEST_F(DateChange, DateSetMovesOnDayByDay) {
    ASSERT_EQ(scenario::Run(dir, "buybook", kChangeDate + "12/31/95<Enter><Esc>").status, 0);
    struct Case {
        const char* now;
        const char* shown;
    } cases[] = {
        {"2024-03-15T18:00:00", "The date is 12/31/95"},
        {"2024-03-16T08:00:00", "The date is 01/01/96"},
        {"2024-04-15T08:00:00", "The date is 01/31/96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        auto r = scenario::Run(dir, "margstat", kChangeDate + "<Snap><Esc><Esc>",
                               {std::string("SHELVIO_NOW=") + c.now});
        ASSERT_GE(r.screens.size(), 1u) << r.err;
        EXPECT_EQ(DateLine(r.screens[0]), c.shown);
        EXPECT_EQ(r.status, 0);
    }
    // Nothing is written back by reading the date.
    EXPECT_EQ(dir.read("CLOCK.DAT"), "1995-12-31 2024-03-15\r\n");
}

// Setting today's real date gives the real clock back: CLOCK.DAT is removed.
TEST_F(DateChange, TodaysRealDateRemovesTheClockFile) {
    dir.write("CLOCK.DAT", "1995-12-25 2024-03-01\r\n");
    auto r =
        scenario::Run(dir, "dayshut", kChangeDate + "<Snap>03/15/24<Enter><Enter><Snap><Esc><Esc>");
    ASSERT_GE(r.screens.size(), 2u) << r.err;
    EXPECT_EQ(DateLine(r.screens[0]), "The date is 01/08/96");
    EXPECT_EQ(DateLine(r.screens[1]), "The date is 03/15/24");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(dir.exists("CLOCK.DAT"));
}

// Entries of the wrong shape, and dates no calendar has, are asked again without
// ending the program or touching the date; a real date then is taken.
TEST_F(DateChange, InvalidDatesAreAskedAgain) {
    const std::vector<std::string> refused = {"12-25-95", "13/01/96", "00/10/96", "02/30/96",
                                              "02/29/97", "04/31/96", "AB/CD/EF", "1/2/96",
                                              "12/25/9",  "12/00/96", " 2/ 3/96"};
    std::string keys = kChangeDate;
    for (const auto& entry : refused) keys += entry + "<Enter><Snap>";
    keys += "02/29/96<Enter><Enter><Snap><Esc><Esc>";
    auto r = scenario::Run(dir, "buybook", keys);
    ASSERT_EQ(r.screens.size(), refused.size() + 2) << r.err;
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(refused[i]);
        EXPECT_EQ(DateLine(r.screens[i]), "The date is 03/15/24");
        EXPECT_EQ(r.screens[i].text(20, 7, 59),
                  "Enter date <MM/DD/YY>, <ESC> to exit, or <F9> for calendar ");
    }
    EXPECT_EQ(DateLine(r.screens[refused.size()]), "The date is 02/29/96");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.read("CLOCK.DAT"), "1996-02-29 2024-03-15\r\n");
}

// Esc leaves the date as it was.
TEST_F(DateChange, EscChangesNothing) {
    auto r = scenario::Run(dir, "buybook", kChangeDate + "12/2<Esc><Enter><Snap><Esc><Esc>");
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    EXPECT_EQ(DateLine(r.screens[0]), "The date is 03/15/24");
    EXPECT_FALSE(dir.exists("CLOCK.DAT"));
    EXPECT_EQ(r.status, 0);
}

std::string U(const std::string& cp437) { return platform::Cp437ToUtf8(cp437); }
const std::string kTop = U("\xC9" + std::string(22, '\xCD') + "\xBB");
const std::string kDivider = U("\xCC" + std::string(22, '\xCD') + "\xB9");
const std::string kBottom = U("\xC8" + std::string(22, '\xCD') + "\xBC");
std::string Side(const std::string& inside) { return U("\xBA") + inside + U("\xBA"); }

// A month view at rows 6 to 17, columns 40 to 63: the title and the day rows 11 to 16.
struct Month {
    const char* title;              // 22 characters inside the frame
    std::vector<std::string> days;  // rows 11..16, 22 characters each
};

void ExpectMonth(const ScreenDump& d, const Month& m) {
    SCOPED_TRACE(m.title);
    ASSERT_EQ(std::string(m.title).size(), 22u);
    for (const auto& row : m.days) ASSERT_EQ(row.size(), 22u);
    EXPECT_EQ(d.text(6, 40, 24), kTop);
    EXPECT_EQ(d.text(7, 40, 24), Side(m.title));
    EXPECT_EQ(d.text(8, 40, 24), kDivider);
    EXPECT_EQ(d.text(9, 40, 24), Side(" Su Mo Tu We Th Fr Sa "));
    EXPECT_EQ(d.text(10, 40, 24), kDivider);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.text(11 + i, 40, 24), Side(m.days[i])) << "row " << 11 + i;
    EXPECT_EQ(d.text(17, 40, 24), kBottom);
}

// Day rows by hand: lead-in blanks (three per weekday before the first), then a blank
// and two digits per day, the rest of the row blank.
std::string Lead(int weekdays, const std::string& days) {
    std::string row = std::string(3 * weekdays, ' ') + days;
    row.resize(22, ' ');
    return row;
}
const std::string kBlankDays(22, ' ');
const Month kFebruary96 = {
    "   February   1996    ",
    {Lead(4, "  1  2  3"), Lead(0, "  4  5  6  7  8  9 10"), Lead(0, " 11 12 13 14 15 16 17"),
     Lead(0, " 18 19 20 21 22 23 24"), Lead(0, " 25 26 27 28 29"), kBlankDays}};
const Month kJanuary96 = {"   January    1996    ",
                          {Lead(1, "  1  2  3  4  5  6"), Lead(0, "  7  8  9 10 11 12 13"),
                           Lead(0, " 14 15 16 17 18 19 20"), Lead(0, " 21 22 23 24 25 26 27"),
                           Lead(0, " 28 29 30 31"), kBlankDays}};
const Month kMarch96 = {
    "   March      1996    ",
    {Lead(5, "  1  2"), Lead(0, "  3  4  5  6  7  8  9"), Lead(0, " 10 11 12 13 14 15 16"),
     Lead(0, " 17 18 19 20 21 22 23"), Lead(0, " 24 25 26 27 28 29 30"), Lead(0, " 31")}};
const Month kMarch95 = {
    "   March      1995    ",
    {Lead(3, "  1  2  3  4"), Lead(0, "  5  6  7  8  9 10 11"), Lead(0, " 12 13 14 15 16 17 18"),
     Lead(0, " 19 20 21 22 23 24 25"), Lead(0, " 26 27 28 29 30 31"), kBlankDays}};
const Month kMarch97 = {
    "   March      1997    ",
    {Lead(6, "  1"), Lead(0, "  2  3  4  5  6  7  8"), Lead(0, "  9 10 11 12 13 14 15"),
     Lead(0, " 16 17 18 19 20 21 22"), Lead(0, " 23 24 25 26 27 28 29"), Lead(0, " 30 31")}};
const Month kSeptember96 = {"   September  1996    ",
                            {Lead(0, "  1  2  3  4  5  6  7"), Lead(0, "  8  9 10 11 12 13 14"),
                             Lead(0, " 15 16 17 18 19 20 21"), Lead(0, " 22 23 24 25 26 27 28"),
                             Lead(0, " 29 30"), kBlankDays}};

// The calendar of STATUS: today's month, light red on black, today's day number
// highlighted in every month; the arrows move by month and year; Esc takes it away.
TEST_F(DateChange, CalendarDrawsAndMoves) {
    auto r = scenario::Run(
        dir, "buybook",
        kCalendar +
            "<Snap><Left><Snap><Right><Right><Snap><Up><Snap><Down><Down><Snap>"
            "<Left><Left><Left><Left><Left><Left><Snap>X<Enter><Snap><Esc><Snap><Esc>",
        {"SHELVIO_NOW=1996-02-14T10:00:00"});
    ASSERT_EQ(r.screens.size(), 9u) << r.err;
    const ScreenDump& feb = r.screens[0];
    ExpectMonth(feb, kFebruary96);
    // Thursday the first: four lead-in cells in black on black, then the days in 12 on 0.
    for (int c = 41; c <= 52; ++c) EXPECT_EQ(feb.attr(11, c), 0x00) << c;
    EXPECT_EQ(feb.attr(11, 53), 0x0C);
    EXPECT_EQ(feb.attr(6, 40), 0x0C);
    // Wednesday the 14th swapped.
    for (int c = 50; c <= 52; ++c) EXPECT_EQ(feb.attr(13, c), 0x40) << c;
    EXPECT_EQ(feb.attr(13, 49), 0x0C);
    EXPECT_EQ(feb.attr(13, 53), 0x0C);
    // The title screen stays around the calendar.
    EXPECT_EQ(feb.byte(17, 27), 177);
    EXPECT_EQ(feb.byte(12, 39), 177);
    EXPECT_EQ(feb.byte(12, 64), ' ');

    ExpectMonth(r.screens[1], kJanuary96);
    for (int c = 41; c <= 43; ++c) EXPECT_EQ(r.screens[1].attr(13, c), 0x40) << c;
    ExpectMonth(r.screens[2], kMarch96);
    ExpectMonth(r.screens[3], kMarch95);
    ExpectMonth(r.screens[4], kMarch97);
    // A month starting on Sunday has no lead-in cells.
    ExpectMonth(r.screens[5], kSeptember96);
    EXPECT_EQ(r.screens[5].attr(11, 41), 0x0C);
    // Other keys are ignored.
    ExpectMonth(r.screens[6], kSeptember96);
    // Esc: the menu again, without the calendar.
    EXPECT_EQ(r.screens[7].text(21, 20, 41), "         PURCHASE ORDER PROGRAM          ");
    EXPECT_NE(r.screens[7].text(6, 40, 24), kTop);
    EXPECT_EQ(r.status, 0);
}

// Right from December goes to January of the next year, Left back again.
TEST_F(DateChange, CalendarCrossesTheYearEnd) {
    auto r = scenario::Run(
        dir, "listbank", kCalendar + "<Snap><Right><Snap><Left><Snap><Esc><Left><Left><End><Enter>",
        {"SHELVIO_NOW=1995-12-14T10:00:00"});
    ASSERT_GE(r.screens.size(), 3u) << r.err;
    EXPECT_EQ(r.screens[0].text(7, 40, 24), Side("   December   1995    "));
    EXPECT_EQ(r.screens[0].text(11, 40, 24), Side(Lead(5, "  1  2")));
    EXPECT_EQ(r.screens[0].text(16, 40, 24), Side(" 31                   "));
    ExpectMonth(r.screens[1], kJanuary96);
    EXPECT_EQ(r.screens[2].lines, r.screens[0].lines);
    EXPECT_EQ(r.status, 0);
}

// F9 in CHANGE DATE shows the calendar of the date in force over the screen and gives
// the screen back whole at Esc; the date is then still asked for.
TEST_F(DateChange, F9CalendarGivesTheScreenBack) {
    auto r = scenario::Run(dir, "buybook",
                           kChangeDate + "<Snap><F9><Snap><Esc><Snap>04/01/24<Enter><Esc>");
    ASSERT_GE(r.screens.size(), 3u) << r.err;
    EXPECT_EQ(DateLine(r.screens[0]), "The date is 03/15/24");
    EXPECT_EQ(r.screens[1].text(7, 40, 24), Side("   March      2024    "));
    // Friday the 15th highlighted: row 13, the sixth cell.
    EXPECT_EQ(r.screens[1].text(13, 56, 3), " 15");
    EXPECT_EQ(r.screens[1].attr(13, 57), 0x40);
    EXPECT_EQ(r.screens[2].lines, r.screens[0].lines);
    EXPECT_EQ(r.screens[2].attrs, r.screens[0].attrs);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.read("CLOCK.DAT"), "2024-04-01 2024-03-15\r\n");
}

}  // namespace
