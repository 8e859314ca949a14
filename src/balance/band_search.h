// The search for line ends within a band of seconds: padding that keeps every word's seconds
// between a low and a high, in three steps (where each line may end; one end for each line,
// near the mean; then the ends moved so that as few words as can sit at the band's edges), and
// the bands that can hold the mean.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "line_rules.h"
#include "position_seconds.h"

namespace wotd {

// Runs of consecutive positions, in order: of a list of at most 65,535 bytes, so in 32 bits,
// which halves what the line ends of thousands of lines hold.
struct Run {
    std::int32_t first = 0, last = 0;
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
// room is left for the lines after it, in bytes and in seconds (`first_six`: the seconds of
// positions 0 to 5, which show the first word with the last line). Nothing when some line has
// no such end.
std::optional<std::vector<std::vector<Run>>> reachable_ends(
    const std::vector<std::int64_t>& lengths, const SecondsLookup& seconds, std::int64_t first_six,
    std::int64_t low, std::int64_t high);

// Step 2 of padding: one end for each line, read back from the last. The last line's positions
// and the first six show the first word; then, line by line, an end from which the line after
// it is reached. Of the ends that keep a word in the band, the one that gives it the seconds
// nearest the mean is taken, so that most words sit near the mean.
std::optional<std::vector<std::int64_t>> nearest_ends(const std::vector<std::vector<Run>>& ends,
                                                      const std::vector<std::int64_t>& lengths,
                                                      const SecondsLookup& seconds,
                                                      std::int64_t first_six, std::int64_t low,
                                                      std::int64_t high);

// Step 3 of padding: the ends moved, each within 64 positions of step 2's, so that as few
// words as can be sit at the band's edges (low or high), and, of those layouts, the words'
// seconds lie nearest the mean. (Over every end step 1 found, this would cost memory and time
// by the line times the ends a line may have: for 5,000 words, a gigabyte.) A pass over the
// lines in order: for each end a line may have, the best layout of the lines up to it, taken
// from the ends the line before may have that give the word between its seconds in the band,
// each weighed with that word (at most 129 of them, in one stretch that moves only forwards as
// the end does). Then the layout is read back from the last line, whose positions and the
// first six show the first word. Step 2's layout is among those weighed, so this is never
// worse.
std::optional<std::vector<std::int64_t>> fewest_at_edges(
    const std::vector<std::vector<Run>>& reachable, const std::vector<std::int64_t>& near,
    const std::vector<std::int64_t>& lengths, const SecondsLookup& seconds, std::int64_t first_six,
    std::int64_t low, std::int64_t high);

// Whether some choice of line ends keeps every word's seconds within [low, high]: step 1,
// and the last line, whose positions with the first six show the first word. Where it does,
// the ends step 1 found.
std::optional<std::vector<std::vector<Run>>> band_fits(const std::vector<std::int64_t>& lengths,
                                                       const PositionSeconds& seconds,
                                                       std::int64_t low, std::int64_t high);

// Padding: the line ends within [low, high], from the ends step 1 found for that band.
std::optional<std::vector<std::int64_t>> ends_within(const std::vector<std::vector<Run>>& ends,
                                                     const std::vector<std::int64_t>& lengths,
                                                     const PositionSeconds& seconds,
                                                     std::int64_t low, std::int64_t high);

// The least seconds, from `least` on, of each band `width` seconds wide that holds the mean of
// `words` words: every band that holds them all must, all 65,536 seconds being shared among them.
std::vector<std::int64_t> lows_holding_mean(std::int64_t words, std::int64_t width,
                                            std::int64_t least);

// Line ends for lines of these lengths, in order, within the narrowest band around the mean
// that the search finds: widths double until one fits, then a bisection between the last that
// failed and the first that fitted (widths are not monotone in principle, so this is the
// narrowest the bisection finds, not a proven least); as few words at its edges as can be.
// Nothing where no band fits.
std::optional<std::vector<std::int64_t>> narrowest_band_ends(
    const std::vector<std::int64_t>& lengths, const PositionSeconds& seconds);

}  // namespace wotd
