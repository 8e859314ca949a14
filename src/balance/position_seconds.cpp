/*
 * Tallies how many seconds of the cycle draw each byte position of a list, then answers questions
 * about stretches of positions from a running sum of those counts. position_seconds makes the
 * tally and hands it to position_seconds_of, which builds the tables that the later functions
 * read. ends_at_even_shares gives line ends, and line_bytes_between turns such ends into lengths.
 */
#include "position_seconds.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "line_rules.h"
#include "position.h"

namespace wotd {

PositionSeconds position_seconds(std::int64_t size) {
    std::vector<std::int64_t> at(static_cast<std::size_t>(size), 0);
    for (std::int64_t second = 0; second < seconds_in_cycle; ++second)
        ++at[static_cast<std::size_t>(position_for_second(second, size))];
    return position_seconds_of(std::move(at));
}

PositionSeconds position_seconds_of(std::vector<std::int64_t> at) {
    PositionSeconds seconds;
    seconds.at = std::move(at);
    seconds.below.assign(seconds.at.size() + 1, 0);
    // The leading 0 makes below[b] - below[a] the seconds at positions a to b - 1. Counts {2, 0,
    // 3} give {0, 2, 2, 5}.
    std::partial_sum(seconds.at.begin(), seconds.at.end(), seconds.below.begin() + 1);
    const auto total = static_cast<std::size_t>(seconds.below.back());
    const std::size_t last = seconds.at.size();
    std::size_t first = 0, within = 0;
    // Both indexes only move forward, as the sums never fall. With the counts above, s = 2 gives 1
    // and 2, because position 1 draws nothing, and s = 3 gives 3 and 2.
    for (std::size_t s = 0; s <= total; ++s) {
        const auto count = static_cast<std::int64_t>(s);
        while (seconds.below[first] < count) ++first;
        while (within < last && seconds.below[within + 1] <= count) ++within;
        seconds.first_reaching.push_back(static_cast<std::int64_t>(first));
        seconds.last_within.push_back(static_cast<std::int64_t>(within));
    }
    return seconds;
}

std::int64_t seconds_at_first_six(const PositionSeconds& seconds) {
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    return seconds.below[static_cast<std::size_t>(std::min(size, last_first_line_position + 1))];
}

std::int64_t seconds_between(const PositionSeconds& seconds, std::int64_t from, std::int64_t to) {
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    const auto clip = [&](std::int64_t p) {
        // The list needs at least six positions here, since std::clamp requires its lower bound
        // not to exceed its upper one.
        return static_cast<std::size_t>(std::clamp(p, last_first_line_position + 1, size));
    };
    return std::max<std::int64_t>(0, seconds.below[clip(to)] - seconds.below[clip(from)]);
}

std::int64_t seconds_lost(const PositionSeconds& seconds, std::int64_t length, std::int64_t start) {
    return shows_empty_from_first_character(length - line_end_bytes) && !reads_first_line(start)
               ? seconds.at[static_cast<std::size_t>(start)]
               : 0;
}

std::vector<std::int64_t> ends_at_even_shares(const PositionSeconds& seconds, std::size_t lines) {
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    const double mean = static_cast<double>(seconds_in_cycle) / static_cast<double>(lines);
    const double first_six = static_cast<double>(seconds_at_first_six(seconds));
    std::vector<std::int64_t> ends(lines);
    for (std::size_t k = 0; k + 1 < lines; ++k) {
        // The first six positions' seconds are added to each target, so the last line falls short
        // by that many and makes one mean together with them. With 4 lines and 6 such seconds the
        // targets are 16,390, 32,774 and 49,158; the last line keeps 16,378.
        const auto target =
            static_cast<std::int64_t>(first_six + mean * static_cast<double>(k + 1));
        ends[k] = std::lower_bound(seconds.below.begin(), seconds.below.end(), target) -
                  seconds.below.begin();
    }
    ends[lines - 1] = size;
    return ends;
}

std::vector<std::int64_t> line_bytes_between(const std::vector<std::int64_t>& ends) {
    std::vector<std::int64_t> bytes;
    std::int64_t start = 0;
    for (const std::int64_t end : ends) {
        bytes.push_back(end - start);
        start = end;
    }
    return bytes;
}

}  // namespace wotd
