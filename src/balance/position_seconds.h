// What a list's size makes of the seconds: how many of the 65,536 draw each position, and the
// sums over them that wotd-balance's searches ask of the lines a layout puts at positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wotd {

// The seconds that draw each position of a list of `size` bytes, and their running sum.
struct PositionSeconds {
    std::vector<std::int64_t> at;     // at[p]: seconds at position p
    std::vector<std::int64_t> below;  // below[p]: seconds at positions before p
    // For each count s of seconds: the first p at which below[p] reaches s, and the last at
    // which it is at most s.
    std::vector<std::int64_t> first_reaching, last_within;
};

PositionSeconds position_seconds(std::int64_t size);

// The same for any seconds at each position: `at[p]` at position p.
PositionSeconds position_seconds_of(std::vector<std::int64_t> at);

// The seconds at positions 0 to 5, which show the first line whatever the lines are.
std::int64_t seconds_at_first_six(const PositionSeconds& seconds);

// The seconds at positions from `from` to `to`, leaving out 0 to 5, which show the first line.
std::int64_t seconds_between(const PositionSeconds& seconds, std::int64_t from, std::int64_t to);

// The seconds in which line k, starting at `start`, shows an empty word: those that land on
// the first letter of a 38-byte word (past positions 0 to 5, which read the first line
// whole), where the skip read takes all 38 and stops before the line end.
std::int64_t seconds_lost(const PositionSeconds& seconds, std::int64_t length, std::int64_t start);

// Where each of so many lines would end if every word got the mean of the seconds exactly
// (the last at the list's end).
std::vector<std::int64_t> ends_at_even_shares(const PositionSeconds& seconds, std::size_t lines);

// Each line's bytes, from where each line ends (the last at the list's end).
std::vector<std::int64_t> line_bytes_between(const std::vector<std::int64_t>& ends);

}  // namespace wotd
