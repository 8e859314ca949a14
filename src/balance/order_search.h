// The search by the words' order alone: from the order by room (word_lines.h), swaps of nearby
// words while they make the spread more even, and an order that keeps every 38-byte word from
// showing empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "position_seconds.h"
#include "word_lines.h"

namespace wotd {

// How far a spread is from even: the seconds lost to empty words first, then the squares.
struct Unevenness {
    std::int64_t lost = 0;
    double squares = 0;
    bool operator<(const Unevenness& other) const {
        return lost != other.lost ? lost < other.lost : squares < other.squares - 1e-9;
    }
};

// The order alone: swaps of nearby words, kept where they make the spread more even (fewer
// seconds lost to empty words first, then a smaller sum of squares off the mean), until none
// does or the passes run out. A swap moves only the lines between the two words, so only
// their words' seconds are worked out again.
std::vector<std::size_t> improve_order(const WordLines& lines, std::vector<std::size_t> order,
                                       const PositionSeconds& seconds);

// An order in which no 38-byte word shows empty, where the order by room left some that
// do. Built line by line: a 38-byte word wherever its first letter would lie where no
// second lands, else a word of a length that brings the next line to such a place, in one
// line or in two, else one of the length most left (words of one length are alike here). Where
// the other words run out first, it begins again, its ties broken by a generator of our own
// with a fixed seed, so that the same words always give the same list; the tries are bounded.
// Nothing where none succeeds, which does not prove that no order exists.
std::optional<std::vector<std::size_t>> order_keeping_words_whole(const WordLines& lines,
                                                                  const PositionSeconds& seconds);

}  // namespace wotd
