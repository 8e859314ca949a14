#include "line_end_chain.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>

#include "line_rules.h"

namespace wotd {

namespace {

// The chain starts past positions 0 to 5, which read the first line.
constexpr std::size_t first_end = last_first_line_position + 1;

constexpr std::int64_t none = -1;

// Widens the counts from `least` to `most` (none while there are none) to take `more_least` to
// `more_most`.
void take_counts(std::int64_t& least, std::int64_t& most, std::int64_t more_least,
                 std::int64_t more_most) {
    least = least == none ? more_least : std::min(least, more_least);
    most = std::max(most, more_most);
}

}  // namespace

bool chain_may_exist(std::span<const std::int64_t> before, std::int64_t words, std::int64_t low,
                     std::int64_t high) {
    const std::int64_t all = before.back(), start = before[first_end];
    // The chain's last value: the last line's start, which leaves the first word its share.
    const std::int64_t last_from = start + all - high, last_to = start + all - low;

    // Step 1, quick: the values that some chain reaches at all, in any number of steps, indexed
    // from `start`. A value is reached where some value `low` to `high` below it is.
    const std::int64_t values = all - start + 1;
    std::vector<char> reached(static_cast<std::size_t>(values), 0);  // first, whether a value
    for (std::size_t p = first_end; p < before.size(); ++p)
        reached[static_cast<std::size_t>(before[p] - start)] = 1;
    std::int64_t window = 0;  // the values reached from x - high to x - low
    for (std::int64_t x = 1; x < values; ++x) {
        if (x - low >= 0) window += reached[static_cast<std::size_t>(x - low)];
        if (x - high > 0) window -= reached[static_cast<std::size_t>(x - high - 1)];
        char& here = reached[static_cast<std::size_t>(x)];
        here = static_cast<char>(here & (window > 0));  // no branch: the values come at random
    }
    bool reaches_last = false;
    for (std::int64_t x = std::max<std::int64_t>(last_from - start, 0);
         x <= std::min(last_to - start, values - 1); ++x)
        reaches_last = reaches_last || reached[static_cast<std::size_t>(x)];
    if (!reaches_last) return false;

    // Step 2, where step 1 leaves it open: the fewest and the most steps that reach each value.
    // Every chain to a value takes a number of steps between the two, so a chain of exactly
    // words - 1 steps to the last value needs those to hold it. The values before each one's
    // reach, low to high below it, form a window that only moves on, so two queues hold the
    // fewest and the most within it.
    struct Reach {
        std::int64_t value, fewest, most;
    };
    std::vector<Reach> reach{{start, 0, 0}};
    std::deque<std::size_t> fewest, most;
    std::size_t next = 0;
    for (std::size_t p = first_end + 1; p < before.size(); ++p) {
        const std::int64_t x = before[p];
        if (x == reach.back().value) continue;
        for (; next < reach.size() && reach[next].value <= x - low; ++next) {
            if (reach[next].fewest < 0) continue;
            while (!fewest.empty() && reach[fewest.back()].fewest >= reach[next].fewest)
                fewest.pop_back();
            fewest.push_back(next);
            while (!most.empty() && reach[most.back()].most <= reach[next].most) most.pop_back();
            most.push_back(next);
        }
        while (!fewest.empty() && reach[fewest.front()].value < x - high) fewest.pop_front();
        while (!most.empty() && reach[most.front()].value < x - high) most.pop_front();
        if (fewest.empty())
            reach.push_back({x, -1, -1});
        else
            reach.push_back({x, reach[fewest.front()].fewest + 1, reach[most.front()].most + 1});
    }
    return std::any_of(reach.begin(), reach.end(), [&](const Reach& r) {
        return r.fewest >= 0 && r.value >= last_from && r.value <= last_to &&
               r.fewest <= words - 1 && words - 1 <= r.most;
    });
}

std::optional<ChainEnds> ends_fewest_at_edges(std::span<const std::int64_t> before,
                                              std::int64_t words, std::int64_t low,
                                              std::int64_t high, std::int64_t most_states,
                                              std::span<const std::int64_t> line_bytes) {
    const auto size = static_cast<std::int64_t>(before.size()) - 1;
    const std::int64_t all = before.back(), start = before[first_end];
    const std::int64_t values = all - start + 1, steps = words - 1;
    const auto at = [](auto& table, std::int64_t x) -> auto& {
        return table[static_cast<std::size_t>(x)];
    };
    // Value x (the seconds before, less `start`) and its last position before the list's end,
    // where the last line still has a byte; -1 for a value that no position has.
    std::vector<std::int64_t> last_at(static_cast<std::size_t>(values), -1);
    for (std::int64_t p = first_end; p < size; ++p) at(last_at, before[p] - start) = p;
    const auto edge = [&](std::int64_t seconds) {
        return seconds == low || seconds == high ? 1 : 0;
    };
    // The last line's start: it leaves the first word its share, and the last line its bytes.
    const auto is_last = [&](std::int64_t x) {
        return all - x >= low && all - x <= high &&
               (line_bytes.empty() || size - at(last_at, x) >= line_bytes.back());
    };
    // Whether line k - 1, from the end with value from to the end with value to, is long enough;
    // the first line starts at position 0.
    const auto holds = [&](std::int64_t from, std::int64_t to, std::int64_t k) {
        return line_bytes.empty() || at(last_at, to) - (from == 0 ? 0 : at(last_at, from)) >=
                                         line_bytes[static_cast<std::size_t>(k - 1)];
    };

    // Step 1: the counts of steps a value may be reached in, from the start and to the end. A
    // value's counts are those between the fewest and the most steps from the start, and
    // between words - 1 less the most and the fewest from it to the last line's start.
    std::vector<std::int64_t> from_least(static_cast<std::size_t>(values), none),
        from_most(static_cast<std::size_t>(values), none),
        to_least(static_cast<std::size_t>(values), none),
        to_most(static_cast<std::size_t>(values), none);
    at(from_least, 0) = at(from_most, 0) = 0;
    for (std::int64_t x = 1; x < values; ++x) {
        if (at(last_at, x) < 0) continue;
        for (std::int64_t d = low; d <= high && d <= x; ++d) {
            if (at(from_most, x - d) != none)
                take_counts(at(from_least, x), at(from_most, x), at(from_least, x - d) + 1,
                            at(from_most, x - d) + 1);
        }
    }
    for (std::int64_t x = values - 1; x >= 0; --x) {
        if (x > 0 && at(last_at, x) < 0) continue;
        if (is_last(x)) at(to_least, x) = at(to_most, x) = 0;
        for (std::int64_t d = low; d <= high && x + d < values; ++d) {
            if (at(to_most, x + d) != none)
                take_counts(at(to_least, x), at(to_most, x), at(to_least, x + d) + 1,
                            at(to_most, x + d) + 1);
        }
    }
    std::vector<std::int64_t> first_count(static_cast<std::size_t>(values), 0),
        offset(static_cast<std::size_t>(values) + 1, 0);
    for (std::int64_t x = 0; x < values; ++x) {
        std::int64_t counts = 0;
        if (at(from_most, x) != none && at(to_most, x) != none) {
            at(first_count, x) = std::max(at(from_least, x), steps - at(to_most, x));
            counts = std::max<std::int64_t>(
                0, std::min(at(from_most, x), steps - at(to_least, x)) - at(first_count, x) + 1);
        }
        at(offset, x + 1) = at(offset, x) + counts;
        if (at(offset, x + 1) > most_states) return std::nullopt;
    }

    // Step 2: for each value and count, the fewest edge steps of a chain that reaches it so.
    constexpr auto unreached = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int32_t> edges(static_cast<std::size_t>(offset.back()), unreached);
    const auto cell = [&](std::int64_t x, std::int64_t k) -> std::int32_t* {
        const std::int64_t i = k - at(first_count, x);
        if (i < 0 || at(offset, x) + i >= at(offset, x + 1)) return nullptr;
        return &edges[static_cast<std::size_t>(at(offset, x) + i)];
    };
    if (!cell(0, 0)) return std::nullopt;  // no chain of words - 1 steps leaves the start
    *cell(0, 0) = 0;
    for (std::int64_t x = 1; x < values; ++x)
        for (std::int64_t k = at(first_count, x); cell(x, k); ++k)
            for (std::int64_t d = low; d <= high && d <= x; ++d)
                if (const std::int32_t* from = cell(x - d, k - 1);
                    from && *from != unreached && holds(x - d, x, k))
                    *cell(x, k) = std::min(*cell(x, k), *from + edge(d));

    // Step 3: the last line's start with the fewest in all, then the chain read back to the
    // start, each step nearest the mean among those that keep the fewest.
    std::int64_t last = none, fewest = unreached;
    for (std::int64_t x = 0; x < values; ++x) {
        const std::int32_t* here = cell(x, steps);
        if (!is_last(x) || !here || *here == unreached) continue;
        if (*here + edge(all - x) < fewest) {
            fewest = *here + edge(all - x);
            last = x;
        }
    }
    if (last == none) return std::nullopt;
    std::vector<std::int64_t> by_nearness;
    for (std::int64_t d = low; d <= high; ++d) by_nearness.push_back(d);
    std::stable_sort(by_nearness.begin(), by_nearness.end(), [&](std::int64_t a, std::int64_t b) {
        return std::abs(a * words - all) < std::abs(b * words - all);
    });
    ChainEnds chain{std::vector<std::int64_t>(static_cast<std::size_t>(steps)), fewest};
    std::vector<std::int64_t>& ends = chain.ends;
    for (std::int64_t x = last, k = steps; k > 0; --k) {
        at(ends, k - 1) = at(last_at, x);
        for (const std::int64_t d : by_nearness) {
            const std::int32_t* from = d <= x ? cell(x - d, k - 1) : nullptr;
            if (from && *from != unreached && holds(x - d, x, k) &&
                *from + edge(d) == *cell(x, k)) {
                x -= d;
                break;
            }
        }
    }
    return chain;
}

}  // namespace wotd
