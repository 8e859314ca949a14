// How often each line of a word list comes up, over the clock's whole cycle of seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "line_rules.h"

namespace wotd {

// Positions never exceed 65534, and the seeds repeat every 65536 seconds.
inline constexpr std::int64_t reachable_bytes = 65535;
inline constexpr std::int64_t seconds_in_cycle = 65536;

// The part of a list that can lead to a word: its first 65,535 bytes and the lines they lead
// to. What lies past it is only counted.
struct ListPart {
    std::vector<unsigned char> bytes;  // the list from its first byte on
    std::int64_t size = 0;             // the whole list's size in bytes
    std::int64_t lines_after = 0;      // lines that start after `bytes` ends
    std::int64_t tail_characters = 0;  // characters of the last kept line that lie past `bytes`
};

// Reads a list from the descriptor in one pass. Gives 0, or the errno of the read that failed.
int read_reachable_part(int fd, ListPart& part);

enum class Unreached {
    no,
    no_second_lands,          // no second lands on the line before it (or, for the first line,
                              // on positions 0 to 5 or in the last line)
    behind_short_first_line,  // the second line, behind a first line of six bytes or fewer
};

// A word that comes up: a whole line, or a piece of a line over 38 characters.
struct Row {
    std::int64_t line = 0;    // from 1
    std::int64_t offset = 0;  // bytes into the line where the word starts; 0 for the line itself
    Word word;
    std::int64_t seconds = 0;
    Unreached unreached = Unreached::no;
    std::int64_t characters = 0;  // the line's length, CRs and line end not counted (lines only)
};

// One row for each line that starts in the part, and one for each piece of a long line that
// comes up, in list order; the seconds add up to 65,536. Nothing when the list holds no words.
std::optional<std::vector<Row>> count_odds(const ListPart& part);

}  // namespace wotd
