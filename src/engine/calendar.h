#pragma once
// Calendar days of the local time zone, numbered from 1970-01-01 (day 0), and the wall clock:
// the moment the app started plus the frame clock, so that headless runs step it too.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bk::calendar {

// The local calendar day of a moment (seconds since the epoch).
int LocalDayOf(std::int64_t epochSeconds);
// "2027-01-02" for a day number, and back; nullopt for anything but such a date.
std::string DayText(int day);
std::optional<int> DayFromText(std::string_view text);
// Monday 0 .. Sunday 6.
int WeekdayOf(int day);
// "2027-01-02T22:50:30Z": a moment in UTC, ISO 8601, as the stored files write dates.
std::string UtcText(std::int64_t epochSeconds);
// "2027-01-02T23:50" or "2027-01-02T23:50:30" in local time, as seconds since the epoch.
std::optional<std::int64_t> LocalMomentFromText(std::string_view text);

}  // namespace bk::calendar
