#include "balance.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string_view>

#include "band_search.h"
#include "line_end_chain.h"
#include "line_rules.h"
#include "order_search.h"
#include "position.h"
#include "position_seconds.h"
#include "size_search.h"

namespace wotd {

namespace {

// Wider bands, and more counts of steps than this to weigh, cost more time and memory than
// they are worth: lists with so few words, or so many, that the order matters.
constexpr std::int64_t widest_chain_band = 16, most_chain_states = std::int64_t{1} << 23;

// The positions the search over list sizes may look at, some 0.3 s: enough for every size
// where the words are few (a few hundred positions a size), a few dozen sizes where they are
// many.
constexpr std::int64_t size_search_work = 50'000'000;

// The search over list sizes has narrowed the band of sets of 20 to 120 words, and of none of
// 200 words or more of the many tried (up to 10,000 words, of 3 to 38 letters): for so many,
// it is not tried, and its work is saved.
constexpr std::size_t size_search_most_words = 199;

// The list sizes that can hold the words, each on a plain CR LF line, up to 65,535 bytes (a
// larger list draws the positions that one of 65,535 bytes does): the smallest, and how many.
struct ListSizes {
    std::int64_t smallest = 0, count = 0;
};
ListSizes sizes_holding(const WordLines& lines) {
    ListSizes sizes;
    sizes.smallest = lines.total;
    sizes.count = std::max<std::int64_t>(reachable_bytes - sizes.smallest + 1, 1);
    return sizes;
}

// A layout for one list size in a band `width` seconds wide: of the band's places, the chain
// with the fewest words at its edges (line_end_chain.h), then the longest words on the longest
// lines, which hold the words where any way of putting them does. Where they do not, the words
// in the order by room, and a chain in the same band whose lines hold them. `chain_found` says
// whether the band had a chain at all.
std::optional<Layout> chain_layout(const WordLines& lines, const PositionSeconds& seconds,
                                   std::int64_t width, bool& chain_found) {
    const auto n = static_cast<std::int64_t>(lines.bytes.size());
    const auto fewest_at = [&](std::span<const std::int64_t> line_bytes) {
        std::optional<ChainEnds> best;
        for (const std::int64_t low : lows_holding_mean(n, width, 1))
            if (auto ends = ends_fewest_at_edges(seconds.below, n, low, low + width,
                                                 most_chain_states, line_bytes))
                if (!best || ends->at_edges < best->at_edges) best = std::move(ends);
        return best;
    };
    const auto line_bytes_of = [&](ChainEnds chain) {
        chain.ends.push_back(static_cast<std::int64_t>(seconds.at.size()));
        return line_bytes_between(chain.ends);
    };
    const std::optional<ChainEnds> chain = fewest_at({});
    chain_found = chain.has_value();
    if (!chain) return std::nullopt;
    Layout layout;
    layout.line_bytes = line_bytes_of(*chain);
    layout.order = longest_where_most_room(lines, layout.line_bytes);
    const std::vector<std::int64_t> needed = lengths_in(lines, layout.order);
    if (std::equal(needed.begin(), needed.end(), layout.line_bytes.begin(), std::less_equal<>()))
        return layout;
    layout.order = order_by_room(lines, seconds);
    const auto ordered = fewest_at(lengths_in(lines, layout.order));
    if (!ordered) return std::nullopt;
    layout.line_bytes = line_bytes_of(*ordered);
    return layout;
}

// Padding by the chain of seconds before the line ends, which leaves the words' order open:
// the narrowest band that a list of 65,535 bytes allows, then narrower ones at other list
// sizes, each with as few words at the band's edges as any chain. Nothing where a word has 38
// characters (which needs a line start that no second lands on), or the band is wider than a
// few seconds, or no chain's lines hold the words: the search by order below takes those.
std::optional<Layout> layout_by_chain(const WordLines& lines, const PositionSeconds& seconds,
                                      SizeSearch::Limit& limit) {
    if (std::any_of(lines.bytes.begin(), lines.bytes.end(), [](std::int64_t bytes) {
            return shows_empty_from_first_character(bytes - line_end_bytes);
        })) {
        limit = SizeSearch::Limit::long_word;
        return std::nullopt;
    }
    limit = SizeSearch::Limit::wide_band;
    const auto n = static_cast<std::int64_t>(lines.bytes.size());
    // Every band of the words holds their mean, all 65,536 seconds being shared among them;
    // of those, the widths that may fit only grow with the width, so a bisection finds the
    // narrowest at this size.
    const auto may_fit = [&](std::int64_t width) {
        const auto lows = lows_holding_mean(n, width, 1);
        return std::any_of(lows.begin(), lows.end(), [&](std::int64_t low) {
            return chain_may_exist(seconds.below, n, low, low + width);
        });
    };
    if (!may_fit(widest_chain_band)) return std::nullopt;
    std::int64_t failed = -1, width = widest_chain_band;
    while (width - failed > 1) {
        const std::int64_t middle = failed + (width - failed) / 2;
        (may_fit(middle) ? width : failed) = middle;
    }
    SizeSearch search;
    std::optional<Layout> layout;
    for (bool chain = false; width <= widest_chain_band && !chain; ++width) {
        layout = chain_layout(lines, seconds, width, chain);
        if (!chain) search.proven = false;  // a chain may exist, yet none was found
    }
    --width;
    if (!layout) return std::nullopt;

    // Narrower bands at the other sizes that can hold the words, from the largest down, as far
    // as the work allows. A size where no chain of a narrower band exists is ruled out; one
    // where a chain exists gives the narrower band, unless no chain's lines hold the words.
    const ListSizes sizes = sizes_holding(lines);
    search.sizes = sizes.count;
    search.searched = 1;  // this one
    if (lines.bytes.size() > size_search_most_words && width > 0) {
        search.limit = SizeSearch::Limit::many_words;
        search.width = width;
        layout->search = search;
        return layout;
    }
    const AnySizeSeconds any_size;
    std::int64_t work = 0;
    // Whether a chain of a narrower band exists at a size; nothing where the work ran out.
    const auto narrower_at = [&](std::int64_t size) -> std::optional<bool> {
        for (const std::int64_t low : lows_holding_mean(n, width - 1, 1)) {
            const auto found =
                chain_at_size(any_size, size, n, low, low + width - 1, work, size_search_work);
            if (!found || *found) return found;
        }
        return false;
    };
    for (std::int64_t size = reachable_bytes - 1; size >= sizes.smallest && width > 0; --size) {
        std::optional<bool> narrower_chain;
        while (width > 0 && (narrower_chain = narrower_at(size)).value_or(false)) {
            bool chain = false;
            auto narrower = chain_layout(lines, position_seconds(size), width - 1, chain);
            if (!narrower) {
                search.proven = false;
                break;
            }
            layout = std::move(narrower);
            --width;
        }
        if (width > 0 && !narrower_chain) {  // the work ran out: this size is open
            search.limit = SizeSearch::Limit::work;
            break;
        }
        ++search.searched;
    }
    if (width == 0) search.searched = search.sizes;  // nothing narrower is left to rule out
    search.width = width;
    layout->search = search;
    return layout;
}

}  // namespace

namespace {

// Without padding (or for one word), the order is all there is to choose: the longest words on
// the lines with most room, then swaps while they even the spread; where 38-byte words
// still show empty, a wider search for an order that keeps them whole, then the swaps again,
// which never lose a second more. Nothing where one still shows empty.
std::optional<Layout> layout_by_order(const WordLines& lines) {
    const std::size_t n = lines.bytes.size();
    const PositionSeconds seconds = position_seconds(lines.total);
    Layout layout;
    layout.order = n == 1 ? std::vector<std::size_t>{0}
                          : improve_order(lines, order_by_room(lines, seconds), seconds);
    if (lost_seconds(lines, layout.order, seconds) > 0)
        if (auto whole = order_keeping_words_whole(lines, seconds))
            layout.order = improve_order(lines, std::move(*whole), seconds);
    if (lost_seconds(lines, layout.order, seconds) > 0) return std::nullopt;
    layout.line_bytes = lengths_in(lines, layout.order);
    return layout;
}

}  // namespace

std::optional<Layout> balance_words(const WordLines& lines, bool padding) {
    if (lines.bytes.empty()) return std::nullopt;
    if (!padding || lines.bytes.size() == 1) return layout_by_order(lines);
    const PositionSeconds seconds = position_seconds(reachable_bytes);
    // The chain of seconds before the line ends, where it applies: the narrowest band that a
    // list of 65,535 bytes allows, whatever the order, and narrower ones at other sizes.
    SizeSearch::Limit limit = SizeSearch::Limit::none;
    if (auto by_chain = layout_by_chain(lines, seconds, limit)) return by_chain;
    // Else the order by room, and for it the narrowest band the search finds, with its ends:
    // at this one size, and not proven the narrowest even there.
    Layout layout;
    layout.order = order_by_room(lines, seconds);
    const auto ends = narrowest_band_ends(lengths_in(lines, layout.order), seconds);
    if (!ends) return std::nullopt;
    layout.line_bytes = line_bytes_between(*ends);
    layout.search = {1, sizes_holding(lines).count, false, 0, limit};
    return layout;
}

std::optional<Layout> lf_layout_by_shares(const std::vector<std::string>& words,
                                          std::vector<std::size_t> order,
                                          const PositionSeconds& seconds) {
    std::int64_t rest = 0;  // the bytes the lines after this one need at least
    for (const std::size_t w : order) rest += static_cast<std::int64_t>(words[w].size()) + 1;
    if (order.empty() || rest > reachable_bytes) return std::nullopt;
    const auto n = static_cast<std::int64_t>(order.size());
    Layout layout;
    layout.lf_ends = true;
    std::int64_t start = 0;
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t shortest =
            static_cast<std::int64_t>(words[order[static_cast<std::size_t>(k)]].size()) + 1;
        rest -= shortest;
        std::int64_t end = start + shortest;
        if (k + 1 < n) {
            // The first position whose seconds before it reach (k + 1) fair shares.
            const std::int64_t share = ((k + 1) * seconds_in_cycle + n - 1) / n;
            end = std::clamp(seconds.first_reaching[static_cast<std::size_t>(share)], end,
                             std::max(end, reachable_bytes - rest));
        }
        layout.line_bytes.push_back(end - start);
        start = end;
    }
    layout.order = std::move(order);
    return layout;
}

std::string list_bytes(const std::vector<std::string>& words, const Layout& layout) {
    const std::string_view line_end = layout.lf_ends ? "\n" : "\r\n";
    std::string list;
    for (std::size_t k = 0; k < layout.order.size(); ++k) {
        const std::string& word = words[layout.order[k]];
        list += word;
        list.append(static_cast<std::size_t>(layout.line_bytes[k]) - word.size() - line_end.size(),
                    '\r');
        list += line_end;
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
        // A line over 38 bytes as wotd reads it (a byte-order mark before its word, say) is
        // shown cut, whether or not a second lands on its pieces.
        if (row.offset != 0 || row.characters > static_cast<std::int64_t>(max_word_length))
            return false;
        ++lines;
    }
    return odds.no_word_seconds == 0 && lines == words;
}

std::int64_t never_shown(const Odds& odds) {
    return std::count_if(odds.rows.begin(), odds.rows.end(),
                         [](const Row& row) { return row.offset == 0 && row.seconds == 0; });
}

std::pair<std::int64_t, std::int64_t> unevenness(const Odds& odds) {
    const SecondsRange band = range_of(odds);
    return {never_shown(odds), band.most - band.least};
}

std::optional<BalancedList> balanced_list(const InputWords& input, bool padding) {
    const std::vector<std::string>& words = input.words();
    const WordLines lines = word_lines(words);
    std::vector<BalancedList> candidates;
    SizeSearch search;
    const bool crlf_fits = lines.total <= reachable_bytes;
    const auto add = [&](const Layout& layout) {
        candidates.push_back({list_bytes(words, layout), {}, false, layout.lf_ends, crlf_fits, {}});
    };
    Layout plain{std::vector<std::size_t>(words.size()), lines.bytes, {}};
    std::iota(plain.order.begin(), plain.order.end(), 0);
    if (crlf_fits) {
        if (auto searched = balance_words(lines, padding)) {
            add(*searched);
            search = searched->search;
        }
        // Where the bands leave words out, the order alone may leave out fewer: its swaps
        // weigh every word's distance from the mean, and a word that never comes up weighs
        // most.
        if (padding)
            if (auto ordered = balance_words(lines, false)) add(*ordered);
    }
    if (!input.as_given().empty() && (padding || !input.padded()))
        candidates.push_back({input.as_given(), {}, true, false, crlf_fits, {}});
    if (crlf_fits) add(plain);
    // LF line ends, where CR LF ones do no better: padded, in the words' own order and by
    // room, else plain.
    if (padding) {
        const PositionSeconds seconds = position_seconds(reachable_bytes);
        for (const auto& order : {plain.order, order_by_room(lines, seconds)})
            if (auto shares = lf_layout_by_shares(words, order, seconds)) add(*shares);
    } else {
        Layout lf_plain = plain;
        lf_plain.lf_ends = true;
        for (std::int64_t& line : lf_plain.line_bytes) line -= line_end_bytes - 1;
        if (lines.total - static_cast<std::int64_t>(words.size()) <= reachable_bytes) add(lf_plain);
    }

    // Of the layouts whose every second shows a whole word, the first with the fewest words
    // that never come up, and of those the narrowest band: a list that fits always has one,
    // the plain lines, unless some 38-byte word shows empty there.
    std::optional<BalancedList> best;
    for (BalancedList& candidate : candidates) {
        ListPart part;
        feed_list(part, {reinterpret_cast<const unsigned char*>(candidate.bytes.data()),
                         candidate.bytes.size()});
        candidate.odds = count_odds(part);
        if (!shows_whole_words(candidate.odds, words.size())) continue;
        if (best && unevenness(candidate.odds) >= unevenness(best->odds)) continue;
        best = std::move(candidate);
    }
    if (best) best->search = search;
    return best;
}

}  // namespace wotd
