// Days of the calendar in the user's time zone, for the word of a day: the word wotd names at
// the day's first second.
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

namespace wotd {

struct Day {
    int year, month, day;  // month 1 to 12, day 1 to 31
    friend auto operator<=>(const Day&, const Day&) = default;
};

// "YYYY-MM-DD", a day of the Gregorian calendar from 0001-01-01 to 9999-12-31; nothing where
// the text is not one ("2027-02-30", "tomorrow", "2027-1-5").
std::optional<Day> parse_day(std::string_view text);

// The local day of the clock's second `seconds`.
std::optional<Day> day_of(std::time_t seconds);

// The first second whose local day is `day`: midnight, or where the clocks skip midnight (as
// daylight saving time starts in some zones) the first second after the skip, or where they
// go back over midnight the first of the two. Nothing where the zone skips the whole day.
std::optional<std::time_t> first_second_of(const Day& day);

}  // namespace wotd
