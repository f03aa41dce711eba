#pragma once
// The pop-up month calendar, the date-change screen and the computer's date as the
// programs see it (the date set through CLOCK.DAT, moved on day by day).
#include <string>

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

}  // namespace frame
