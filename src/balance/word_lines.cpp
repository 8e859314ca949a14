/*
 * Turns words into line lengths and decides which word goes on which line of a list. Words are
 * handled as indexes into the caller's vector, so an order is a vector whose entry i names the
 * word on line i. word_lines prepares the lengths and the longest-first ranking; order_by_room
 * matches that ranking to the room each line would have at even shares, and lost_seconds scores an
 * order.
 */
#include "word_lines.h"

#include <algorithm>
#include <numeric>

#include "line_rules.h"

namespace wotd {

WordLines word_lines(const std::vector<std::string>& words) {
    WordLines lines;
    for (const std::string& word : words)
        lines.bytes.push_back(static_cast<std::int64_t>(word.size()) + line_end_bytes);
    lines.total = std::accumulate(lines.bytes.begin(), lines.bytes.end(), std::int64_t{0});
    lines.longest_first.resize(words.size());
    std::iota(lines.longest_first.begin(), lines.longest_first.end(), 0);
    std::stable_sort(lines.longest_first.begin(), lines.longest_first.end(),
                     [&](std::size_t a, std::size_t b) {
                         // Size decides first and the text second; identical words keep their
                         // input order because the sort is stable.
                         if (words[a].size() != words[b].size())
                             return words[a].size() > words[b].size();
                         return words[a] < words[b];
                     });
    return lines;
}

std::vector<std::int64_t> lengths_in(const WordLines& lines,
                                     const std::vector<std::size_t>& order) {
    std::vector<std::int64_t> lengths;
    lengths.reserve(order.size());
    for (const std::size_t w : order) lengths.push_back(lines.bytes[w]);
    return lengths;
}

std::vector<std::size_t> longest_where_most_room(const WordLines& lines,
                                                 const std::vector<std::int64_t>& room) {
    const std::size_t n = lines.bytes.size();
    std::vector<std::size_t> by_room(n), order(n);
    std::iota(by_room.begin(), by_room.end(), 0);
    std::stable_sort(by_room.begin(), by_room.end(),
                     [&](std::size_t a, std::size_t b) { return room[a] > room[b]; });
    for (std::size_t i = 0; i < n; ++i) order[by_room[i]] = lines.longest_first[i];
    return order;
}

std::vector<std::size_t> order_by_room(const WordLines& lines, const PositionSeconds& seconds) {
    return longest_where_most_room(
        lines, line_bytes_between(ends_at_even_shares(seconds, lines.bytes.size())));
}

std::int64_t lost_seconds(const WordLines& lines, const std::vector<std::size_t>& order,
                          const PositionSeconds& seconds) {
    std::int64_t lost = 0, start = 0;
    // Starts are summed from unpadded lengths, so the result holds for a layout without extra CRs.
    // `seconds` must cover each start that seconds_lost looks up.
    for (const std::int64_t length : lengths_in(lines, order)) {
        lost += seconds_lost(seconds, length, start);
        start += length;
    }
    return lost;
}

}  // namespace wotd
