// The search for line ends within a band, held to a plain reading of what each step is for.
#include "band_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "line_rules.h"
#include "position_seconds.h"

namespace {

// The seconds before position p that show a word after a skip read: positions 0 to 5, which
// read the first line whole, left out.
std::int64_t seconds_before(const wotd::PositionSeconds& seconds, std::int64_t p) {
    return seconds.below[static_cast<std::size_t>(std::max<std::int64_t>(p, 6))];
}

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
    const auto before = [&](std::int64_t p) { return seconds_before(seconds, p); };
    const std::int64_t first_six = seconds.below[6];
    const std::int64_t all = seconds.below.back();
    // Positions, in order, whose seconds before lie within [from, to].
    const auto within = [&](std::int64_t from, std::int64_t to) {
        const auto first = std::lower_bound(seconds.below.begin(), seconds.below.end(), from);
        const auto last = std::upper_bound(seconds.below.begin(), seconds.below.end(), to);
        return std::pair<std::int64_t, std::int64_t>{first - seconds.below.begin(),
                                                     last - seconds.below.begin() - 1};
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

// What the trials below met: lists whose every line has ends, lists with a line that has none,
// and of the first, lists so full that the bytes decide where lines end.
struct Met {
    int found = 0, none = 0, full_found = 0;
};

// One trial over these seconds: random words, as many as fit with room to pad (or, in some
// trials, next to none), and a random band around their mean, narrow or wide; the ends
// reachable_ends finds must be every end that looking at each start on its own finds, and
// none other.
void hold_to_start_by_start(const wotd::PositionSeconds& seconds, int trial, std::mt19937& random,
                            Met& met) {
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    // Words of 1 to 38 letters, in some trials a few of 38, as many as fit with room to pad.
    std::vector<std::int64_t> lengths;
    std::int64_t bytes = 0;
    const auto most = static_cast<std::int64_t>(2 + random() % 200);
    const bool long_words = trial % 4 == 0;  // which only positions no second draws take
    // Most lists with room to spare; some so full that the bytes decide where lines end.
    const bool full = trial % 3 == 1;
    const std::int64_t fill = full ? size - 1 - static_cast<std::int64_t>(random() % 40) : size / 3;
    while (static_cast<std::int64_t>(lengths.size()) < most) {
        const std::int64_t letters = long_words && random() % 8 == 0 ? 38 : 1 + random() % 38;
        if (bytes + letters + 2 > fill) break;
        lengths.push_back(letters + 2);
        bytes += letters + 2;
    }
    if (lengths.size() < 2) return;
    const auto n = static_cast<std::int64_t>(lengths.size());
    const std::int64_t mean = seconds.below.back() / n;
    // From less than a position's seconds to half the mean.
    const std::int64_t grain = std::max<std::int64_t>(seconds.below.back() / size, 1);
    const std::int64_t width = std::vector<std::int64_t>{
        grain / 2, grain, 3 * grain, 10 * grain, mean / 8, mean / 2}[random() % 6];
    const std::int64_t low = mean - width - static_cast<std::int64_t>(random() % 2);
    const std::int64_t high = mean + width;
    const auto expected = ends_start_by_start(lengths, seconds, low, high);
    const wotd::SecondsLookup lookup(seconds);
    const auto got =
        wotd::reachable_ends(lengths, lookup, wotd::seconds_at_first_six(seconds), low, high);
    const std::string which = "trial " + std::to_string(trial) + ": size " + std::to_string(size) +
                              ", " + std::to_string(n) + " words, band " + std::to_string(low) +
                              " to " + std::to_string(high);
    ASSERT_EQ(got.has_value(), expected.has_value()) << which;
    if (!got) {
        ++met.none;
        return;
    }
    ++met.found;
    if (full) ++met.full_found;
    for (std::size_t k = 0; k < got->size(); ++k)
        ASSERT_EQ(positions_of((*got)[k], size), (*expected)[k]) << which << ", line " << k;
}

// Over the seconds of list sizes from a few hundred bytes (many seconds to a position) to
// 65,535 (runs of starts thousands long, and positions no second draws, where a 38-letter word
// may start).
TEST(ReachableEnds, AreTheEndsEveryStartOnItsOwnReaches) {
    std::mt19937 random(20261226);
    Met met;
    for (int trial = 0; trial < 80 && !testing::Test::HasFatalFailure(); ++trial) {
        const std::int64_t size = std::vector<std::int64_t>{
            300, 2000, 9000, 30000, 65535}[static_cast<std::size_t>(trial % 5)];
        hold_to_start_by_start(wotd::position_seconds(size), trial, random, met);
    }
    // Both outcomes are met often enough to mean something, and lists so full that the bytes
    // decide where lines end are among those found.
    EXPECT_GE(met.found, 30);
    EXPECT_GE(met.none, 30);
    EXPECT_GE(met.full_found, 5);
}

// And over seconds spread far less evenly than the clock's: stretches that no second draws,
// and positions that draw many, where the seconds in a line's own bytes may pass the band's
// top at its very last position.
TEST(ReachableEnds, AreTheEndsEveryStartOnItsOwnReachesOverUnevenSeconds) {
    std::mt19937 random(20261227);
    Met met;
    for (int trial = 0; trial < 300 && !testing::Test::HasFatalFailure(); ++trial) {
        const std::int64_t size =
            std::vector<std::int64_t>{200, 600, 2000, 9000}[static_cast<std::size_t>(trial % 4)];
        std::vector<std::int64_t> at(static_cast<std::size_t>(size), 0);
        const std::int64_t heaviest = 1 + static_cast<std::int64_t>(random() % 40);
        for (std::int64_t& seconds : at)
            if (random() % 3 != 0)
                seconds =
                    static_cast<std::int64_t>(random() % heaviest) * (random() % 10 == 0 ? 20 : 1);
        hold_to_start_by_start(wotd::position_seconds_of(std::move(at)), trial, random, met);
    }
    EXPECT_GE(met.found, 50);
    EXPECT_GE(met.none, 50);
    EXPECT_GE(met.full_found, 10);
}

// The search skips a band that lies within one tried already that fitted no line ends. That
// holds where a band within another reaches no end that the other does not, line by line, and
// fits only where the other fits: over random words and bands, on the clock's seconds and on
// uneven ones.
TEST(BandFits, ABandWithinAnotherReachesNoEndThatOneDoesNot) {
    std::mt19937 random(20261228);
    int within_fitted = 0, both_failed = 0, wider_only = 0;
    for (int trial = 0; trial < 300 && !testing::Test::HasFatalFailure(); ++trial) {
        const std::int64_t size =
            std::vector<std::int64_t>{300, 2000, 9000}[static_cast<std::size_t>(trial % 3)];
        std::vector<std::int64_t> at;
        if (trial % 2 == 0) {
            at = wotd::position_seconds(size).at;
        } else {
            at.assign(static_cast<std::size_t>(size), 0);
            for (std::int64_t& seconds : at)
                if (random() % 3 != 0) seconds = static_cast<std::int64_t>(random() % 30);
        }
        const wotd::PositionSeconds seconds = wotd::position_seconds_of(std::move(at));
        std::vector<std::int64_t> lengths;
        std::int64_t bytes = 0;
        const auto most = static_cast<std::int64_t>(2 + random() % 60);
        while (static_cast<std::int64_t>(lengths.size()) < most) {
            const std::int64_t letters = 1 + static_cast<std::int64_t>(random() % 38);
            if (bytes + letters + 2 > size / 2) break;
            lengths.push_back(letters + 2);
            bytes += letters + 2;
        }
        if (lengths.size() < 2) continue;
        const std::int64_t mean = seconds.below.back() / static_cast<std::int64_t>(lengths.size());
        // Bands from less than a position's seconds to a quarter of the mean, where the
        // narrower often fails while the wider fits; the one within raised and lowered by up
        // to a position's seconds.
        const std::int64_t grain = std::max<std::int64_t>(seconds.below.back() / size, 1);
        const std::int64_t width = std::vector<std::int64_t>{grain / 2 + 1, grain, 2 * grain,
                                                             4 * grain, mean / 4 + 1}[random() % 5];
        const std::int64_t low = std::max<std::int64_t>(mean - width, 0), high = mean + width;
        const auto moved = [&] { return static_cast<std::int64_t>(random() % (grain + 1)); };
        const std::int64_t raised = std::min(moved(), width), lowered = std::min(moved(), width);
        const auto wide = wotd::band_fits(lengths, seconds, low, high);
        const auto within = wotd::band_fits(lengths, seconds, low + raised, high - lowered);
        const std::string which = "trial " + std::to_string(trial) + ": band " +
                                  std::to_string(low) + " to " + std::to_string(high) +
                                  ", within it " + std::to_string(low + raised) + " to " +
                                  std::to_string(high - lowered);
        if (!within) {
            ++(wide ? wider_only : both_failed);
            continue;
        }
        ASSERT_TRUE(wide) << which;
        ++within_fitted;
        for (std::size_t k = 0; k < within->size(); ++k) {
            const auto narrow_ends = positions_of((*within)[k], size);
            const auto wide_ends = positions_of((*wide)[k], size);
            for (std::size_t p = 0; p < narrow_ends.size(); ++p)
                ASSERT_TRUE(!narrow_ends[p] || wide_ends[p])
                    << which << ", line " << k << ", end " << p;
        }
    }
    // Each outcome is met often enough to mean something.
    EXPECT_GE(within_fitted, 80);
    EXPECT_GE(both_failed, 50);
    EXPECT_GE(wider_only, 15);
}

// The cost of a layout as the search weighs it: the words at the band's edges, then how far
// the words' seconds lie from the mean (times the words). Nothing where a word's seconds leave
// the band, a line is too short for its word, or a 38-letter word starts where a second lands.
std::optional<std::pair<std::int64_t, std::int64_t>> layout_cost(
    const std::vector<std::int64_t>& ends, const std::vector<std::int64_t>& lengths,
    const wotd::PositionSeconds& seconds, std::int64_t low, std::int64_t high) {
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    const auto n = static_cast<std::int64_t>(lengths.size());
    const auto before = [&](std::int64_t p) { return seconds_before(seconds, p); };
    std::pair<std::int64_t, std::int64_t> cost{0, 0};
    const auto weigh = [&](std::int64_t word_seconds) {
        if (word_seconds < low || word_seconds > high) return false;
        cost.first += word_seconds == low || word_seconds == high;
        cost.second += std::abs(word_seconds * n - seconds.below.back());
        return true;
    };
    std::int64_t start = 0;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const std::int64_t end = ends[k];
        if (end < 6 || end - start < lengths[k] || !weigh(before(end) - before(start)) ||
            (lengths[k + 1] == 38 + 2 && seconds.at[static_cast<std::size_t>(end)] != 0))
            return std::nullopt;
        start = end;
    }
    if (size - start < lengths.back() || !weigh(seconds.below[6] + before(size) - before(start)))
        return std::nullopt;
    return cost;
}

// Of every layout whose ends lie within 64 positions of the nearest-the-mean layout's, the
// ends chosen put as few words at the band's edges, low or high, as any, and of those, the
// words' seconds nearest the mean. Held by trying every such layout of a few words.
TEST(EndsWithin, PutAsFewWordsAtTheEdgesAsAnyLayoutNearby) {
    std::mt19937 random(1226);
    int compared = 0, with_edges = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const std::int64_t size = 500 + static_cast<std::int64_t>(random() % 2500);
        const wotd::PositionSeconds seconds = wotd::position_seconds(size);
        std::vector<std::int64_t> lengths;
        for (int k = 0, n = 3 + trial % 2; k < n; ++k)
            lengths.push_back(2 + (trial % 5 == 0 && k == 1 ? 38 : 1 + random() % 20));
        const auto n = static_cast<std::int64_t>(lengths.size());
        // About the narrowest band that fits (widths doubling, then halved back; a wide one
        // tried only at the middle of its places), where words at its edges are the hardest to
        // avoid; in some trials one a little wider.
        const auto fitting_low = [&](std::int64_t width) -> std::optional<std::int64_t> {
            std::vector<std::int64_t> lows = wotd::lows_holding_mean(n, width, 0);
            const auto middle = static_cast<std::ptrdiff_t>(lows.size() / 2);
            if (lows.size() > 5) lows = {lows.begin() + middle - 2, lows.begin() + middle + 3};
            for (const std::int64_t low : lows)
                if (wotd::band_fits(lengths, seconds, low, low + width)) return low;
            return std::nullopt;
        };
        std::int64_t failed = -1, width = 0;
        while (width < 65536 && !fitting_low(width)) {
            failed = width;
            width = width ? 2 * width : 1;
        }
        while (width - failed > 1) {
            const std::int64_t middle = failed + (width - failed) / 2;
            (fitting_low(middle) ? width : failed) = middle;
        }
        const auto fitting = fitting_low(width);
        if (!fitting) continue;
        const std::int64_t low = *fitting - trial % 2, high = *fitting + width + trial % 3;
        const auto ends = wotd::band_fits(lengths, seconds, low, high);
        if (!ends) continue;
        const wotd::SecondsLookup lookup(seconds);
        const auto near = wotd::nearest_ends(*ends, lengths, lookup,
                                             wotd::seconds_at_first_six(seconds), low, high);
        ASSERT_TRUE(near);
        const auto chosen = wotd::ends_within(*ends, lengths, seconds, low, high);
        ASSERT_TRUE(chosen);
        // Each line's end, the last at the list's end.
        ASSERT_EQ(chosen->size(), lengths.size());
        ASSERT_EQ(chosen->back(), size);
        const auto cost =
            layout_cost({chosen->begin(), chosen->end() - 1}, lengths, seconds, low, high);
        ASSERT_TRUE(cost) << "the ends chosen leave the band";
        std::optional<std::pair<std::int64_t, std::int64_t>> least;
        std::vector<std::int64_t> tried(lengths.size() - 1);
        const std::function<void(std::size_t)> every = [&](std::size_t k) {
            if (k == tried.size()) {
                const auto here = layout_cost(tried, lengths, seconds, low, high);
                if (here && (!least || *here < *least)) least = here;
                return;
            }
            const std::int64_t start = k ? tried[k - 1] : 0;
            for (std::int64_t end = std::max((*near)[k] - 64, start);
                 end <= std::min((*near)[k] + 64, size); ++end) {
                // Past the band for the word after this line's start, no later end comes back.
                const std::int64_t word_seconds =
                    seconds_before(seconds, end) - seconds_before(seconds, start);
                if (word_seconds > high) break;
                if (word_seconds < low) continue;
                tried[k] = end;
                every(k + 1);
            }
        };
        every(0);
        ASSERT_TRUE(least);
        EXPECT_EQ(*cost, *least) << "size " << size << ", band " << low << " to " << high;
        ++compared;
        if (least->first > 0) ++with_edges;
    }
    // Enough layouts compared, and enough of them with words the band's edges cannot avoid.
    EXPECT_GE(compared, 20);
    EXPECT_GE(with_edges, 10);
}

}  // namespace
