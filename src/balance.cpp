#include "balance.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <numeric>
#include <string_view>

#include "band_search.h"
#include "line_end_chain.h"
#include "line_rules.h"
#include "order_search.h"
#include "position.h"
#include "position_seconds.h"

namespace wotd {

namespace {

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

namespace {

// Without padding (or for one word), the order is all there is to choose: the longest words on
// the lines with most room, then swaps while they even the spread; where 38-character words
// still show empty, a wider search for an order that keeps them whole, then the swaps again,
// which never lose a second more. Nothing where one still shows empty.
std::optional<Layout> layout_by_order(const std::vector<std::string>& words) {
    std::vector<std::size_t> identity(words.size());
    std::iota(identity.begin(), identity.end(), 0);
    const std::vector<std::int64_t> plain = lengths_in(words, identity);
    const PositionSeconds seconds =
        position_seconds(std::accumulate(plain.begin(), plain.end(), std::int64_t{0}));
    Layout layout;
    layout.order =
        words.size() == 1 ? identity : improve_order(words, order_by_room(words, seconds), seconds);
    if (words.size() > 1 && lost_seconds(words, layout.order, seconds) > 0)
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

}  // namespace

std::optional<Layout> balance_words(const std::vector<std::string>& words, bool padding) {
    if (words.empty()) return std::nullopt;
    if (!padding || words.size() == 1) return layout_by_order(words);
    const PositionSeconds seconds = position_seconds(reachable_bytes);
    // The chain of seconds before the line ends, where it applies: the narrowest band that a
    // list of 65,535 bytes allows, whatever the order.
    if (auto by_chain = layout_by_chain(words, seconds)) return by_chain;
    // Else the order by room, and for it the narrowest band the search finds, with its ends.
    Layout layout;
    layout.order = order_by_room(words, seconds);
    const auto ends = narrowest_band_ends(lengths_in(words, layout.order), seconds);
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
