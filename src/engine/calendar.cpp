/*
 * Converts between seconds since the epoch, day numbers and their text forms. The time zone
 * matters only in LocalDayOf and LocalMomentFromText, through localtime_r and mktime; the other
 * functions do plain date arithmetic with sys_days. The two parsers take fixed layouts and return
 * nullopt for anything else.
 */
#include "engine/calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace bk::calendar {

namespace {
using namespace std::chrono;

// Years a stored day may name; anything else is not a day of this app's life.
constexpr int kFirstYear = 1970, kLastYear = 9999;

// Takes exactly count digits, with no sign or space. After a failure out may hold part of a
// number, so callers must test the result first.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

int LocalDayOf(std::int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The local date is numbered as if it were a UTC date, so neighbouring dates differ by exactly
    // one even when the clocks change. Second 84600, 23:30 UTC on day 0, is day 1 in a zone one
    // hour ahead.
    year_month_day ymd{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)}, day{unsigned(local.tm_mday)}};
    return int(sys_days{ymd}.time_since_epoch().count());
}

std::string DayText(int d) {
    year_month_day ymd{sys_days{days{d}}};
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return out;
}

std::string UtcText(std::int64_t epochSeconds) {
    std::time_t t = std::time_t(epochSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::optional<int> DayFromText(std::string_view text) {
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!digitsAt(text, 0, 4, y) || !digitsAt(text, 5, 2, m) || !digitsAt(text, 8, 2, d)) return std::nullopt;
    if (y < kFirstYear || y > kLastYear) return std::nullopt;
    year_month_day ymd{year{y}, month{unsigned(m)}, day{unsigned(d)}};
    // Refuses dates such as 2027-02-30, which pass the digit and year checks.
    if (!ymd.ok()) return std::nullopt;
    return int(sys_days{ymd}.time_since_epoch().count());
}

int WeekdayOf(int d) {
    unsigned fromSunday = weekday{sys_days{days{d}}}.c_encoding();
    // Moves the week's start from Sunday to Monday: Sunday 0 becomes 6 and Monday 1 becomes 7 % 7
    // = 0.
    return int((fromSunday + 6) % 7);
}

std::optional<std::int64_t> LocalMomentFromText(std::string_view text) {
    // The length is tested first, so that positions 10 and 13 exist when they are read.
    std::optional<int> day = text.size() >= 16 && text[10] == 'T' && text[13] == ':' ? DayFromText(text.substr(0, 10))
                                                                                     : std::nullopt;
    int hh = 0, mm = 0, ss = 0;
    if (!day || !digitsAt(text, 11, 2, hh) || !digitsAt(text, 14, 2, mm) || hh > 23 || mm > 59) return std::nullopt;
    if (text.size() == 19) {
        if (text[16] != ':' || !digitsAt(text, 17, 2, ss) || ss > 59) return std::nullopt;
    } else if (text.size() != 16) {
        return std::nullopt;
    }
    year_month_day ymd{sys_days{days{*day}}};
    std::tm local{};
    local.tm_year = int(ymd.year()) - 1900;
    local.tm_mon = int(unsigned(ymd.month())) - 1;
    local.tm_mday = int(unsigned(ymd.day()));
    local.tm_hour = hh;
    local.tm_min = mm;
    local.tm_sec = ss;
    // Lets mktime find out whether daylight saving holds at that moment; 0 would read summer times
    // as standard time.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == std::time_t(-1)) return std::nullopt;
    return std::int64_t(t);
}

}  // namespace bk::calendar
