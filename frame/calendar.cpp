/*
 * Keeps a store date that may differ from the computer's own, and shows the month calendar. The
 * date set is stored beside the real date of that moment, and ComputerDate adds the real days
 * passed since, so the store date moves on by itself. Conversion between dates and day numbers
 * carries that sum, the weekdays and the month grid. ShowCalendar saves the screen under it in the
 * context at its first showing and needs a closing call with show 0 to put it back. ChangeDate
 * ties these together at the prompt.
 */
#include "frame/calendar.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "frame/store/synced_file.h"
#include "frame/text/number_text.h"
#include "frame/ui/console_routines.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace frame {
namespace {

constexpr const char* kClockFile = "CLOCK.DAT";

const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};

// Dates are stored with four-digit years and read back at a fixed length of ten characters, so a
// year past 9999 could not be read again.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

std::string Pad(std::string_view text, size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

// Writes at row, column through the cursor, as the calendar draws.
void PutAt(platform::Console& con, int row, int column, std::string_view text, int colour) {
    con.screen().cursorRow = row;
    con.screen().cursorColumn = column;
    PrintAtCursor(con, text, colour);
}

// Takes YYYY-MM-DD and nothing else, with no blanks around it. The three results are already
// overwritten when a well-formed but impossible date such as 2023-02-30 is refused, so they count
// only when it returns true.
bool ReadDateText(std::string_view t, int& year, int& month, int& day) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < '0' || t[i] > '9') return false;
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (t[i] - '0');
        return v;
    };
    year = num(0, 4);
    month = num(5, 2);
    day = num(8, 2);
    return year >= kFirstYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

std::string DateText(int year, int month, int day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

// CLOCK.DAT: the date set and the real date on which it was set. False when the file
// is missing or does not hold two real dates.
bool ReadClockFile(const Context& ctx, int64_t& setDay, int64_t& realDayThen) {
    // Never read through a link: a link there is refused (75).
    const std::string path = ctx.files.path(kClockFile);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A link makes the open fail with ELOOP, which is raised as an error. Other failures to
        // open count as no date set.
        if (errno == ELOOP)
            throw platform::RunTimeError(platform::RunTimeErrorFromErrno(errno), path);
        return false;
    }
    char text[64];
    const ssize_t got = ::read(fd, text, sizeof text);
    ::close(fd);
    if (got <= 0) return false;
    std::string line(text, static_cast<size_t>(got));
    // Only the first line counts. The loop after it takes off the carriage return that
    // SetComputerDate writes, and trailing blanks.
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // Two dates of ten characters with one blank between them make exactly 21.
    if (line.size() != 21 || line[10] != ' ') return false;
    int y1, m1, d1, y2, m2, d2;
    if (!ReadDateText(std::string_view(line).substr(0, 10), y1, m1, d1) ||
        !ReadDateText(std::string_view(line).substr(11, 10), y2, m2, d2))
        return false;
    setDay = DayNumber(y1, m1, d1);
    realDayThen = DayNumber(y2, m2, d2);
    return true;
}

// Prints the month view's cells from row T + 5 (steps of the day grid).
void DrawDays(platform::Console& con, int month, int day, int year, int top, int left,
              int leadInColour, int calendarColour) {
    const int weekday = FirstWeekday(year, month);
    const int days = DaysInMonth(year, month);
    // The day shown is marked by exchanging text and background colour. The mask clears the top
    // bit of the result: colour 12 (0x0C) turns into 0xC0 and then 0x40.
    const int swapped = (((calendarColour & 0x0F) << 4) | ((calendarColour >> 4) & 0x0F)) & 0x7F;
    int row = top + 5;
    int column = left + 1;
    // FirstWeekday gives 7 for Sunday, which becomes 0 here because the grid starts with Sunday. A
    // month starting on Wednesday gets three empty cells, nine blanks. At most 6 empty cells and
    // 31 days make 37, so six rows are enough.
    int count = weekday % 7;
    if (count > 0) {
        PutAt(con, row, column, std::string(3 * count, ' '), leadInColour);
        column += 3 * count;
    }
    for (int d = 1; d <= days; ++d) {
        char cell[16];
        std::snprintf(cell, sizeof cell, " %2d", d);
        PutAt(con, row, column, cell, d == day ? swapped : calendarColour);
        column += 3;
        ++count;
        if (count % 7 == 0) {
            ++row;
            column = left + 1;
        }
    }
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Returns 0 for a month outside 1 to 12, so a check of a day against it fails for every day from 1
// up.
int DaysInMonth(int year, int month) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

// Days since 1970-01-01, which is day 0; earlier dates are negative. For that date y is 1969, era
// 4, yoe 369 and doy 306, so doe is 135080, and 584388 + 135080 - 719468 gives 0.
int64_t DayNumber(int year, int month, int day) {
    // Proleptic Gregorian day count, years counted from March so February ends a year.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Division drops the fraction towards zero, so negative years are shifted first to round down.
    // Year -1 falls in era -1 with yoe 399, and yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March becomes 0 and February 11. The next line turns that into the days before the month: 31
    // for April (mp 1) and 61 for May (mp 2).
    const int64_t mp = (month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DayNumber. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, which is
// January 1, and the year goes up from 1969 to 1970 because January belongs to the March year
// before.
void DateOfDayNumber(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, the
    // sum is 145999 and the year 399; without the corrections it would come to 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Month lengths and weekdays come from the Gregorian day count. The old count of
// 365.25 days a year agrees with it only from March 1900 to February 2100: it gives
// February 1900 and 2100 29 days and shifts the weekdays before 1900, and its
// remainder goes negative for early years.
int FirstWeekday(int year, int month) {
    // 1970-01-01 was a Thursday (4).
    int64_t w = (DayNumber(year, month, 1) + 4) % 7;
    // The remainder is negative for months before 1970, so it is brought back into 0 to 6. Sunday
    // then becomes 7, so that the result runs from Monday 1 to Sunday 7.
    if (w < 0) w += 7;
    return w == 0 ? 7 : static_cast<int>(w);
}

// Leaves the three results untouched unless the text is a real date.
bool ParseTypedDate(std::string_view text, int& year, int& month, int& day) {
    if (text.size() != 8 || text[2] != '/' || text[5] != '/') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (text[i] < '0' || text[i] > '9') return false;
    const int m = (text[0] - '0') * 10 + (text[1] - '0');
    const int d = (text[3] - '0') * 10 + (text[4] - '0');
    const int yy = (text[6] - '0') * 10 + (text[7] - '0');
    // Two-digit years cover 1980 to 2079: 80 is read as 1980 and 79 as 2079.
    const int y = yy >= 80 ? 1900 + yy : 2000 + yy;
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    year = y;
    month = m;
    day = d;
    return true;
}

platform::DateTime ComputerDate(const Context& ctx) {
    platform::DateTime now = platform::Now();
    int64_t setDay = 0, realDayThen = 0;
    if (!ReadClockFile(ctx, setDay, realDayThen)) return now;
    // If 2024-01-10 was set on the real day 2024-03-01, then on the real 2024-03-04 three days
    // have passed and the store date is 2024-01-13. The time of day stays that of the real clock.
    const int64_t today = setDay + (DayNumber(now.year, now.month, now.day) - realDayThen);
    int y, m, d;
    DateOfDayNumber(today, y, m, d);
    // A date carried outside the years the calendar covers is ignored, and the real date is used.
    if (y < kFirstYear || y > kLastYear) return now;
    now.year = y;
    now.month = m;
    now.day = d;
    return now;
}

std::string TodayProgramDate(const Context& ctx) {
    const platform::DateTime t = ComputerDate(ctx);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", t.month % 100, t.day % 100, t.year % 100);
    return buf;
}

void SetComputerDate(Context& ctx, int year, int month, int day) {
    const platform::DateTime real = platform::Now();
    const std::string path = ctx.files.path(kClockFile);
    std::error_code ec;
    // Setting the real date drops the file, so the store follows the real clock again. Removing a
    // file that is not there raises no error.
    if (year == real.year && month == real.month && day == real.day) {
        std::filesystem::remove(path, ec);
        if (ec) throw platform::RunTimeError(platform::RunTimeErrorFromErrno(ec.value()), path);
        return;
    }
    // Written whole to a fresh temporary file and renamed over the old one.
    ReplaceSyncedFile(
        path, path + ".TMP",
        DateText(year, month, day) + ' ' + DateText(real.year, real.month, real.day) + "\r\n",
        0644);
}

void ShowCalendar(Context& ctx, int& month, int& day, int& year, int topRow, int leftColumn,
                  int leadInColour, int calendarColour, int show) {
    platform::Console& con = ctx.con;
    platform::TextScreen& screen = con.screen();
    const int top = topRow;
    const int left = leftColumn;
    CalendarArea& area = ctx.calendar;

    // Closing puts back the saved screen and cursor and empties the area, so a second closing call
    // does nothing. The place comes from the area, not from the arguments.
    if (show == 0) {
        if (!area.shown) return;
        RestoreScreenArea(con, area.topRow, area.leftColumn, area.topRow + 11, area.leftColumn + 23,
                          area.CalendarBuffer);
        screen.cursorRow = area.cursorRow;
        screen.cursorColumn = area.cursorColumn;
        area = CalendarArea{};
        return;
    }

    // Shown elsewhere before: give that place back first.
    if (area.shown && (area.topRow != top || area.leftColumn != left)) {
        int m = month, d = day, y = year;
        ShowCalendar(ctx, m, d, y, area.topRow, area.leftColumn, leadInColour, calendarColour, 0);
    }
    // The screen is saved at the first showing only. A redraw for another month would otherwise
    // save the calendar itself, and closing would put that back instead of the screen beneath.
    if (!area.shown) {
        area.shown = true;
        area.topRow = top;
        area.leftColumn = left;
        area.cursorRow = screen.cursorRow;
        area.cursorColumn = screen.cursorColumn;
        SaveScreenArea(con, top, left, top + 11, left + 23, area.CalendarBuffer);
    }
    screen.cursorVisible = false;

    // Month and year are held within range for drawing, while the caller's values stay as they
    // are. The day is not adjusted: day 31 in a month of 30 days simply leaves no day marked.
    const int drawnYear = year < kFirstYear ? kFirstYear : year > kLastYear ? kLastYear : year;
    const int drawnMonth = month < 1 ? 1 : month > 12 ? 12 : month;

    const std::string rule(22, '\xCD');
    const std::string side = "\xBA" + std::string(22, ' ') + "\xBA";
    const std::string divider = "\xCC" + rule + "\xB9";
    PutAt(con, top, left, "\xC9" + rule + "\xBB", calendarColour);
    PutAt(con, top + 1, left, side, calendarColour);
    PutAt(con, top + 2, left, divider, calendarColour);
    PutAt(con, top + 3, left, side, calendarColour);
    PutAt(con, top + 4, left, divider, calendarColour);
    for (int r = top + 5; r <= top + 10; ++r) PutAt(con, r, left, side, calendarColour);
    PutAt(con, top + 11, left, "\xC8" + rule + "\xBC", calendarColour);

    PutAt(con, top + 1, left + 3,
          " " + Pad(kMonthNames[drawnMonth - 1], 10) + NumberText(int32_t{drawnYear}) + "    ",
          calendarColour);
    PutAt(con, top + 3, left + 1, " Su Mo Tu We Th Fr Sa", calendarColour);
    DrawDays(con, drawnMonth, day, drawnYear, top, left, leadInColour, calendarColour);

    // Drawing moves the cursor, so it goes back to where it stood before the calendar first
    // appeared.
    screen.cursorRow = area.cursorRow;
    screen.cursorColumn = area.cursorColumn;
}

// For looking only: no date is set and nothing is returned. Left and Right move by a month, Up and
// Down by a year, and the marked day number stays the same throughout.
void ShowCalendarPopup(Context& ctx) {
    const platform::DateTime today = ComputerDate(ctx);
    int month = today.month;
    int day = today.day;
    int year = today.year;
    ShowCalendar(ctx, month, day, year, 6, 40, 0, 12, 1);
    for (;;) {
        Locate(ctx, 23, 1);
        ctx.field.FieldMaxLength = 2;
        InputField(ctx);
        if (ctx.field.EscapeFlag == 1) {
            ShowCalendar(ctx, month, day, year, 6, 40, 0, 12, 0);
            return;
        }
        const char key = ExtendedKeyOf(ctx.field);
        if (key == '\0') continue;
        // The move is tried on copies, so one that is refused leaves the month shown as it is.
        // Left from January of year 1 gives December of year 0 and is dropped.
        int newMonth = month;
        int newYear = year;
        switch (key) {
            case keys::Left:
                if (--newMonth < 1) {
                    newMonth = 12;
                    --newYear;
                }
                break;
            case keys::Right:
                if (++newMonth > 12) {
                    newMonth = 1;
                    ++newYear;
                }
                break;
            case keys::Up:
                --newYear;
                break;
            case keys::Down:
                ++newYear;
                break;
            default:
                continue;
        }
        // The calendar covers the years 1 to 9999; a move past them is not made.
        if (newYear < kFirstYear || newYear > kLastYear) continue;
        month = newMonth;
        year = newYear;
        ShowCalendar(ctx, month, day, year, 6, 40, 0, 12, 1);
    }
}

void ChangeDate(Context& ctx) {
    static const char* const credits[3] = {
        "          SHELVIO STORE SYSTEM           ",
        " THE DATE SET HERE IS EVERY PROGRAM'S DAY",
        "   THE COMPUTER'S OWN CLOCK IS NOT SET   ",
    };
    SetColour(ctx, 14, ctx.colours.NormalBackground);
    for (int i = 0; i < 3; ++i) PrintAt(ctx, 22 + i, 18, credits[i]);
    const std::string shade(40, '\xB2');
    for (int r = 11; r <= 15; ++r) PrintAt(ctx, r, 20, shade);
    PrintAt(ctx, 13, 29, " D A T E   C H A N G E ");

    SwappedColours(ctx);
    PrintAt(ctx, 18, 30, "The date is " + ctx.ProgramDate);
    NormalColours(ctx);

    for (;;) {
        PrintAt(ctx, 20, 7, "Enter date <MM/DD/YY>, <ESC> to exit, or <F9> for calendar ");
        ctx.field.FieldMaxLength = 8;
        InputField(ctx);
        if (ctx.field.EscapeFlag == 1) return;
        if (ctx.field.ExtendedKeyFlag == 1) {
            // The prompt comes back after F9 with the screen restored; a date seen in the calendar
            // still has to be typed. Other extended keys are passed over.
            if (EndedByKey(ctx.field, keys::F9)) {
                SaveWholeScreen(ctx);
                ShowCalendarPopup(ctx);
                RestoreWholeScreen(ctx);
            }
            continue;
        }
        int year, month, day;
        // Only a real date is taken; anything else is asked again.
        if (!ParseTypedDate(ctx.field.FieldText, year, month, day)) continue;
        // Stored first, so an error in writing the file leaves ProgramDate at the old date. The
        // typed text can be kept as it stands, since it has the same MM/DD/YY form that
        // TodayProgramDate produces.
        SetComputerDate(ctx, year, month, day);
        ctx.ProgramDate = ctx.field.FieldText;
        return;
    }
}

}  // namespace frame
