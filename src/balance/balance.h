// Balancing a word list: an order for its words, and CRs added before each line end, such
// that wotd shows every word in about as many of the 65,536 seconds as every other.
//
// The word after a line is shown at the positions that line covers, each weighed by the
// seconds that draw it; positions 0 to 5, and those in the last line, show the first line.
// wotd drops every CR, so CRs padded into a line change nothing it shows but the line's
// length: they let the line cover as many positions as the next word needs. The search
// chooses where every line ends, keeping each word's seconds inside a band that it narrows as
// far as the list allows: first over the seconds before the line ends alone, whatever the
// order (line_end_chain.h), at 65,535 bytes and then at as many other list sizes as the work
// allows (size_search.h); then, where those lines cannot hold the words, word by word.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "input_words.h"
#include "odds.h"
#include "position_seconds.h"
#include "word_lines.h"

namespace wotd {

// How far the search for a narrower band went over the list sizes that can hold the words
// (from their bytes with CR LF to 65,535: a larger list draws the positions that one of 65,535
// bytes does). Where it searched every size and `proven` holds, no list of the words, in any
// order, padding or size, gives a band narrower than `width` seconds.
struct SizeSearch {
    std::int64_t searched = 0, sizes = 0;
    bool proven = true;
    std::int64_t width = 0;
    // What kept the search from the other sizes, where it did not search them all.
    enum class Limit {
        none,
        work,        // its fixed amount of work ran out
        many_words,  // so many words that it is not tried (see balance.cpp)
        long_word,   // a word of 38 bytes: the words' order decides the band
        wide_band,   // a band too wide for the search, or no line ends of it hold the words
    } limit = Limit::none;
    bool exhaustive() const { return proven && sizes > 0 && searched == sizes; }
};

// Where the words go: their order, and each line's length in bytes (CR LF and padding in);
// and, for a padded layout whose band the search over list sizes narrowed, how far it went.
struct Layout {
    std::vector<std::size_t> order;
    std::vector<std::int64_t> line_bytes;
    SizeSearch search;
    bool lf_ends = false;  // each line ends in LF alone: a byte a word less than CR LF needs
};

// A layout for the words, with padding or by the order alone; nothing when no layout lets
// every second show a whole word (a 38-byte word that no place keeps from showing empty).
std::optional<Layout> balance_words(const WordLines& lines, bool padding);

// A layout with LF line ends, for words whose CR LF lines do not fit, or spread less evenly:
// each line, in this order, ends at the first position where the seconds before it reach the
// next multiple of the fair share, keeping room for the word and LF of each line after it;
// the last line is its word and LF. Nothing where even the LF lines do not fit.
// `seconds` are those of a list of 65,535 bytes.
std::optional<Layout> lf_layout_by_shares(const std::vector<std::string>& words,
                                          std::vector<std::size_t> order,
                                          const PositionSeconds& seconds);

// The list itself: each word, its padding CRs, then CR LF (or LF, for `lf_ends`).
std::string list_bytes(const std::vector<std::string>& words, const Layout& layout);

// The least and the most seconds of any word, as wotd-odds counts them.
struct SecondsRange {
    std::int64_t least = 0, most = 0;
};
SecondsRange range_of(const Odds& odds);

// Whether wotd shows nothing but whole words of the list, one for each of its `words` lines
// (an empty word counts as no word), none of them cut.
bool shows_whole_words(const Odds& odds, std::size_t words);

// How many of the list's words never come up.
std::int64_t never_shown(const Odds& odds);

// How unevenly a list shows its words, to choose between lists by: how many never come up,
// then how wide the band of the others' seconds is; the less, the more even.
std::pair<std::int64_t, std::int64_t> unevenness(const Odds& odds);

// The list to write, and its odds, counted on its very bytes.
struct BalancedList {
    std::string bytes;
    Odds odds;
    bool as_given = false;  // the input's own bytes, which no layout found betters
    bool lf_ends = false;   // written with LF line ends, as no CR LF layout found fits as well
    bool crlf_fits = true;  // whether the words fit in CR LF lines at all
    SizeSearch search;      // how far the search over list sizes went (none searched: none)
};

// The list to write: the search's layout, or, where that spreads the words less evenly (or
// finds none), their own: the input's bytes as they stand, where wotd would show its words
// from them, or the words in their order in plain CR LF lines. So a list is never made worse
// than it was given; and where CR LF lines do not fit, or leave more words unseen or a wider
// band, the same with LF line ends (lf_layout_by_shares, in the words' own order and by room).
// Fewer words that never come up count first, then the narrower band.
// With `padding` false, only layouts without padding. Nothing where none shows whole words in
// every second (a 38-byte word that shows empty in some).
std::optional<BalancedList> balanced_list(const InputWords& input, bool padding);

}  // namespace wotd
