// The seconds before each line end of a list, as a chain: what a band of seconds asks of a
// list's line ends, whatever its words' order and lengths.
//
// In a list whose every second shows a whole word, the positions of each line (but 0 to 5,
// which read the first line, as the last line's do) show the word after it. So the words'
// seconds are the seconds between one line end and the next: the seconds before each line end
// form a chain, from the seconds at positions 0 to 5 up to the last line's start, rising by
// `low` to `high` at each of its words - 1 steps, that leaves the first word `low` to `high`
// with the last line. And the seconds before a position take only some values (a position that
// several seconds draw skips the values in between), so a chain may step only on those.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wotd {

// `before` holds the seconds before each position of a list and before its end; `low` is at
// least 1.

// Whether a chain of words - 1 steps may exist. False proves that no list of this size,
// whatever its words and padding, gives every word `low` to `high` seconds; true leaves it
// open (it is exact about which values a chain reaches, not about its number of steps).
bool chain_may_exist(std::span<const std::int64_t> before, std::int64_t words, std::int64_t low,
                     std::int64_t high);

// Line ends, words - 1 of them, whose chain has as few steps of exactly `low` or `high` (and a
// first word with as few) as any: as few words at the band's edges as any list of this size can
// have. Each end is the last position with its seconds before, so the lines are as long as
// those seconds allow. Where `line_bytes` is given (one for each line, in order), only chains
// whose lines are each at least that long. Nothing where no chain exists, or where the count
// of steps to each value spans so much that the search would hold more than `most_states`
// counts.
struct ChainEnds {
    std::vector<std::int64_t> ends;
    std::int64_t at_edges = 0;  // the words with `low` or `high` seconds
};
std::optional<ChainEnds> ends_fewest_at_edges(std::span<const std::int64_t> before,
                                              std::int64_t words, std::int64_t low,
                                              std::int64_t high, std::int64_t most_states,
                                              std::span<const std::int64_t> line_bytes = {});

}  // namespace wotd
