// The search for line ends within a band, held to a plain reading of what each step is for.
#include "band_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "line_rules.h"
#include "position_seconds.h"

namespace {

// Where each line may end, read start by start: from every start the line before may leave,
// every end that gives the word after the start its seconds within the band, found by binary
// search over the seconds before each position. An end leaves room for the lines after it, in
// bytes and in seconds (the last line's with the first six positions', which show the first
// word), lies past the first six positions, and, before a word of 38 letters, is drawn by no
// second. Nothing when some line has no end.
std::optional<std::vector<std::vector<char>>> ends_start_by_start(
    const std::vector<std::int64_t>& lengths, const wotd::PositionSeconds& seconds,
    std::int64_t low, std::int64_t high) {
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    const auto n = static_cast<std::int64_t>(lengths.size());
    const auto before = [&](std::int64_t p) {
        return seconds.below[static_cast<std::size_t>(std::max<std::int64_t>(p, 6))];
    };
    const std::int64_t first_six = seconds.below[6];
    const std::int64_t all = seconds.below.back();
    // Positions, in order, whose seconds before lie within [from, to].
    const auto within = [&](std::int64_t from, std::int64_t to) {
        const auto first = std::lower_bound(seconds.below.begin(), seconds.below.end(), from);
        const auto last = std::upper_bound(seconds.below.begin(), seconds.below.end(), to);
        return std::pair{first - seconds.below.begin(), last - seconds.below.begin() - 1};
    };
    std::vector<char> starts(static_cast<std::size_t>(size + 1), 0);
    starts[0] = 1;
    std::vector<std::vector<char>> ends;
    std::int64_t bytes_after = 0;
    for (const std::int64_t length : lengths) bytes_after += length;
    for (std::int64_t k = 0; k + 1 < n; ++k) {
        bytes_after -= lengths[static_cast<std::size_t>(k)];
        const std::int64_t after = n - 1 - k;
        const auto [room_first, room_last] =
            within(all + first_six - after * high, all + first_six - after * low);
        const bool long_word = lengths[static_cast<std::size_t>(k + 1)] - 2 == 38;
        // How many starts reach each position, counted by where their ends begin and stop.
        std::vector<std::int64_t> opened(static_cast<std::size_t>(size + 2), 0);
        for (std::int64_t start = 0; start <= size; ++start) {
            if (!starts[static_cast<std::size_t>(start)]) continue;
            const auto [first, last] = within(before(start) + low, before(start) + high);
            const std::int64_t from = std::max(
                {first, start + lengths[static_cast<std::size_t>(k)], std::int64_t{6}, room_first});
            const std::int64_t to = std::min({last, size - bytes_after, room_last});
            if (from > to) continue;
            ++opened[static_cast<std::size_t>(from)];
            --opened[static_cast<std::size_t>(to + 1)];
        }
        std::vector<char> next(static_cast<std::size_t>(size + 1), 0);
        bool any = false;
        for (std::int64_t p = 0, reaching = 0; p <= size; ++p) {
            reaching += opened[static_cast<std::size_t>(p)];
            if (reaching > 0 && (!long_word || seconds.at[static_cast<std::size_t>(p)] == 0)) {
                next[static_cast<std::size_t>(p)] = 1;
                any = true;
            }
        }
        if (!any) return std::nullopt;
        ends.push_back(next);
        starts = std::move(next);
    }
    return ends;
}

std::vector<char> positions_of(const std::vector<wotd::Run>& runs, std::int64_t size) {
    std::vector<char> in(static_cast<std::size_t>(size + 1), 0);
    for (const wotd::Run& run : runs)
        for (std::int64_t p = run.first; p <= run.last; ++p) in[static_cast<std::size_t>(p)] = 1;
    return in;
}

// Over random words, list sizes and bands, narrow and wide, the ends found are every end that
// looking at each start on its own finds, and none other. Sizes from a few hundred bytes (many
// seconds to a position) to 65,535 (runs of starts thousands long, and positions no second
// draws, where a 38-letter word may start).
TEST(ReachableEnds, AreTheEndsEveryStartOnItsOwnReaches) {
    std::mt19937 random(20261226);
    int found = 0, none = 0;
    for (int trial = 0; trial < 100; ++trial) {
        const std::int64_t size = std::vector<std::int64_t>{
            300, 2000, 9000, 30000, 65535}[static_cast<std::size_t>(trial % 5)];
        const wotd::PositionSeconds seconds = wotd::position_seconds(size);
        // Words of 1 to 38 letters, in some trials a few of 38, as many as fit with room to pad.
        std::vector<std::int64_t> lengths;
        std::int64_t bytes = 0;
        const auto most = static_cast<std::int64_t>(2 + random() % 200);
        const bool long_words = trial % 4 == 0;  // which only positions no second draws take
        while (static_cast<std::int64_t>(lengths.size()) < most) {
            const std::int64_t letters = long_words && random() % 8 == 0 ? 38 : 1 + random() % 38;
            if (bytes + letters + 2 > size / 3) break;
            lengths.push_back(letters + 2);
            bytes += letters + 2;
        }
        if (lengths.size() < 2) continue;
        const auto n = static_cast<std::int64_t>(lengths.size());
        const std::int64_t mean = 65536 / n;
        // From less than a position's seconds to half the mean.
        const std::int64_t grain = 65536 / size;
        const std::int64_t width = std::vector<std::int64_t>{
            grain / 2, grain, 3 * grain, 10 * grain, mean / 8, mean / 2}[random() % 6];
        const std::int64_t low = mean - width - static_cast<std::int64_t>(random() % 2);
        const std::int64_t high = mean + width;
        const auto expected = ends_start_by_start(lengths, seconds, low, high);
        const wotd::SecondsLookup lookup(seconds);
        const auto got =
            wotd::reachable_ends(lengths, lookup, wotd::seconds_at_first_six(seconds), low, high);
        const std::string which = "size " + std::to_string(size) + ", " + std::to_string(n) +
                                  " words, band " + std::to_string(low) + " to " +
                                  std::to_string(high);
        ASSERT_EQ(got.has_value(), expected.has_value()) << which;
        if (!got) {
            ++none;
            continue;
        }
        ++found;
        for (std::size_t k = 0; k < got->size(); ++k)
            ASSERT_EQ(positions_of((*got)[k], size), (*expected)[k]) << which << ", line " << k;
    }
    // Both outcomes are met often enough to mean something.
    std::cout << found << " found, " << none << " none\n";
    EXPECT_GE(found, 30);
    EXPECT_GE(none, 30);
}

}  // namespace
