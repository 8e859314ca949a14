#include "order_search.h"

#include <algorithm>
#include <cmath>

#include "line_rules.h"
#include "position.h"

namespace wotd {

std::vector<std::size_t> improve_order(const WordLines& lines, std::vector<std::size_t> order,
                                       const PositionSeconds& seconds) {
    // Swaps of words up to 12 lines apart, in up to 40 passes. Twice as far, in five times the
    // passes, narrowed 800 mixed words' spread by 2 seconds and the shipped words' not at all,
    // at one and a half times the time.
    constexpr std::size_t reach = 12, passes = 40;
    const std::size_t n = order.size();
    const double mean = static_cast<double>(seconds_in_cycle) / static_cast<double>(n);
    std::vector<std::int64_t> lengths = lengths_in(lines, order);
    const std::int64_t first_six = seconds_at_first_six(seconds);
    std::vector<std::int64_t> starts(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k) starts[k + 1] = starts[k] + lengths[k];

    // Line k's positions show word k + 1 (the last line's, word 0), less those lost.
    const auto lost_in = [&](std::size_t k) {
        return seconds_lost(seconds, lengths[k], starts[k]);
    };
    const auto shown_after = [&](std::size_t k) {
        return seconds_between(seconds, starts[k], starts[k + 1]) - lost_in(k) +
               (k + 1 == n ? first_six : 0);
    };
    const auto square = [&](std::int64_t s) {
        const double off = static_cast<double>(s) - mean;
        return off * off;
    };
    // The cost of lines i to j: what their positions lose, and the squares of what they show.
    const auto cost = [&](std::size_t i, std::size_t j) {
        Unevenness part;
        for (std::size_t k = i; k <= j; ++k) {
            part.lost += lost_in(k);
            part.squares += square(shown_after(k));
        }
        return part;
    };
    const auto swap_lines = [&](std::size_t i, std::size_t j) {
        std::swap(order[i], order[j]);
        std::swap(lengths[i], lengths[j]);
        for (std::size_t k = i; k < j; ++k) starts[k + 1] = starts[k] + lengths[k];
    };

    for (std::size_t pass = 0; pass < passes; ++pass) {
        bool better = false;
        for (std::size_t distance = 1; distance <= reach; ++distance) {
            for (std::size_t i = 0; i + distance < n; ++i) {
                const std::size_t j = i + distance;
                const Unevenness before = cost(i, j);
                swap_lines(i, j);
                if (cost(i, j) < before)
                    better = true;
                else
                    swap_lines(i, j);
            }
        }
        if (!better) break;
    }
    return order;
}

std::optional<std::vector<std::size_t>> order_keeping_words_whole(const WordLines& lines,
                                                                  const PositionSeconds& seconds) {
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    const auto full = static_cast<std::size_t>(max_word_length) + line_end_bytes;
    std::vector<std::vector<std::size_t>> of_length(full + 1);
    const std::size_t n = lines.bytes.size();
    for (std::size_t w = 0; w < n; ++w)
        of_length[static_cast<std::size_t>(lines.bytes[w])].push_back(w);
    // Where a 38-byte word may start: the first line, or where no second lands.
    const auto whole_at = [&](std::int64_t start) {
        return start < size && seconds_lost(seconds, static_cast<std::int64_t>(full), start) == 0;
    };
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto random_below = [&state](std::size_t bound) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>((state >> 33) % bound);
    };
    constexpr int tries = 200;
    for (int attempt = 0; attempt < tries; ++attempt) {
        std::vector<std::size_t> left(full + 1);
        for (std::size_t l = 0; l <= full; ++l) left[l] = of_length[l].size();
        std::vector<std::size_t> lengths;
        std::int64_t start = 0;
        const auto pick = [&](auto&& good) {  // a length left that `good` likes, at random
            std::vector<std::size_t> liked;
            for (std::size_t l = 1; l < full; ++l)
                if (left[l] > 0 && good(l)) liked.push_back(l);
            return liked.empty() ? std::size_t{0} : liked[random_below(liked.size())];
        };
        while (lengths.size() < n) {
            std::size_t length = 0;
            if (left[full] > 0 && whole_at(start)) {
                length = full;
            } else if (left[full] > 0) {
                length = pick([&](std::size_t l) { return whole_at(start + l); });
                if (length == 0)
                    length = pick([&](std::size_t l) {
                        for (std::size_t next = 1; next < full; ++next)
                            if (left[next] > (next == l) && whole_at(start + l + next)) return true;
                        return false;
                    });
            }
            if (length == 0)
                length = pick([&](std::size_t l) {
                    return attempt == 0 ? left[l] == *std::max_element(left.begin(), left.end() - 1)
                                        : true;
                });
            if (length == 0) break;  // only 38-byte words left, and nowhere to put them
            --left[length];
            lengths.push_back(length);
            start += static_cast<std::int64_t>(length);
        }
        if (lengths.size() != n) continue;
        std::vector<std::size_t> order, taken(full + 1, 0);
        for (const std::size_t length : lengths)
            order.push_back(of_length[length][taken[length]++]);
        return order;
    }
    return std::nullopt;
}

}  // namespace wotd
