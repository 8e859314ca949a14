#include "size_search.h"

#include <algorithm>
#include <array>

#include "line_rules.h"
#include "position.h"

namespace wotd {

AnySizeSeconds::AnySizeSeconds() : values_(reachable_bytes), below_(reachable_bytes + 1, 0) {
    // A list of 65,535 bytes: no value wraps, so its positions' seconds are the values'.
    std::array<std::int32_t, reachable_bytes> seconds{};
    count_seconds_drawing(reachable_bytes, seconds);
    for (std::size_t v = 0; v < seconds.size(); ++v) below_[v + 1] = below_[v] + seconds[v];
}

std::optional<bool> chain_at_size(const AnySizeSeconds& seconds, std::int64_t size,
                                  std::int64_t words, std::int64_t low, std::int64_t high,
                                  std::int64_t& work, std::int64_t work_limit) {
    // The chain starts past positions 0 to 5, which read the first line, and its last value,
    // the last line's start, leaves the first word its share with them.
    constexpr std::int64_t first_end = last_first_line_position + 1;
    if (size <= first_end || words < 1) return false;
    const std::int64_t all = seconds.before(size, size), start = seconds.before(size, first_end);
    const std::int64_t last_from = start + all - high, last_to = start + all - low;
    const std::int64_t steps = words - 1;
    // The first position whose seconds before reach `value` (past the list where none does).
    const auto first_reaching = [&](std::int64_t value) {
        std::int64_t from = first_end, to = size + 1;
        while (from < to) {
            const std::int64_t middle = from + (to - from) / 2;
            ++work;
            if (seconds.before(size, middle) < value)
                from = middle + 1;
            else
                to = middle;
        }
        return from;
    };
    std::vector<std::int64_t> reached{start}, next;
    for (std::int64_t k = 1; k <= steps; ++k) {
        if (work > work_limit) return std::nullopt;
        // Values of k steps that the steps left can still take into the last line's start.
        const std::int64_t from = std::max(reached.front() + low, last_from - (steps - k) * high);
        const std::int64_t to = std::min(reached.back() + high, last_to - (steps - k) * low);
        next.clear();
        std::size_t below = 0;  // the first reached value that may lie low to high below
        for (std::int64_t p = first_reaching(from), last = -1; p <= size; ++p) {
            ++work;
            const std::int64_t value = seconds.before(size, p);
            if (value > to) break;
            if (value == last) continue;
            last = value;
            while (below < reached.size() && reached[below] < value - high) ++below;
            if (below < reached.size() && reached[below] <= value - low) next.push_back(value);
        }
        if (next.empty()) return false;
        std::swap(reached, next);
    }
    // No steps for one word: the first word takes every second.
    return steps > 0 || (low <= all && all <= high);
}

}  // namespace wotd
