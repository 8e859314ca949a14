#include "band_search.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "line_end_chain.h"
#include "position.h"

namespace wotd {

std::optional<std::vector<std::vector<Run>>> reachable_ends(
    const std::vector<std::int64_t>& lengths, const SecondsLookup& seconds, std::int64_t first_six,
    std::int64_t low, std::int64_t high) {
    const std::size_t n = lengths.size();
    // room[k]: the bytes that the lines after line k need at least.
    std::vector<std::int64_t> room(n, 0);
    for (std::size_t k = n - 1; k-- > 0;) room[k] = room[k + 1] + lengths[k + 1];

    // For each start, the first and the last end that give the line's word seconds within the
    // band, the other bounds aside: worked out once for all the lines, which ask them of every
    // start they try.
    std::vector<std::int32_t> first_in_band(static_cast<std::size_t>(seconds.size()) + 1),
        last_in_band(first_in_band.size());
    for (std::size_t p = 0; p < first_in_band.size(); ++p) {
        const std::int64_t before = seconds.below(static_cast<std::int64_t>(p));
        first_in_band[p] = static_cast<std::int32_t>(seconds.first_reaching(before + low));
        last_in_band[p] = static_cast<std::int32_t>(seconds.last_within(before + high));
    }

    std::vector<std::vector<Run>> ends(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        std::vector<Run>& next = ends[k];
        // A word that would show empty where a second lands on its first character must start
        // where none does.
        const bool unseen = shows_empty_from_first_character(lengths[k + 1] - line_end_bytes);
        const auto add = [&](std::int64_t from, std::int64_t to) {
            if (!next.empty()) from = std::max<std::int64_t>(from, next.back().last + 1);
            for (std::int64_t p = from; p <= to; ++p) {
                if (unseen && seconds.at(p) != 0) continue;
                const auto at = static_cast<std::int32_t>(p);
                if (!next.empty() && next.back().last + 1 == at)
                    next.back().last = at;
                else
                    next.push_back({at, at});
                if (!unseen) {  // the rest of the range joins this run at once
                    next.back().last = static_cast<std::int32_t>(to);
                    break;
                }
            }
        };
        // Where line k may end at all: with room left for the bytes of the lines after it,
        // and for their seconds, the n - 1 - k of them each within the band (the last with the
        // first six positions' for the first word).
        const auto after = static_cast<std::int64_t>(n - 1 - k);
        const std::int64_t earliest =
            std::max(SecondsLookup::first_skipping,
                     seconds.first_reaching(seconds.all() + first_six - after * high));
        const std::int64_t latest = std::min(
            seconds.size() - room[k], seconds.last_within(seconds.all() + first_six - after * low));
        // The ends that line k may have when it starts at `start`: from its first to its last.
        // Both only grow as the start does.
        const std::int64_t length = lengths[k];
        const auto first_end = [&](std::int64_t start) {
            return std::max(std::max(start + length, earliest),
                            std::int64_t{first_in_band[static_cast<std::size_t>(start)]});
        };
        const auto last_end = [&](std::int64_t start) {
            return std::min(std::int64_t{last_in_band[static_cast<std::size_t>(start)]}, latest);
        };
        const auto reach_from = [&](std::int64_t start) {
            const std::int64_t from = first_end(start), to = last_end(start);
            if (from <= to) add(from, to);
        };
        if (k == 0) {
            reach_from(0);
        } else if (unseen) {
            // A start past one that no second draws has the same seconds before it as that
            // one, so its ends are among that one's: only the others need looking at.
            for (const Run& run : ends[k - 1])
                for (std::int64_t start = run.first; start <= run.last; ++start)
                    if (start == run.first || start <= SecondsLookup::first_skipping ||
                        seconds.at(start - 1) != 0)
                        reach_from(start);
        } else {
            // The ends of a run of starts, without looking at every start: as both bounds only
            // grow, the ends of the starts from s to s2 run on without a gap from those of s
            // to those of s2 whenever the first end from s2 is at most one past the ends
            // reached so far. So the starts are taken in strides that double while they do,
            // and halve where they do not, down to the gap between two starts.
            for (const Run& run : ends[k - 1]) {
                for (std::int64_t start = run.first; start <= run.last; ++start) {
                    const std::int64_t from = first_end(start);
                    std::int64_t to = last_end(start);
                    if (from > to) continue;  // no end from here
                    for (std::int64_t stride = 1; start < run.last;) {
                        // No start past `bound` can go on from the ends so far, as its line
                        // would not fit before them; runs of ends often stop there, so it is
                        // tried first.
                        const std::int64_t bound =
                            std::min<std::int64_t>(run.last, to + 1 - length);
                        if (bound <= start) break;
                        if (first_end(bound) <= to + 1) {
                            to = std::max(to, last_end(bound));
                            start = bound;
                            stride = 1;
                            continue;
                        }
                        const std::int64_t further = std::min(bound, start + stride);
                        if (first_end(further) <= to + 1) {
                            to = std::max(to, last_end(further));
                            start = further;
                            stride *= 2;
                        } else if (stride > 1) {
                            stride /= 2;
                        } else {
                            break;
                        }
                    }
                    add(from, to);
                }
            }
        }
        if (next.empty()) return std::nullopt;
    }
    return ends;
}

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
            const std::int64_t first = std::max<std::int64_t>(run.first, from),
                               last = std::min<std::int64_t>(run.last, to);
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

namespace {

// Of the ends step 1 found for each line, those within `moved_at_most` positions of `near`'s.
std::vector<std::vector<Run>> ends_near(const std::vector<std::vector<Run>>& reachable,
                                        const std::vector<std::int64_t>& near,
                                        std::int64_t moved_at_most) {
    std::vector<std::vector<Run>> ends(reachable.size());
    for (std::size_t k = 0; k < reachable.size(); ++k)
        for (const Run& run : reachable[k]) {
            const Run kept{static_cast<std::int32_t>(
                               std::max<std::int64_t>(run.first, near[k] - moved_at_most)),
                           static_cast<std::int32_t>(
                               std::min<std::int64_t>(run.last, near[k] + moved_at_most))};
            if (kept.first <= kept.last) ends[k].push_back(kept);
        }
    return ends;
}

// Step 3's pass over the lines: for each end a line may have, the cheapest layout of the lines
// up to it, then the cheapest last line, read back to the first.
class EdgePass {
public:
    // What a layout costs: the words at an edge, then how far they are from the mean (in
    // seconds times the words, to stay in integers).
    using Cost = std::pair<std::int64_t, std::int64_t>;
    // An end a line may have, the cheapest cost of the lines up to it, and the entry of the
    // line before it that gives that.
    struct Entry {
        std::int64_t end;
        Cost cost;
        std::size_t from;
    };

    EdgePass(const std::vector<std::int64_t>& lengths, const SecondsLookup& seconds,
             std::int64_t first_six, std::int64_t low, std::int64_t high)
        : lengths_(lengths), seconds_(seconds), first_six_(first_six), low_(low), high_(high) {}

    // Line 0's ends: line 0, from the start, shows word 1.
    std::vector<Entry> first_line(const std::vector<Run>& ends) const {
        std::vector<Entry> entries;
        for (const Run& run : ends)
            for (std::int64_t end = run.first; end <= run.last; ++end) {
                const std::int64_t word_seconds = seconds_.below(end) - seconds_.below(0);
                if (word_seconds >= low_ && word_seconds <= high_)
                    entries.push_back({end, cost_of(word_seconds), 0});
            }
        return entries;
    }

    // Line k's ends, from the entries of the line before. The ends before an end: the word
    // between gets at_end - below(them) in [low, high], and line k, between them, holds its
    // word. Each is weighed with the word it leaves between, whose cost depends on both ends;
    // they lie in one stretch that moves only forwards as the end does.
    std::vector<Entry> line(std::size_t k, const std::vector<Run>& ends,
                            const std::vector<Entry>& before) const {
        std::vector<Entry> entries;
        std::size_t first = 0;  // the first of `before` that an end may reach back to
        for (const Run& run : ends)
            for (std::int64_t end = run.first; end <= run.last; ++end) {
                const std::int64_t at_end = seconds_.below(end);
                const std::int64_t from = seconds_.first_reaching(at_end - high_);
                const std::int64_t to =
                    std::min(seconds_.last_within(at_end - low_), end - lengths_[k]);
                while (first < before.size() && before[first].end < from) ++first;
                std::optional<Entry> taken;
                for (std::size_t i = first; i < before.size() && before[i].end <= to; ++i) {
                    const Cost cost =
                        plus(before[i].cost, cost_of(at_end - seconds_.below(before[i].end)));
                    if (!taken || cost < taken->cost) taken = Entry{end, cost, i};
                }
                if (taken) entries.push_back(*taken);
            }
        return entries;
    }

    // The last line, from its start to the list's end, with the first six, shows word 0: of
    // the entries of the line before it, the one cheapest with it.
    std::optional<std::size_t> last_line(const std::vector<Entry>& before) const {
        std::optional<std::size_t> last;
        Cost last_cost;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const Entry& entry = before[i];
            const std::int64_t word_seconds =
                first_six_ + seconds_.all() - seconds_.below(entry.end);
            if (word_seconds < low_ || word_seconds > high_ ||
                entry.end > seconds_.size() - lengths_.back())
                continue;
            const Cost total = plus(entry.cost, cost_of(word_seconds));
            if (!last || total < last_cost) {
                last = i;
                last_cost = total;
            }
        }
        return last;
    }

private:
    Cost cost_of(std::int64_t word_seconds) const {
        return Cost{
            word_seconds == low_ || word_seconds == high_ ? 1 : 0,
            std::abs(word_seconds * static_cast<std::int64_t>(lengths_.size()) - seconds_.all())};
    }
    static Cost plus(Cost a, Cost b) { return Cost{a.first + b.first, a.second + b.second}; }

    const std::vector<std::int64_t>& lengths_;
    const SecondsLookup& seconds_;
    const std::int64_t first_six_, low_, high_;
};

}  // namespace

std::optional<std::vector<std::int64_t>> fewest_at_edges(
    const std::vector<std::vector<Run>>& reachable, const std::vector<std::int64_t>& near,
    const std::vector<std::int64_t>& lengths, const SecondsLookup& seconds, std::int64_t first_six,
    std::int64_t low, std::int64_t high) {
    const std::size_t n = lengths.size();
    std::vector<std::int64_t> chosen(n, seconds.size());
    if (n < 2) return chosen;
    constexpr std::int64_t moved_at_most = 64;
    const std::vector<std::vector<Run>> ends = ends_near(reachable, near, moved_at_most);
    const EdgePass pass(lengths, seconds, first_six, low, high);
    std::vector<std::vector<EdgePass::Entry>> best(n - 1);
    best[0] = pass.first_line(ends[0]);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        best[k] = pass.line(k, ends[k], best[k - 1]);
        if (best[k].empty()) return std::nullopt;
    }
    const auto last = pass.last_line(best[n - 2]);
    if (!last) return std::nullopt;
    for (std::size_t k = n - 1, i = *last; k-- > 0;) {
        chosen[k] = best[k][i].end;
        i = best[k][i].from;
    }
    return chosen;
}

std::optional<std::vector<std::vector<Run>>> band_fits(const std::vector<std::int64_t>& lengths,
                                                       const PositionSeconds& seconds,
                                                       std::int64_t low, std::int64_t high) {
    const SecondsLookup lookup(seconds);
    auto ends = reachable_ends(lengths, lookup, seconds_at_first_six(seconds), low, high);
    if (!ends || lengths.size() < 2) return ends;
    const std::int64_t shown = seconds_at_first_six(seconds) + lookup.all();
    for (const Run& run : ends->back()) {
        // The first word's seconds fall as the last line's start moves on.
        const std::int64_t from =
            std::max<std::int64_t>(run.first, lookup.first_reaching(shown - high));
        const std::int64_t to = std::min<std::int64_t>(
            {run.last, lookup.last_within(shown - low), lookup.size() - lengths.back()});
        if (from <= to) return ends;
    }
    return std::nullopt;
}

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

std::vector<std::int64_t> lows_holding_mean(std::int64_t words, std::int64_t width,
                                            std::int64_t least) {
    std::vector<std::int64_t> lows;
    for (auto low = std::max(least, (seconds_in_cycle + words - 1) / words - width);
         low * words <= seconds_in_cycle; ++low)
        lows.push_back(low);
    return lows;
}

std::optional<std::vector<std::int64_t>> narrowest_band_ends(
    const std::vector<std::int64_t>& lengths, const PositionSeconds& seconds) {
    const auto n = lengths.size();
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
    // The bands tried that no line ends fit. A band within one of them fits no better: each of
    // its ends is one the wider band allows, so it is not tried.
    std::vector<std::pair<std::int64_t, std::int64_t>> failed_bands;
    const auto within_failed = [&](std::int64_t low, std::int64_t high) {
        return std::any_of(failed_bands.begin(), failed_bands.end(), [&](const auto& band) {
            return band.first <= low && high <= band.second;
        });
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
        for (const std::int64_t low : lows) {
            if (within_failed(low, low + width)) continue;
            // A band that no list of this size can keep every word in, whatever its words and
            // padding, is ruled out at a small part of the cost of trying its line ends.
            if (low >= 1 &&
                !chain_may_exist(seconds.below, static_cast<std::int64_t>(n), low, low + width))
                continue;
            if (auto ends = band_fits(lengths, seconds, low, low + width))
                return Fit{low, std::move(*ends)};
            failed_bands.emplace_back(low, low + width);
        }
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
    return ends_within(fit->ends, lengths, seconds, fit->low, fit->low + width);
}

}  // namespace wotd
