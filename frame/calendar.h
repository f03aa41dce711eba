#pragma once
// The pop-up month calendar, the date-change screen and the computer's date as the
// programs see it (the date set through CLOCK.DAT, moved on day by day).
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/context.h"
#include "platform/clock.h"

namespace frame {

// Today: the real clock, or the date CLOCK.DAT set plus the days passed since.
platform::DateTime ComputerDate(const Context& ctx);
// Today as MM/DD/YY.
std::string TodayProgramDate(const Context& ctx);

void ShowCalendar(Context& ctx, int& month, int& day, int& year, int topRow, int leftColumn,
                  int leadInColour, int calendarColour, int show);
void ShowCalendarPopup(Context& ctx);
void ChangeDate(Context& ctx);

// Gregorian calendar rules used by the calendar and the date change.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
// Weekday of the first of the month: 1 to 6 Monday to Saturday, 7 Sunday.
int FirstWeekday(int year, int month);
// Days since 1970-01-01 (negative before).
int64_t DayNumber(int year, int month, int day);
void DateOfDayNumber(int64_t days, int& year, int& month, int& day);

// A typed MM/DD/YY entry: 8 characters, "/" at 3 and 6, digits elsewhere, a real
// date; years 80-99 are 19xx, 00-79 are 20xx. False when it is not such a date.
bool ParseTypedDate(std::string_view text, int& year, int& month, int& day);

// Sets the date the programs see: writes CLOCK.DAT in the data directory with the
// date and today's real date, or removes it when the date is today's real date.
void SetComputerDate(Context& ctx, int year, int month, int day);

}  // namespace frame
