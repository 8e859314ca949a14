#include "local_day.h"

#include <charconv>

#include "platform.h"

namespace wotd {

namespace {

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// The number of exactly `digits` digits at `at`, or -1.
int number_at(std::string_view text, std::size_t at, std::size_t digits) {
    int value = 0;
    const char* first = text.data() + at;
    for (std::size_t i = 0; i < digits; ++i)
        if (first[i] < '0' || first[i] > '9') return -1;
    std::from_chars(first, first + digits, value);
    return value;
}

}  // namespace

std::optional<Day> parse_day(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const Day day{number_at(text, 0, 4), number_at(text, 5, 2), number_at(text, 8, 2)};
    if (day.year < 1 || day.month < 1 || day.month > 12 || day.day < 1 ||
        day.day > days_in_month(day.year, day.month))
        return std::nullopt;
    return day;
}

std::optional<Day> day_of(std::time_t seconds) {
    std::tm calendar{};
    if (!local_calendar(seconds, calendar)) return std::nullopt;
    return Day{calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday};
}

std::optional<std::time_t> first_second_of(const Day& day) {
    // mktime's answer for the day's midnight lies within the hour or two a clock change moves
    // it; the day begins within three hours of it, and in that time the local day changes
    // once. Sampled every quarter of an hour (no zone changes its clock more often), the first
    // sample of the day is then narrowed down to its second.
    std::tm midnight{};
    midnight.tm_year = day.year - 1900;
    midnight.tm_mon = day.month - 1;
    midnight.tm_mday = day.day;
    midnight.tm_isdst = -1;
    const std::time_t guess = std::mktime(&midnight);
    const auto reached = [&](std::time_t t) {
        const std::optional<Day> local = day_of(t);
        return local && *local >= day;
    };
    constexpr std::time_t step = 15 * 60, reach = 3 * 60 * 60;
    std::time_t before = guess - reach;
    if (reached(before)) return std::nullopt;
    std::time_t after = before + step;
    while (!reached(after)) {
        if (after >= guess + reach) return std::nullopt;
        before = after;
        after += step;
    }
    while (after - before > 1) {
        const std::time_t middle = before + (after - before) / 2;
        (reached(middle) ? after : before) = middle;
    }
    if (day_of(after) != day) return std::nullopt;  // the zone skipped the day
    return after;
}

}  // namespace wotd
