// The words as every layout sees them: each one's line without padding, worked out once where
// the words come in, and what every search starts from: the longest words on the lines with
// the most room, and the seconds an order loses to words shown empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "position_seconds.h"

namespace wotd {

struct WordLines {
    std::vector<std::int64_t> bytes;  // bytes[w]: word w's line, the word then CR LF
    // The words from the longest line to the shortest; ties go by the words themselves, so
    // every order made from it is fixed.
    std::vector<std::size_t> longest_first;
    std::int64_t total = 0;  // all their lines: the smallest list of the words
};

WordLines word_lines(const std::vector<std::string>& words);

// The words' lines in this order.
std::vector<std::int64_t> lengths_in(const WordLines& lines, const std::vector<std::size_t>& order);

// The order that puts the longest words on the lines with the most room.
std::vector<std::size_t> longest_where_most_room(const WordLines& lines,
                                                 const std::vector<std::int64_t>& room);

// The order of the words that suits the positions: the lines that must be long, where few
// seconds land, get the long words.
std::vector<std::size_t> order_by_room(const WordLines& lines, const PositionSeconds& seconds);

// The seconds an order loses to 38-byte words shown empty.
std::int64_t lost_seconds(const WordLines& lines, const std::vector<std::size_t>& order,
                          const PositionSeconds& seconds);

}  // namespace wotd
