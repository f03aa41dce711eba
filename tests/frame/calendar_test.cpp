// The month calendar, the date-change screen and the date the programs see.
#include "frame/calendar.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/keys.h"
#include "tests/support/fake_console.h"

namespace {

namespace fs = std::filesystem;
using frame::testing::FakeConsole;
using frame::testing::RowText;

// Weekdays count from Monday, so Sunday is 7, while the calendar on the screen starts its weeks on
// Sunday. A first weekday of 4 therefore gives four lead-in cells and a 7 gives none.
struct MonthCase {
    int year, month, days, firstWeekday;  // 1..6 Monday..Saturday, 7 Sunday
};

// Runs one case per row, so a wrong month is reported by its own index and the others still run.
class GregorianMonths : public ::testing::TestWithParam<MonthCase> {};

TEST_P(GregorianMonths, LengthAndFirstWeekday) {
    const MonthCase c = GetParam();
    EXPECT_EQ(frame::DaysInMonth(c.year, c.month), c.days);
    EXPECT_EQ(frame::FirstWeekday(c.year, c.month), c.firstWeekday);
}

// The rows sit where the leap rule turns: 1900 and 2100 divide by 100 but not by 400, so February
// has 28 days, while 2000 has 29. The Gregorian rule is carried back without a break, which is why
// September 1752 has its full 30 days and year 1 starts on a Monday.
INSTANTIATE_TEST_SUITE_P(Calendar, GregorianMonths,
                         ::testing::Values(MonthCase{1996, 2, 29, 4}, MonthCase{1997, 2, 28, 6},
                                           MonthCase{2000, 2, 29, 2}, MonthCase{1900, 2, 28, 4},
                                           MonthCase{2100, 2, 28, 1}, MonthCase{1995, 12, 31, 5},
                                           MonthCase{1996, 9, 30, 7}, MonthCase{1899, 12, 31, 5},
                                           MonthCase{1752, 9, 30, 5}, MonthCase{1, 1, 31, 1},
                                           MonthCase{9999, 12, 31, 3}));

// The round trip shows that the two functions undo each other on both sides of day 0, whichever
// date that is. The two differences then pin the leap days: February 28 to March 1 is 1 day in
// 1900 and 2 days in 2000.
TEST(CalendarDays, DayNumbersRoundTripAcrossCenturies) {
    for (int64_t n : {int64_t{-719162}, int64_t{-25567}, int64_t{0}, int64_t{9555}, int64_t{11016},
                      int64_t{47540}, int64_t{2932896}}) {
        int y, m, d;
        frame::DateOfDayNumber(n, y, m, d);
        EXPECT_EQ(frame::DayNumber(y, m, d), n) << y << "-" << m << "-" << d;
    }
    EXPECT_EQ(frame::DayNumber(1900, 3, 1) - frame::DayNumber(1900, 2, 28), 1);
    EXPECT_EQ(frame::DayNumber(2000, 3, 1) - frame::DayNumber(2000, 2, 28), 2);
}

// The text is month first, the expected fields are year first. Rows for refused texts leave the
// date at its defaults, and the test does not look at it.
struct TypedCase {
    const char* text;
    bool accepted;
    int year = 0, month = 0, day = 0;
};

class TypedDates : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedDates, OnlyRealDatesOfTheRightShape) {
    const TypedCase c = GetParam();
    int y = -1, m = -1, d = -1;
    // A fatal check, so the date is compared only when the text was accepted or refused as
    // expected. What y, m and d hold after a refusal is left open.
    ASSERT_EQ(frame::ParseTypedDate(c.text, y, m, d), c.accepted) << c.text;
    if (c.accepted) {
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
    }
}

// Two-digit years split at 80: 79 gives 2079 and 80 gives 1980. The refused rows cover a wrong
// separator, days and months outside the calendar, a letter or blank in place of a digit, and
// texts shorter or longer than eight characters.
INSTANTIATE_TEST_SUITE_P(
    Calendar, TypedDates,
    ::testing::Values(
        TypedCase{"12/25/95", true, 1995, 12, 25}, TypedCase{"02/29/96", true, 1996, 2, 29},
        TypedCase{"01/01/00", true, 2000, 1, 1}, TypedCase{"02/29/00", true, 2000, 2, 29},
        TypedCase{"12/31/79", true, 2079, 12, 31}, TypedCase{"01/01/80", true, 1980, 1, 1},
        TypedCase{"12-25-95", false}, TypedCase{"02/30/96", false}, TypedCase{"02/29/97", false},
        TypedCase{"13/45/95", false}, TypedCase{"00/10/96", false}, TypedCase{"04/31/96", false},
        TypedCase{"04/00/96", false}, TypedCase{"1A/25/95", false}, TypedCase{"12/25/9X", false},
        TypedCase{" 1/ 2/96", false}, TypedCase{"12/25/1995", false}, TypedCase{"12/25/9", false},
        TypedCase{"", false}));

// A data directory of its own, the real clock fixed, a context on a scripted console.
class CalendarScreen : public ::testing::Test {
  protected:
    // The current directory and SHELVIO_NOW belong to the whole process, so both are set for each
    // test and put back in TearDown.
    void SetUp() override {
        oldDir_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("shelvio_calendar_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // Names of parameterised tests contain a slash before the index, so the path can be two
        // levels deep; creating a single level would fail for them.
        fs::create_directories(dir_);
        fs::current_path(dir_);
        setenv("SHELVIO_NOW", "1996-02-14", 1);
        ctx_ = std::make_unique<frame::Context>(con_);
        ctx_->ProgramDate = "02/14/96";
        // A screen of distinct cells, so that any restore that is off shows.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                con_.screen().at(r, c) = platform::Cell{static_cast<uint8_t>('A' + (r + c) % 26),
                                                        static_cast<uint8_t>((r * 3 + c) % 128)};
        // Outside the calendar's box (rows 6 to 17, columns 40 to 63), so a cursor that drawing
        // moves and does not put back is noticed.
        con_.screen().cursorRow = 7;
        con_.screen().cursorColumn = 9;
    }
    // Leaves the directory before deleting it; otherwise later tests in the process would start in
    // a current directory that no longer exists.
    void TearDown() override {
        ctx_.reset();
        fs::current_path(oldDir_);
        fs::remove_all(dir_);
        unsetenv("SHELVIO_NOW");
    }
    // Read in binary so that the closing CR LF can be compared exactly. A missing file gives the
    // same empty string as an empty one, so tests for its absence use clockFileExists.
    std::string clockFile() const {
        std::ifstream in(dir_ / "CLOCK.DAT", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary that closes at the end of the statement, so the content is in the
    // file before the next call reads it. Earlier content is replaced.
    void writeClockFile(const std::string& content) {
        std::ofstream(dir_ / "CLOCK.DAT", std::ios::binary) << content;
    }
    bool clockFileExists() const { return fs::exists(dir_ / "CLOCK.DAT"); }
    // The box has its corner at row 6, column 40, and colour 12 on background 0. Day cells then
    // have attribute 12; swapped they would be 0 + 16 * 12 = 0xC0, and 0x40 without the blink bit.
    // Passing 0 for show takes the calendar away.
    void show(int month, int day, int year, int show = 1) {
        frame::ShowCalendar(*ctx_, month, day, year, 6, 40, 0, 12, show);
    }
    static std::string Title(const platform::TextScreen& s) { return RowText(s, 7, 43, 20); }

    // Declared before ctx_, which is built on it, so it is destroyed after the context.
    FakeConsole con_{FakeConsole::PollEndsRun{}};
    std::unique_ptr<frame::Context> ctx_;
    fs::path dir_, oldDir_;
};

// A day's place follows from the lead-in: the 14th is cell 4 + 14 - 1 = 17, counted from 0, which
// is week 2, weekday 3. With weeks from row 11 and cells three wide from column 41, that is row
// 13, columns 50 to 52.
TEST_F(CalendarScreen, FebruaryNinetySixDrawsFrameTitleAndDays) {
    show(2, 14, 1996);
    const auto& s = con_.screen();
    EXPECT_EQ(con_.text(6, 40, 24), "\xC9" + std::string(22, '\xCD') + "\xBB");
    EXPECT_EQ(con_.text(7, 40, 24), "\xBA   February   1996    \xBA");
    EXPECT_EQ(con_.text(8, 40, 24), "\xCC" + std::string(22, '\xCD') + "\xB9");
    EXPECT_EQ(con_.text(9, 41, 21), " Su Mo Tu We Th Fr Sa");
    EXPECT_EQ(con_.text(17, 40, 24), "\xC8" + std::string(22, '\xCD') + "\xBC");
    // Thursday the first: four lead-in cells in colour 0.
    EXPECT_EQ(con_.text(11, 41, 21), "              1  2  3");
    for (int c = 41; c <= 52; ++c) EXPECT_EQ(s.at(11, c).attr, 0) << c;
    EXPECT_EQ(s.at(11, 55).attr, 12);
    EXPECT_EQ(con_.text(12, 41, 21), "  4  5  6  7  8  9 10");
    EXPECT_EQ(con_.text(13, 41, 21), " 11 12 13 14 15 16 17");
    EXPECT_EQ(con_.text(15, 41, 21), " 25 26 27 28 29      ");
    // February needs only five of the six week rows. The last must still be blanked, since the
    // screen beneath is full of letters.
    EXPECT_EQ(con_.text(16, 41, 21), std::string(21, ' '));
    // The fourteenth (Wednesday) in the colour swapped, blink bit cleared.
    for (int c = 50; c <= 52; ++c) EXPECT_EQ(s.at(13, c).attr, 0x40) << c;
    // The first column of the next day's cell: the highlight is exactly three columns wide.
    EXPECT_EQ(s.at(13, 53).attr, 12);
    EXPECT_FALSE(s.cursorVisible);
    EXPECT_EQ(s.cursorRow, 7);
    EXPECT_EQ(s.cursorColumn, 9);
}

// lastRowNumber is a screen row, 15 or 16 in these cases. December 1995 has five lead-in cells, so
// the 31st is cell 35, week 5, row 16.
struct DrawnMonth {
    int month, year;
    const char* title;
    const char* firstRow;
    const char* lastRow;
    int lastRowNumber;
};

// Takes only the parameter interface, because CalendarScreen already derives from Test and
// TestWithParam would bring in a second Test base.
class DrawnMonths : public CalendarScreen, public ::testing::WithParamInterface<DrawnMonth> {};

TEST_P(DrawnMonths, FirstAndLastRows) {
    const DrawnMonth m = GetParam();
    show(m.month, 0, m.year);
    EXPECT_EQ(Title(con_.screen()), m.title);
    EXPECT_EQ(con_.text(11, 41, 21), m.firstRow);
    EXPECT_EQ(con_.text(m.lastRowNumber, 41, 21), m.lastRow);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, DrawnMonths,
    ::testing::Values(DrawnMonth{2, 1997, " February   1997    ", "                    1",
                                 " 23 24 25 26 27 28   ", 15},
                      DrawnMonth{2, 1900, " February   1900    ", "              1  2  3",
                                 " 25 26 27 28         ", 15},
                      DrawnMonth{2, 2000, " February   2000    ", "        1  2  3  4  5",
                                 " 27 28 29            ", 15},
                      // Sunday the first: no lead-in.
                      DrawnMonth{9, 1996, " September  1996    ", "  1  2  3  4  5  6  7",
                                 " 29 30               ", 15},
                      DrawnMonth{12, 1995, " December   1995    ", "                 1  2",
                                 " 31                  ", 16},
                      DrawnMonth{1, 1, " January    1       ", "     1  2  3  4  5  6",
                                 " 28 29 30 31         ", 15}));

// Three calendars are drawn with no removal between them. If each drawing saved the screen anew,
// the removal would bring back March instead of the original cells.
TEST_F(CalendarScreen, RemovingGivesBackTheScreenFromBeforeTheFirstCalendar) {
    const platform::TextScreen before = con_.screen();
    show(2, 14, 1996);
    show(3, 14, 1996);
    show(4, 14, 1996);
    show(4, 14, 1996, 0);
    EXPECT_EQ(con_.screen().cells, before.cells);
    EXPECT_EQ(con_.screen().cursorRow, 7);
    EXPECT_EQ(con_.screen().cursorColumn, 9);
}

// The clock is moved but ProgramDate stays 02/14/96, so a popup that opens on December 1995 takes
// its start from the computer date.
TEST_F(CalendarScreen, PopupMovesOverYearEndsAndStaysToday) {
    setenv("SHELVIO_NOW", "1995-12-10", 1);
    const platform::TextScreen before = con_.screen();
    con_.press(platform::scan::Right);  // January 1996
    con_.press(platform::scan::Left);   // December 1995
    con_.press(platform::scan::Left);   // November 1995
    con_.press(platform::scan::Up);     // November 1994
    con_.press(platform::scan::Down);   // November 1995
    con_.press(platform::scan::Down);   // November 1996
    con_.type("x");                     // ignored
    con_.esc();
    frame::ShowCalendarPopup(*ctx_);
    // Each title is the month on the screen while that key is awaited, so a key's effect shows in
    // the next entry. The last two are equal because the x changed nothing.
    const char* titles[] = {" December   1995    ", " January    1996    ", " December   1995    ",
                            " November   1995    ", " November   1994    ", " November   1995    ",
                            " November   1996    ", " November   1996    "};
    ASSERT_EQ(con_.screensAtKeys.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Title(con_.screensAtKeys[i]), titles[i]) << i;
    // January 1996: the tenth is a Wednesday, drawn swapped.
    EXPECT_EQ(RowText(con_.screensAtKeys[1], 12, 41, 21), "  7  8  9 10 11 12 13");
    EXPECT_EQ(con_.screensAtKeys[1].at(12, 50).attr, 0x40);
    // The calendar is gone; only the field of row 23 stays.
    for (int r = 6; r <= 17; ++r)
        for (int c = 40; c <= 63; ++c)
            EXPECT_EQ(con_.screen().at(r, c), before.at(r, c)) << r << "," << c;
}

// The clock file's second date equals the fixed real date, so no days are added and the popup
// opens exactly on the first date.
TEST_F(CalendarScreen, PopupStaysWithinYearsOneTo9999) {
    writeClockFile("9999-12-05 1996-02-14\r\n");
    con_.press(platform::scan::Right);
    con_.press(platform::scan::Down);
    con_.esc();
    frame::ShowCalendarPopup(*ctx_);
    ASSERT_EQ(con_.screensAtKeys.size(), 3u);
    for (const auto& s : con_.screensAtKeys) EXPECT_EQ(Title(s), " December   9999    ");

    // The recorded screens pile up over calls, so they are cleared before the second count.
    con_.screensAtKeys.clear();
    writeClockFile("0001-01-05 1996-02-14\r\n");
    con_.press(platform::scan::Left);
    con_.press(platform::scan::Up);
    con_.press(platform::scan::Right);
    con_.esc();
    frame::ShowCalendarPopup(*ctx_);
    ASSERT_EQ(con_.screensAtKeys.size(), 4u);
    // Left and Up have both been refused by now; the Right that follows still moves on to
    // February.
    EXPECT_EQ(Title(con_.screensAtKeys[2]), " January    1       ");
    EXPECT_EQ(Title(con_.screensAtKeys[3]), " February   1       ");
}

// The file holds a program date and the real date it was set on, and the days passed since are
// added to the first. From February 14 to March 1, 1996 is 16 days, and December 25 plus 16 is
// January 10.
TEST_F(CalendarScreen, ComputerDateFollowsTheClockFileDayByDay) {
    EXPECT_EQ(frame::TodayProgramDate(*ctx_), "02/14/96");
    writeClockFile("1995-12-25 1996-02-14\r\n");
    EXPECT_EQ(frame::TodayProgramDate(*ctx_), "12/25/95");
    setenv("SHELVIO_NOW", "1996-03-01", 1);  // 16 real days later, over February 29
    const platform::DateTime t = frame::ComputerDate(*ctx_);
    EXPECT_EQ(t.year, 1996);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 10);
    // A file that does not hold two real dates is passed over.
    writeClockFile("1995-02-30 1996-02-14\r\n");
    EXPECT_EQ(frame::TodayProgramDate(*ctx_), "03/01/96");
    writeClockFile("garbage\r\n");
    EXPECT_EQ(frame::TodayProgramDate(*ctx_), "03/01/96");
}

TEST_F(CalendarScreen, ChangeDateScreenAndAcceptedDate) {
    con_.type("12/25/95");
    con_.enter();
    frame::ChangeDate(*ctx_);
    // The first recorded screen, before the typed characters change the entry field.
    const auto& s = con_.screensAtKeys.front();
    EXPECT_EQ(RowText(s, 13, 29, 23), " D A T E   C H A N G E ");
    EXPECT_EQ(RowText(s, 11, 20, 40), std::string(40, '\xB2'));
    EXPECT_EQ(s.at(11, 20).attr, 14);
    EXPECT_EQ(RowText(s, 18, 30, 20), "The date is 02/14/96");
    EXPECT_EQ(s.at(18, 30).attr, 0x70);
    EXPECT_EQ(RowText(s, 20, 7, 67),
              "Enter date <MM/DD/YY>, <ESC> to exit, or <F9> for calendar  .......");
    EXPECT_EQ(ctx_->ProgramDate, "12/25/95");
    // The typed date comes first, then the real date of the change, so a day later on the real
    // clock the program date is 12/26/95.
    EXPECT_EQ(clockFile(), "1995-12-25 1996-02-14\r\n");
    setenv("SHELVIO_NOW", "1996-02-15", 1);
    EXPECT_EQ(frame::TodayProgramDate(*ctx_), "12/26/95");
}

TEST_F(CalendarScreen, ChangeDateAsksAgainForWhatIsNotARealDate) {
    for (const char* wrong : {"12-25-95", "02/30/96", "13/45/95", "AB/CD/EF", "1/2/96"}) {
        con_.type(wrong);
        con_.enter();
    }
    con_.press(platform::scan::F1 + 1);  // another function key: asked again too
    con_.esc();
    frame::ChangeDate(*ctx_);
    // Had one of the wrong entries been accepted, the screen would have closed early and left
    // later keys unread.
    EXPECT_TRUE(con_.events.empty());  // every entry asked again, Esc ended it
    EXPECT_EQ(ctx_->ProgramDate, "02/14/96");
    EXPECT_FALSE(clockFileExists());
}

// Four real days after February 10 the old file gives December 29. Typing the real date leaves no
// difference to keep, so the file goes and the plain clock counts again.
TEST_F(CalendarScreen, SettingTodaysRealDateRemovesTheClockFile) {
    writeClockFile("1995-12-25 1996-02-10\r\n");
    ctx_->ProgramDate = frame::TodayProgramDate(*ctx_);
    EXPECT_EQ(ctx_->ProgramDate, "12/29/95");
    con_.type("02/14/96");
    con_.enter();
    frame::ChangeDate(*ctx_);
    EXPECT_FALSE(clockFileExists());
    EXPECT_EQ(ctx_->ProgramDate, "02/14/96");
    EXPECT_EQ(frame::TodayProgramDate(*ctx_), "02/14/96");
}

TEST_F(CalendarScreen, F9ShowsTheCalendarAndGivesTheScreenBack) {
    con_.press(platform::scan::F1 + 8);  // F9
    con_.esc();                          // leaves the calendar
    con_.esc();                          // leaves the date change
    frame::ChangeDate(*ctx_);
    // One screen for each key: the date change awaiting F9, the calendar awaiting Esc, and the
    // date change again, which must match the first in every cell.
    ASSERT_EQ(con_.screensAtKeys.size(), 3u);
    EXPECT_EQ(Title(con_.screensAtKeys[1]), " February   1996    ");
    EXPECT_EQ(con_.screensAtKeys[2].cells, con_.screensAtKeys[0].cells);
    EXPECT_EQ(ctx_->ProgramDate, "02/14/96");
}

}  // namespace
