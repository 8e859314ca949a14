#include "balance.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <numeric>
#include <string_view>

#include "line_end_chain.h"
#include "line_rules.h"
#include "position.h"

namespace wotd {

namespace {

// The seconds that draw each position of a list of `size` bytes, and their running sum.
struct PositionSeconds {
    std::vector<std::int64_t> at;     // at[p]: seconds at position p
    std::vector<std::int64_t> below;  // below[p]: seconds at positions before p
    // For each count s of seconds: the first p at which below[p] reaches s, and the last at
    // which it is at most s.
    std::vector<std::int64_t> first_reaching, last_within;
};

PositionSeconds position_seconds(std::int64_t size) {
    PositionSeconds seconds;
    seconds.at.assign(static_cast<std::size_t>(size), 0);
    for (std::int64_t second = 0; second < seconds_in_cycle; ++second)
        ++seconds.at[static_cast<std::size_t>(position_for_second(second, size))];
    seconds.below.assign(seconds.at.size() + 1, 0);
    std::partial_sum(seconds.at.begin(), seconds.at.end(), seconds.below.begin() + 1);
    const auto total = static_cast<std::size_t>(seconds.below.back());
    const std::size_t last = seconds.at.size();
    std::size_t first = 0, within = 0;
    for (std::size_t s = 0; s <= total; ++s) {
        const auto count = static_cast<std::int64_t>(s);
        while (seconds.below[first] < count) ++first;
        while (within < last && seconds.below[within + 1] <= count) ++within;
        seconds.first_reaching.push_back(static_cast<std::int64_t>(first));
        seconds.last_within.push_back(static_cast<std::int64_t>(within));
    }
    return seconds;
}

// The seconds at positions 0 to 5, which show the first line whatever the lines are.
std::int64_t seconds_at_first_six(const PositionSeconds& seconds) {
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    return seconds.below[static_cast<std::size_t>(std::min(size, last_first_line_position + 1))];
}

// The seconds at positions from `from` to `to`, leaving out 0 to 5, which show the first line.
std::int64_t seconds_between(const PositionSeconds& seconds, std::int64_t from, std::int64_t to) {
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    const auto clip = [&](std::int64_t p) {
        return static_cast<std::size_t>(std::clamp(p, last_first_line_position + 1, size));
    };
    return std::max<std::int64_t>(0, seconds.below[clip(to)] - seconds.below[clip(from)]);
}

// Runs of consecutive positions, in order.
struct Run {
    std::int64_t first = 0, last = 0;
};

// The questions the search asks of the positions' seconds, at any position or count.
class SecondsLookup {
public:
    explicit SecondsLookup(const PositionSeconds& seconds)
        : seconds_(seconds),
          size_(static_cast<std::int64_t>(seconds.at.size())),
          total_(static_cast<std::int64_t>(seconds.first_reaching.size()) - 1) {}

    std::int64_t size() const { return size_; }
    std::int64_t all() const { return seconds_.below.back(); }
    std::int64_t at(std::int64_t p) const { return seconds_.at[static_cast<std::size_t>(p)]; }
    // The seconds before position p that show a word after a skip read: 0 to 5 left out.
    std::int64_t below(std::int64_t p) const {
        return seconds_.below[static_cast<std::size_t>(std::max(p, first_skipping))];
    }
    // The first position at which the seconds before reach `s` (past the list if none).
    std::int64_t first_reaching(std::int64_t s) const {
        return s <= 0       ? 0
               : s > total_ ? size_ + 1
                            : seconds_.first_reaching[static_cast<std::size_t>(s)];
    }
    // The last position at which the seconds before are at most `s` (-1 if none).
    std::int64_t last_within(std::int64_t s) const {
        return s < 0 ? -1 : s >= total_ ? size_ : seconds_.last_within[static_cast<std::size_t>(s)];
    }

    static constexpr std::int64_t first_skipping = last_first_line_position + 1;

private:
    const PositionSeconds& seconds_;
    std::int64_t size_, total_;
};

// Step 1 of padding: where each line may end. ends[k] holds the runs of positions where line
// k may end such that every word up to line k + 1 gets seconds within [low, high] (line k covers
// [end of line k - 1, end of line k), and its positions from 6 on show word k + 1), and enough
// room is left for the lines after it. Nothing when some line has no such end.
std::optional<std::vector<std::vector<Run>>> reachable_ends(
    const std::vector<std::int64_t>& lengths, const SecondsLookup& seconds, std::int64_t low,
    std::int64_t high) {
    const std::size_t n = lengths.size();
    // room[k]: the bytes that the lines after line k need at least.
    std::vector<std::int64_t> room(n, 0);
    for (std::size_t k = n - 1; k-- > 0;) room[k] = room[k + 1] + lengths[k + 1];

    std::vector<std::vector<Run>> ends(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        std::vector<Run>& next = ends[k];
        // A word that would show empty where a second lands on its first character must start
        // where none does.
        const bool unseen = shows_empty_from_first_character(lengths[k + 1] - line_end_bytes);
        const auto add = [&](std::int64_t from, std::int64_t to) {
            if (!next.empty()) from = std::max(from, next.back().last + 1);
            for (std::int64_t p = from; p <= to; ++p) {
                if (unseen && seconds.at(p) != 0) continue;
                if (!next.empty() && next.back().last + 1 == p)
                    next.back().last = p;
                else
                    next.push_back({p, p});
                if (!unseen) {  // the rest of the range joins this run at once
                    next.back().last = to;
                    break;
                }
            }
        };
        // The ends that line k may have when it starts at `start`.
        const auto reach_from = [&](std::int64_t start) {
            const std::int64_t before = seconds.below(start);
            const std::int64_t from =
                std::max({start + lengths[k], seconds.first_reaching(before + low),
                          SecondsLookup::first_skipping});
            const std::int64_t to =
                std::min(seconds.last_within(before + high), seconds.size() - room[k]);
            if (from <= to) add(from, to);
        };
        if (k == 0) {
            reach_from(0);
        } else {
            // A start past one that no second draws has the same seconds before it as that
            // one, so its ends are among that one's: only the others need looking at.
            for (const Run& run : ends[k - 1])
                for (std::int64_t start = run.first; start <= run.last; ++start)
                    if (start == run.first || start <= SecondsLookup::first_skipping ||
                        seconds.at(start - 1) != 0)
                        reach_from(start);
        }
        if (next.empty()) return std::nullopt;
    }
    return ends;
}

// Step 2 of padding: one end for each line, read back from the last. The last line's positions
// and the first six show the first word; then, line by line, an end from which the line after
// it is reached. Of the ends that keep a word in the band, the one that gives it the seconds
// nearest the mean is taken, so that most words sit near the mean.
std::optional<std::vector<std::int64_t>> nearest_ends(const std::vector<std::vector<Run>>& ends,
                                                      const std::vector<std::int64_t>& lengths,
                                                      const SecondsLookup& seconds,
                                                      std::int64_t first_six, std::int64_t low,
                                                      std::int64_t high) {
    const std::size_t n = lengths.size();
    std::vector<std::int64_t> chosen(n, seconds.size());
    const std::int64_t all = seconds.all();
    const double mean = static_cast<double>(all) / static_cast<double>(n);
    // In `runs`, between `from` and `to`, the end nearest `target`.
    const auto nearest_in = [](const std::vector<Run>& runs, std::int64_t from, std::int64_t to,
                               std::int64_t target, std::int64_t& into) {
        bool found = false;
        for (const Run& run : runs) {
            const std::int64_t first = std::max(run.first, from), last = std::min(run.last, to);
            if (first > last) continue;
            const std::int64_t here = std::clamp(target, first, last);
            if (!found || std::abs(here - target) < std::abs(into - target)) into = here;
            found = true;
        }
        return found;
    };
    const auto at_least = [&](double s) { return seconds.first_reaching(std::llround(s)); };
    if (n >= 2) {
        // The first word gets first_six + all - below(end of line n - 2).
        const std::int64_t from = seconds.first_reaching(first_six + all - high);
        const std::int64_t to =
            std::min(seconds.last_within(first_six + all - low), seconds.size() - lengths[n - 1]);
        const std::int64_t target = at_least(static_cast<double>(first_six + all) - mean);
        if (!nearest_in(ends[n - 2], from, to, target, chosen[n - 2])) return std::nullopt;
    }
    for (std::size_t k = n - 2; k-- > 0;) {
        const std::int64_t end = chosen[k + 1], at_end = seconds.below(end);
        const std::int64_t from = seconds.first_reaching(at_end - high);
        const std::int64_t to = std::min(seconds.last_within(at_end - low), end - lengths[k + 1]);
        const std::int64_t target = at_least(static_cast<double>(at_end) - mean);
        if (!nearest_in(ends[k], from, to, target, chosen[k])) return std::nullopt;
    }
    return chosen;
}

// Step 3 of padding: the ends moved, each within 64 positions of step 2's, so that as few
// words as can be sit at the band's edges (low or high), and, of those layouts, the words'
// seconds lie nearest the mean. (Over every end step 1 found, this would cost memory and time
// by the line times the ends a line may have: for 5,000 words, a gigabyte.) A pass over the
// lines in order: for each end a line may have, the best layout of the lines up to it, taken
// from the ends the line before may have that give the word between its seconds in the band.
// Those ends lie in one stretch that moves only forwards as the end does, so a queue of the
// best among them does the taking. Then the layout is read back from the last line, whose
// positions and the first six show the first word. Step 2's layout is among those weighed, so
// this is never worse.
std::optional<std::vector<std::int64_t>> fewest_at_edges(
    const std::vector<std::vector<Run>>& reachable, const std::vector<std::int64_t>& near,
    const std::vector<std::int64_t>& lengths, const SecondsLookup& seconds, std::int64_t first_six,
    std::int64_t low, std::int64_t high) {
    constexpr std::int64_t moved_at_most = 64;
    const std::size_t n = lengths.size();
    // Step 2's ends, and those step 1 found within reach of them.
    std::vector<std::vector<Run>> ends(reachable.size());
    for (std::size_t k = 0; k < reachable.size(); ++k)
        for (const Run& run : reachable[k]) {
            const Run kept{std::max(run.first, near[k] - moved_at_most),
                           std::min(run.last, near[k] + moved_at_most)};
            if (kept.first <= kept.last) ends[k].push_back(kept);
        }
    const std::int64_t all = seconds.all();
    const auto count = static_cast<std::int64_t>(n);
    // What a word costs: whether it sits at an edge, then how far it is from the mean (in
    // seconds times the words, to stay in integers).
    using Cost = std::pair<std::int64_t, std::int64_t>;
    const auto cost_of = [&](std::int64_t word_seconds) {
        return Cost{word_seconds == low || word_seconds == high ? 1 : 0,
                    std::abs(word_seconds * count - all)};
    };
    const auto plus = [](Cost a, Cost b) { return Cost{a.first + b.first, a.second + b.second}; };
    std::vector<std::int64_t> chosen(n, seconds.size());
    if (n < 2) return chosen;

    // For each line's ends, in order: the end, the best cost up to it, and the end before it.
    struct Entry {
        std::int64_t end;
        Cost cost;
        std::size_t from;  // index into the line before's entries
    };
    std::vector<std::vector<Entry>> best(n - 1);
    for (const Run& run : ends[0])
        for (std::int64_t end = run.first; end <= run.last; ++end) {
            const std::int64_t word_seconds = seconds.below(end) - seconds.below(0);
            if (word_seconds >= low && word_seconds <= high)
                best[0].push_back({end, cost_of(word_seconds), 0});
        }
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const std::vector<Entry>& before = best[k - 1];
        std::deque<std::size_t> queue;  // indices into `before`, their costs rising
        std::size_t next = 0;           // the next of `before` not yet queued
        for (const Run& run : ends[k])
            for (std::int64_t end = run.first; end <= run.last; ++end) {
                const std::int64_t at_end = seconds.below(end);
                // The ends before: the word between gets at_end - below(them) in [low, high],
                // and line k, between them, holds its word.
                const std::int64_t from = seconds.first_reaching(at_end - high);
                const std::int64_t to =
                    std::min(seconds.last_within(at_end - low), end - lengths[k]);
                for (; next < before.size() && before[next].end <= to; ++next) {
                    while (!queue.empty() && !(before[queue.back()].cost < before[next].cost))
                        queue.pop_back();
                    queue.push_back(next);
                }
                while (!queue.empty() && before[queue.front()].end < from) queue.pop_front();
                if (queue.empty()) continue;
                const Entry& previous = before[queue.front()];
                best[k].push_back(
                    {end, plus(previous.cost, cost_of(at_end - seconds.below(previous.end))),
                     queue.front()});
            }
        if (best[k].empty()) return std::nullopt;
    }
    // The last line: from its start to the list's end, with the first six, shows word 0.
    std::optional<std::size_t> last;
    Cost last_cost;
    for (std::size_t i = 0; i < best[n - 2].size(); ++i) {
        const Entry& entry = best[n - 2][i];
        const std::int64_t word_seconds = first_six + all - seconds.below(entry.end);
        if (word_seconds < low || word_seconds > high ||
            entry.end > seconds.size() - lengths[n - 1])
            continue;
        const Cost total = plus(entry.cost, cost_of(word_seconds));
        if (!last || total < last_cost) {
            last = i;
            last_cost = total;
        }
    }
    if (!last) return std::nullopt;
    for (std::size_t k = n - 1, i = *last; k-- > 0;) {
        chosen[k] = best[k][i].end;
        i = best[k][i].from;
    }
    return chosen;
}

// Whether some choice of line ends keeps every word's seconds within [low, high]: step 1,
// and the last line, whose positions with the first six show the first word. Where it does,
// the ends step 1 found.
std::optional<std::vector<std::vector<Run>>> band_fits(const std::vector<std::int64_t>& lengths,
                                                       const PositionSeconds& seconds,
                                                       std::int64_t low, std::int64_t high) {
    const SecondsLookup lookup(seconds);
    auto ends = reachable_ends(lengths, lookup, low, high);
    if (!ends || lengths.size() < 2) return ends;
    const std::int64_t shown = seconds_at_first_six(seconds) + lookup.all();
    for (const Run& run : ends->back()) {
        // The first word's seconds fall as the last line's start moves on.
        const std::int64_t from = std::max(run.first, lookup.first_reaching(shown - high));
        const std::int64_t to =
            std::min({run.last, lookup.last_within(shown - low), lookup.size() - lengths.back()});
        if (from <= to) return ends;
    }
    return std::nullopt;
}

// Padding: the line ends within [low, high], from the ends step 1 found for that band.
std::optional<std::vector<std::int64_t>> ends_within(const std::vector<std::vector<Run>>& ends,
                                                     const std::vector<std::int64_t>& lengths,
                                                     const PositionSeconds& seconds,
                                                     std::int64_t low, std::int64_t high) {
    const SecondsLookup lookup(seconds);
    const std::int64_t first_six = seconds_at_first_six(seconds);
    const auto near = nearest_ends(ends, lengths, lookup, first_six, low, high);
    if (!near) return std::nullopt;
    return fewest_at_edges(ends, *near, lengths, lookup, first_six, low, high);
}

// The seconds in which line k, starting at `start`, shows an empty word: those that land on
// the first letter of a 38-character word (past positions 0 to 5, which read the first line
// whole), where the skip read takes all 38 and stops before the line end.
std::int64_t seconds_lost(const PositionSeconds& seconds, std::int64_t length, std::int64_t start) {
    return shows_empty_from_first_character(length - line_end_bytes) && !reads_first_line(start)
               ? seconds.at[static_cast<std::size_t>(start)]
               : 0;
}

// The least seconds, from `least` on, of each band `width` seconds wide that holds the mean of
// `words` words: every band that holds them all must, all 65,536 seconds being shared among them.
std::vector<std::int64_t> lows_holding_mean(std::int64_t words, std::int64_t width,
                                            std::int64_t least) {
    std::vector<std::int64_t> lows;
    for (auto low = std::max(least, (seconds_in_cycle + words - 1) / words - width);
         low * words <= seconds_in_cycle; ++low)
        lows.push_back(low);
    return lows;
}

// Each line's bytes, from where each line ends (the last at the list's end).
std::vector<std::int64_t> line_bytes_between(const std::vector<std::int64_t>& ends) {
    std::vector<std::int64_t> bytes;
    std::int64_t start = 0;
    for (const std::int64_t end : ends) {
        bytes.push_back(end - start);
        start = end;
    }
    return bytes;
}

// The order that puts the longest words on the lines with the most room; ties go by the words
// themselves, so the order is fixed.
std::vector<std::size_t> longest_where_most_room(const std::vector<std::string>& words,
                                                 const std::vector<std::int64_t>& room) {
    std::vector<std::size_t> lines(words.size()), by_length(words.size()), order(words.size());
    std::iota(lines.begin(), lines.end(), 0);
    std::iota(by_length.begin(), by_length.end(), 0);
    std::stable_sort(lines.begin(), lines.end(),
                     [&](std::size_t a, std::size_t b) { return room[a] > room[b]; });
    std::stable_sort(by_length.begin(), by_length.end(), [&](std::size_t a, std::size_t b) {
        if (words[a].size() != words[b].size()) return words[a].size() > words[b].size();
        return words[a] < words[b];
    });
    for (std::size_t i = 0; i < words.size(); ++i) order[lines[i]] = by_length[i];
    return order;
}

// The order of the words that suits the positions: the lines that must be long, where few
// seconds land, get the long words.
std::vector<std::size_t> order_by_room(const std::vector<std::string>& words,
                                       const PositionSeconds& seconds) {
    const std::size_t n = words.size();
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    const double mean = static_cast<double>(seconds_in_cycle) / static_cast<double>(n);
    const double first_six = static_cast<double>(seconds_at_first_six(seconds));
    // Where each line would end if every word got the mean exactly.
    std::vector<std::int64_t> ideal(n);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const auto target =
            static_cast<std::int64_t>(first_six + mean * static_cast<double>(k + 1));
        ideal[k] = std::lower_bound(seconds.below.begin(), seconds.below.end(), target) -
                   seconds.below.begin();
    }
    ideal[n - 1] = size;
    return longest_where_most_room(words, line_bytes_between(ideal));
}

std::vector<std::int64_t> lengths_in(const std::vector<std::string>& words,
                                     const std::vector<std::size_t>& order) {
    std::vector<std::int64_t> lengths;
    for (const std::size_t i : order)
        lengths.push_back(static_cast<std::int64_t>(words[i].size()) + line_end_bytes);
    return lengths;
}

// How far a spread is from even: the seconds lost to empty words first, then the squares.
struct Unevenness {
    std::int64_t lost = 0;
    double squares = 0;
    bool operator<(const Unevenness& other) const {
        return lost != other.lost ? lost < other.lost : squares < other.squares - 1e-9;
    }
};

// The order alone: swaps of nearby words, kept where they make the spread more even (fewer
// seconds lost to empty words first, then a smaller sum of squares off the mean), until none
// does or the passes run out. A swap moves only the lines between the two words, so only
// their words' seconds are worked out again.
std::vector<std::size_t> improve_order(const std::vector<std::string>& words,
                                       std::vector<std::size_t> order,
                                       const PositionSeconds& seconds) {
    // Swaps of words up to 12 lines apart, in up to 40 passes. Twice as far, in five times the
    // passes, narrowed 800 mixed words' spread by 2 seconds and the shipped words' not at all,
    // at one and a half times the time.
    constexpr std::size_t reach = 12, passes = 40;
    const std::size_t n = order.size();
    const double mean = static_cast<double>(seconds_in_cycle) / static_cast<double>(n);
    const std::int64_t first_six = seconds_at_first_six(seconds);
    std::vector<std::int64_t> lengths = lengths_in(words, order);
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

// The seconds an order loses to 38-character words shown empty.
std::int64_t lost_seconds(const std::vector<std::string>& words,
                          const std::vector<std::size_t>& order, const PositionSeconds& seconds) {
    std::int64_t lost = 0, start = 0;
    for (const std::int64_t length : lengths_in(words, order)) {
        lost += seconds_lost(seconds, length, start);
        start += length;
    }
    return lost;
}

// An order in which no 38-character word shows empty, where the order by room left some that
// do. Built line by line: a 38-character word wherever its first letter would lie where no
// second lands, else a word of a length that brings the next line to such a place, in one
// line or in two, else one of the length most left (words of one length are alike here). Where
// the other words run out first, it begins again, its ties broken by a generator of our own
// with a fixed seed, so that the same words always give the same list; the tries are bounded.
// Nothing where none succeeds, which does not prove that no order exists.
std::optional<std::vector<std::size_t>> order_keeping_words_whole(
    const std::vector<std::string>& words, const PositionSeconds& seconds) {
    const auto size = static_cast<std::int64_t>(seconds.at.size());
    const auto full = static_cast<std::size_t>(max_word_length) + line_end_bytes;
    std::vector<std::vector<std::size_t>> of_length(full + 1);
    for (std::size_t w = 0; w < words.size(); ++w)
        of_length[words[w].size() + line_end_bytes].push_back(w);
    // Where a 38-character word may start: the first line, or where no second lands.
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
        while (lengths.size() < words.size()) {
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
            if (length == 0) break;  // only 38-character words left, and nowhere to put them
            --left[length];
            lengths.push_back(length);
            start += static_cast<std::int64_t>(length);
        }
        if (lengths.size() != words.size()) continue;
        std::vector<std::size_t> order, taken(full + 1, 0);
        for (const std::size_t length : lengths)
            order.push_back(of_length[length][taken[length]++]);
        return order;
    }
    return std::nullopt;
}

// Padding by the chain of seconds before the line ends (line_end_chain.h), which leaves the
// words' order open: the narrowest band that a list of 65,535 bytes allows, and in it a chain
// with as few words at the band's edges as any; then the longest words on the longest lines.
// Nothing where those lines do not hold the words, or a word has 38 characters (which needs a
// line start that no second lands on), or the band is wider than a few seconds: the search by
// order below takes those.
std::optional<Layout> layout_by_chain(const std::vector<std::string>& words,
                                      const PositionSeconds& seconds) {
    // Wider bands, and more counts of steps than this to weigh, cost more time and memory
    // than they are worth: lists with so few words, or so many, that the order matters.
    constexpr std::int64_t widest = 16, most_states = std::int64_t{1} << 23;
    if (std::any_of(words.begin(), words.end(), [](const std::string& word) {
            return shows_empty_from_first_character(static_cast<std::int64_t>(word.size()));
        }))
        return std::nullopt;
    const auto n = static_cast<std::int64_t>(words.size());
    const std::span<const std::int64_t> before = seconds.below;
    // The bands of a width that hold the mean, which every band of the words must.
    const auto lows = [&](std::int64_t width) { return lows_holding_mean(n, width, 1); };
    const auto may_fit = [&](std::int64_t width) {
        const auto places = lows(width);
        return std::any_of(places.begin(), places.end(), [&](std::int64_t low) {
            return chain_may_exist(before, n, low, low + width);
        });
    };
    // Widths that may fit only grow with the width, so a bisection finds the narrowest; then
    // each of its places, for the one whose chain has the fewest words at the edges.
    if (!may_fit(widest)) return std::nullopt;
    std::int64_t failed = -1, width = widest;
    while (width - failed > 1) {
        const std::int64_t middle = failed + (width - failed) / 2;
        (may_fit(middle) ? width : failed) = middle;
    }
    // The chain with the fewest words at the edges among the places of a band this wide, its
    // lines each at least `line_bytes` long where those are given.
    const auto fewest_at = [&](std::int64_t band, std::span<const std::int64_t> line_bytes) {
        std::optional<ChainEnds> best;
        for (const std::int64_t low : lows(band))
            if (auto ends =
                    ends_fewest_at_edges(before, n, low, low + band, most_states, line_bytes))
                if (!best || ends->at_edges < best->at_edges) best = std::move(ends);
        return best;
    };
    const auto line_bytes_of = [&](ChainEnds chain) {
        chain.ends.push_back(static_cast<std::int64_t>(seconds.at.size()));
        return line_bytes_between(chain.ends);
    };
    std::optional<ChainEnds> chain;
    while (width <= widest && !(chain = fewest_at(width, {}))) ++width;  // may fit, yet not
    if (!chain) return std::nullopt;

    // The longest words on the longest lines: where any way of putting them holds them, this
    // one does.
    Layout layout;
    layout.line_bytes = line_bytes_of(*chain);
    layout.order = longest_where_most_room(words, layout.line_bytes);
    const std::vector<std::int64_t> needed = lengths_in(words, layout.order);
    if (std::equal(needed.begin(), needed.end(), layout.line_bytes.begin(), std::less_equal<>()))
        return layout;

    // Where they do not, the words in the order by room, and a chain in the same band whose
    // lines hold them.
    layout.order = order_by_room(words, seconds);
    const std::vector<std::int64_t> lengths = lengths_in(words, layout.order);
    const auto ordered = fewest_at(width, lengths);
    if (!ordered) return std::nullopt;
    layout.line_bytes = line_bytes_of(*ordered);
    return layout;
}

}  // namespace

std::optional<Layout> balance_words(const std::vector<std::string>& words, bool padding) {
    const std::size_t n = words.size();
    Layout layout;
    if (n == 0) return std::nullopt;
    std::vector<std::size_t> identity(n);
    std::iota(identity.begin(), identity.end(), 0);
    const std::vector<std::int64_t> plain = lengths_in(words, identity);
    const std::int64_t plain_size = std::accumulate(plain.begin(), plain.end(), std::int64_t{0});

    if (!padding || n == 1) {
        const PositionSeconds seconds = position_seconds(plain_size);
        layout.order =
            n == 1 ? identity : improve_order(words, order_by_room(words, seconds), seconds);
        // Where 38-character words still show empty, a wider search for an order that keeps
        // them whole, then the swaps again to even it out, which never lose a second more.
        if (n > 1 && lost_seconds(words, layout.order, seconds) > 0)
            if (auto whole = order_keeping_words_whole(words, seconds))
                layout.order = improve_order(words, std::move(*whole), seconds);
        layout.line_bytes = lengths_in(words, layout.order);
        std::int64_t start = 0;
        for (const std::int64_t length : layout.line_bytes) {
            if (seconds_lost(seconds, length, start) > 0) return std::nullopt;
            start += length;
        }
        return layout;
    }

    const PositionSeconds seconds = position_seconds(reachable_bytes);
    if (auto by_chain = layout_by_chain(words, seconds)) return by_chain;
    layout.order = order_by_room(words, seconds);
    const std::vector<std::int64_t> lengths = lengths_in(words, layout.order);
    // A band around the mean that some choice of line ends keeps every word in: widths double
    // until one fits, then a bisection between the last that failed and the first that fitted
    // finds a width that fits where the one below it failed. (Widths are not monotone in
    // principle, so this is the narrowest the bisection finds, not a proven least.)
    const double mean = static_cast<double>(seconds_in_cycle) / static_cast<double>(n);
    // The place of a band of this width that fits, if one does, and its ends.
    struct Fit {
        std::int64_t low;
        std::vector<std::vector<Run>> ends;
    };
    const auto try_width = [&](std::int64_t width) -> std::optional<Fit> {
        // The bands of this width that hold the mean, those centred on it first; of a wide
        // band, only the three nearest the centre.
        std::vector<std::int64_t> lows = lows_holding_mean(static_cast<std::int64_t>(n), width, 0);
        const auto off_centre = [&](std::int64_t low) {
            return std::abs(static_cast<double>(low) + static_cast<double>(width) / 2 - mean);
        };
        std::stable_sort(lows.begin(), lows.end(), [&](std::int64_t a, std::int64_t b) {
            return off_centre(a) < off_centre(b);
        });
        // Narrow bands are tried at every place; of a band wider than 8 seconds, whose places
        // differ little, the three nearest the centre are enough.
        constexpr std::int64_t tried_everywhere = 8;
        constexpr std::size_t places_of_wide_band = 3;
        if (width > tried_everywhere && lows.size() > places_of_wide_band)
            lows.resize(places_of_wide_band);
        for (const std::int64_t low : lows)
            if (auto ends = band_fits(lengths, seconds, low, low + width))
                return Fit{low, std::move(*ends)};
        return std::nullopt;
    };
    std::int64_t failed = -1, width = 0;
    std::optional<Fit> fit;
    while (!(fit = try_width(width))) {
        if (width >= seconds_in_cycle) return std::nullopt;
        failed = width;
        width = width == 0 ? 1 : width * 2;
    }
    while (width - failed > 1) {
        const std::int64_t middle = failed + (width - failed) / 2;
        if (auto narrower = try_width(middle)) {
            fit = std::move(narrower);
            width = middle;
        } else {
            failed = middle;
        }
    }
    // The line ends within the band found, as few words at its edges as they can be.
    const auto ends = ends_within(fit->ends, lengths, seconds, fit->low, fit->low + width);
    if (!ends) return std::nullopt;
    layout.line_bytes = line_bytes_between(*ends);
    return layout;
}

std::string list_bytes(const std::vector<std::string>& words, const Layout& layout) {
    std::string list;
    for (std::size_t k = 0; k < layout.order.size(); ++k) {
        const std::string& word = words[layout.order[k]];
        list += word;
        list.append(static_cast<std::size_t>(layout.line_bytes[k]) - word.size() - line_end_bytes,
                    '\r');
        list += "\r\n";
    }
    return list;
}

SecondsRange range_of(const Odds& odds) {
    SecondsRange band{seconds_in_cycle, 0};
    for (const Row& row : odds.rows) {
        if (row.offset != 0 || row.word.length == 0) continue;
        band.least = std::min(band.least, row.seconds);
        band.most = std::max(band.most, row.seconds);
    }
    return band;
}

bool shows_whole_words(const Odds& odds, std::size_t words) {
    std::size_t lines = 0;
    for (const Row& row : odds.rows) {
        if (row.offset != 0) return false;
        ++lines;
    }
    return odds.no_word_seconds == 0 && lines == words;
}

std::int64_t never_shown(const Odds& odds) {
    return std::count_if(odds.rows.begin(), odds.rows.end(),
                         [](const Row& row) { return row.offset == 0 && row.seconds == 0; });
}

std::optional<BalancedList> balanced_list(const InputWords& input, bool padding) {
    const std::vector<std::string>& words = input.words();
    std::vector<BalancedList> candidates;
    if (auto searched = balance_words(words, padding))
        candidates.push_back({list_bytes(words, *searched), {}});
    // Where the bands leave words out, the order alone may leave out fewer: its swaps weigh
    // every word's distance from the mean, and a word that never comes up weighs most.
    if (padding)
        if (auto ordered = balance_words(words, false))
            candidates.push_back({list_bytes(words, *ordered), {}});
    if (!input.as_given().empty() && (padding || !input.padded()))
        candidates.push_back({input.as_given(), {}, true});
    Layout plain{std::vector<std::size_t>(words.size()), {}};
    std::iota(plain.order.begin(), plain.order.end(), 0);
    plain.line_bytes = lengths_in(words, plain.order);
    candidates.push_back({list_bytes(words, plain), {}});

    // Of the layouts whose every second shows a whole word, the first with the fewest words
    // that never come up, and of those the narrowest band: a list that fits always has one,
    // the plain lines, unless some 38-character word shows empty there.
    const auto spread = [](const Odds& odds) {
        const SecondsRange band = range_of(odds);
        return std::pair{never_shown(odds), band.most - band.least};
    };
    std::optional<BalancedList> best;
    for (BalancedList& candidate : candidates) {
        ListPart part;
        feed_list(part, {reinterpret_cast<const unsigned char*>(candidate.bytes.data()),
                         candidate.bytes.size()});
        candidate.odds = count_odds(part);
        if (!shows_whole_words(candidate.odds, words.size())) continue;
        if (best && spread(candidate.odds) >= spread(best->odds)) continue;
        best = std::move(candidate);
    }
    return best;
}

}  // namespace wotd
