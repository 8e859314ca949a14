#include "line_end_chain.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "line_rules.h"

namespace wotd {

namespace {

// The chain starts past positions 0 to 5, which read the first line.
constexpr std::size_t first_end = last_first_line_position + 1;

constexpr std::int64_t none = -1;

// The fewest and the most steps of `low` to `high` (low at least 1) by which a chain reaches each
// value from an origin, stepping only on values; none where none does. An origin is reached in
// no steps, and in more where steps reach it too.
struct StepCounts {
    std::vector<std::int64_t> least, most;
};
StepCounts count_steps(const std::vector<char>& is_value, const std::vector<char>& is_origin,
                       std::int64_t low, std::int64_t high) {
    const std::size_t values = is_value.size();
    StepCounts counts{std::vector<std::int64_t>(values, none),
                      std::vector<std::int64_t>(values, none)};
    // The values low to high below each one form a window that only moves on, so two queues
    // hold the fewest and the most within it: each a vector of values, from its `front` on.
    struct Queue {
        std::vector<std::size_t> values;
        std::size_t front = 0;
        bool empty() const { return front == values.size(); }
    };
    Queue fewest, most;
    const auto enter = [](Queue& queue, std::size_t value, auto&& keeps) {
        while (!queue.empty() && !keeps(queue.values.back())) queue.values.pop_back();
        queue.values.push_back(value);
    };
    for (std::size_t x = 0; x < values; ++x) {
        if (x >= static_cast<std::size_t>(low)) {
            const std::size_t y = x - static_cast<std::size_t>(low);
            if (counts.least[y] != none) {
                enter(fewest, y,
                      [&](std::size_t kept) { return counts.least[kept] < counts.least[y]; });
                enter(most, y,
                      [&](std::size_t kept) { return counts.most[kept] > counts.most[y]; });
            }
        }
        for (Queue* queue : {&fewest, &most})
            while (!queue->empty() && static_cast<std::int64_t>(queue->values[queue->front]) <
                                          static_cast<std::int64_t>(x) - high)
                ++queue->front;
        if (!is_value[x]) continue;
        if (is_origin[x]) counts.least[x] = counts.most[x] = 0;
        if (fewest.empty()) continue;
        const std::int64_t least = counts.least[fewest.values[fewest.front]] + 1;
        counts.least[x] = counts.least[x] == none ? least : std::min(counts.least[x], least);
        counts.most[x] = std::max(counts.most[x], counts.most[most.values[most.front]] + 1);
    }
    return counts;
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
    std::vector<char> is_value(static_cast<std::size_t>(values), 0);
    for (std::size_t p = first_end; p < before.size(); ++p)
        is_value[static_cast<std::size_t>(before[p] - start)] = 1;
    std::vector<char> reached = is_value;
    std::int64_t window = 0;  // the values reached from x - high to x - low
    for (std::int64_t x = 1; x < values; ++x) {
        if (x - low >= 0) window += reached[static_cast<std::size_t>(x - low)];
        if (x - high > 0) window -= reached[static_cast<std::size_t>(x - high - 1)];
        char& here = reached[static_cast<std::size_t>(x)];
        here = static_cast<char>(here & (window > 0));  // no branch: the values come at random
    }
    const std::int64_t last_first = std::max<std::int64_t>(last_from - start, 0),
                       last_final = std::min(last_to - start, values - 1);
    bool reaches_last = false;
    for (std::int64_t x = last_first; x <= last_final; ++x)
        reaches_last = reaches_last || reached[static_cast<std::size_t>(x)];
    if (!reaches_last) return false;

    // Step 2, where step 1 leaves it open: the fewest and the most steps that reach each value.
    // Every chain to a value takes a number of steps between the two, so a chain of exactly
    // words - 1 steps to the last value needs those to hold it.
    std::vector<char> is_origin(is_value.size(), 0);
    is_origin[0] = 1;
    const StepCounts counts = count_steps(is_value, is_origin, low, high);
    for (std::int64_t x = last_first; x <= last_final; ++x) {
        const auto i = static_cast<std::size_t>(x);
        if (counts.least[i] != none && counts.least[i] <= words - 1 && words - 1 <= counts.most[i])
            return true;
    }
    return false;
}

namespace {

// A table's entry at a value or a position.
template <typename Table>
decltype(auto) at(Table& table, std::int64_t x) {
    return table[static_cast<std::size_t>(x)];
}

// The search for the chain with the fewest steps at the band's edges, in three steps over the
// values of the seconds before a line end (less those before the first end, `start`).
class EdgeSearch {
public:
    EdgeSearch(std::span<const std::int64_t> before, std::int64_t words, std::int64_t low,
               std::int64_t high, std::span<const std::int64_t> line_bytes)
        : words_(words),
          low_(low),
          high_(high),
          line_bytes_(line_bytes),
          size_(static_cast<std::int64_t>(before.size()) - 1),
          all_(before.back()),
          start_(before[first_end]),
          values_(all_ - start_ + 1),
          steps_(words - 1),
          last_at_(static_cast<std::size_t>(values_), -1) {
        for (std::int64_t p = first_end; p < size_; ++p) at(last_at_, before[p] - start_) = p;
    }

    // Step 1: the counts of steps a value may be reached in, from the start and to the end. A
    // value's counts are those between the fewest and the most steps from the start, and
    // between words - 1 less the most and the fewest from it to the last line's start.
    // Backwards, from the last line's starts, the same count runs over the values reversed.
    // False where they are more than `most_states` in all.
    bool count_reachable(std::int64_t most_states) {
        const auto count = static_cast<std::size_t>(values_);
        std::vector<char> is_value(count), is_start(count, 0), reversed_value(count),
            is_last_start(count);
        for (std::size_t x = 0; x < count; ++x) {
            is_value[x] = x == 0 || last_at_[x] >= 0;
            reversed_value[count - 1 - x] = is_value[x];
            is_last_start[count - 1 - x] = is_value[x] && is_last(static_cast<std::int64_t>(x));
        }
        is_start[0] = 1;
        const StepCounts from = count_steps(is_value, is_start, low_, high_);
        StepCounts to = count_steps(reversed_value, is_last_start, low_, high_);
        std::reverse(to.least.begin(), to.least.end());
        std::reverse(to.most.begin(), to.most.end());
        first_count_.assign(count, 0);
        offset_.assign(count + 1, 0);
        for (std::int64_t x = 0; x < values_; ++x) {
            std::int64_t counts = 0;
            if (at(from.most, x) != none && at(to.most, x) != none) {
                at(first_count_, x) = std::max(at(from.least, x), steps_ - at(to.most, x));
                counts =
                    std::max<std::int64_t>(0, std::min(at(from.most, x), steps_ - at(to.least, x)) -
                                                  at(first_count_, x) + 1);
            }
            at(offset_, x + 1) = at(offset_, x) + counts;
            if (at(offset_, x + 1) > most_states) return false;
        }
        return true;
    }

    // Step 2: for each value and count, the fewest edge steps of a chain that reaches it so.
    // False where no chain of words - 1 steps leaves the start.
    bool count_fewest_edges() {
        edges_.assign(static_cast<std::size_t>(offset_.back()), unreached);
        if (!cell(0, 0)) return false;
        *cell(0, 0) = 0;
        for (std::int64_t x = 1; x < values_; ++x)
            for (std::int64_t k = at(first_count_, x); cell(x, k); ++k)
                for (std::int64_t d = low_; d <= high_ && d <= x; ++d)
                    if (const std::int32_t* from = cell(x - d, k - 1);
                        from && *from != unreached && holds(x - d, x, k))
                        *cell(x, k) = std::min(*cell(x, k), *from + edge(d));
        return true;
    }

    // Step 3: the last line's start with the fewest in all, then the chain read back to the
    // start, each step nearest the mean among those that keep the fewest.
    std::optional<ChainEnds> chain() {
        std::int64_t last = none, fewest = unreached;
        for (std::int64_t x = 0; x < values_; ++x) {
            const std::int32_t* here = cell(x, steps_);
            if (!is_last(x) || !here || *here == unreached) continue;
            if (*here + edge(all_ - x) < fewest) {
                fewest = *here + edge(all_ - x);
                last = x;
            }
        }
        if (last == none) return std::nullopt;
        std::vector<std::int64_t> by_nearness;
        for (std::int64_t d = low_; d <= high_; ++d) by_nearness.push_back(d);
        std::stable_sort(by_nearness.begin(), by_nearness.end(),
                         [&](std::int64_t a, std::int64_t b) {
                             return std::abs(a * words_ - all_) < std::abs(b * words_ - all_);
                         });
        ChainEnds found{std::vector<std::int64_t>(static_cast<std::size_t>(steps_)), fewest};
        for (std::int64_t x = last, k = steps_; k > 0; --k) {
            at(found.ends, k - 1) = at(last_at_, x);
            for (const std::int64_t d : by_nearness) {
                const std::int32_t* from = d <= x ? cell(x - d, k - 1) : nullptr;
                if (from && *from != unreached && holds(x - d, x, k) &&
                    *from + edge(d) == *cell(x, k)) {
                    x -= d;
                    break;
                }
            }
        }
        return found;
    }

private:
    static constexpr auto unreached = std::numeric_limits<std::int32_t>::max();

    std::int32_t edge(std::int64_t seconds) const {
        return seconds == low_ || seconds == high_ ? 1 : 0;
    }
    // The last line's start: it leaves the first word its share, and the last line its bytes.
    bool is_last(std::int64_t x) const {
        return all_ - x >= low_ && all_ - x <= high_ &&
               (line_bytes_.empty() || size_ - at(last_at_, x) >= line_bytes_.back());
    }
    // Whether line k - 1, from the end with value `from` to the end with value `to`, is long
    // enough; the first line starts at position 0.
    bool holds(std::int64_t from, std::int64_t to, std::int64_t k) const {
        return line_bytes_.empty() || at(last_at_, to) - (from == 0 ? 0 : at(last_at_, from)) >=
                                          line_bytes_[static_cast<std::size_t>(k - 1)];
    }
    // The fewest edge steps to value x in k steps; null where k is not among its counts.
    std::int32_t* cell(std::int64_t x, std::int64_t k) {
        const std::int64_t i = k - at(first_count_, x);
        if (i < 0 || at(offset_, x) + i >= at(offset_, x + 1)) return nullptr;
        return &edges_[static_cast<std::size_t>(at(offset_, x) + i)];
    }

    const std::int64_t words_, low_, high_;
    const std::span<const std::int64_t> line_bytes_;
    const std::int64_t size_, all_, start_, values_, steps_;
    // Value x and its last position before the list's end, where the last line still has a
    // byte; -1 for a value that no position has.
    std::vector<std::int64_t> last_at_;
    // For each value, its first count and where its counts begin in `edges_`.
    std::vector<std::int64_t> first_count_, offset_;
    std::vector<std::int32_t> edges_;
};

}  // namespace

std::optional<ChainEnds> ends_fewest_at_edges(std::span<const std::int64_t> before,
                                              std::int64_t words, std::int64_t low,
                                              std::int64_t high, std::int64_t most_states,
                                              std::span<const std::int64_t> line_bytes) {
    EdgeSearch search(before, words, low, high, line_bytes);
    if (!search.count_reachable(most_states) || !search.count_fewest_edges()) return std::nullopt;
    return search.chain();
}

}  // namespace wotd
