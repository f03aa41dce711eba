#pragma once
// The real clock: the system time, or SHELVIO_NOW (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS)
// when set, moved on by the virtual clock of a headless run.
namespace platform {

struct DateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

DateTime Now();

}  // namespace platform
