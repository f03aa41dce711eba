/*
 * Builds the program's local date and time from a base second plus elapsed milliseconds. The base
 * is a start time given in the environment or, failing that, the system time. A given start always
 * moves on with the elapsed clock, the system time only while the virtual clock is on.
 */
#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/console.h"
#include "platform/virtual_clock.h"

namespace platform {
namespace {

// SHELVIO_NOW as seconds since the epoch in local time; false when unset or malformed.
bool FixedNow(time_t& out) {
    const char* v = std::getenv("SHELVIO_NOW");
    if (!v || !*v) return false;
    std::tm tm{};
    int consumed = 0;
    // %n stores how far the scan got without counting as a field, so trailing text after six good
    // fields is still refused.
    const bool withTime =
        std::sscanf(v, "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &consumed) == 6 &&
        v[consumed] == '\0';
    if (!withTime) {
        tm = std::tm{};
        consumed = 0;
        if (std::sscanf(v, "%4d-%2d-%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &consumed) != 3 ||
            v[consumed] != '\0')
            return false;
    }
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 59)
        return false;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // -1 lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    out = std::mktime(&tm);
    return out != static_cast<time_t>(-1);
}

}  // namespace

DateTime Now() {
    time_t base = 0;
    int64_t ms = 0;
    if (FixedNow(base)) {
        ms = ElapsedMs();  // the set time moves on with the program's clock
    } else {
        base = std::time(nullptr);
        if (detail::VirtualClockOn()) ms = ElapsedMs();
    }
    // Whole seconds only: 2500 ms adds 2.
    time_t t = base + static_cast<time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace platform
