// wotd-odds' output: the table with its summary and advice, the tab-separated rows, and the
// picture. Plain functions from counted odds to text; the counting is odds.h's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "odds.h"
#include "odds_advice.h"

namespace wotd {

// One bar of the histogram: how many words come up in `least` to `most` seconds.
struct Band {
    std::int64_t least = 0, most = 0;
    std::int64_t words = 0;
};

// The words that come up, grouped by their seconds: a band for each count where the counts
// span at most 12, else 12 bands or fewer of one width. In order, none left out between.
std::vector<Band> seconds_histogram(const Odds& odds);

// The table, its summary and what to do about it. `list` names the list in the advice's
// command (the file given; empty for standard input); `words` gives wotd-balance's reading of the
// same bytes, which the advice follows, where it needs it. `balancing_helps` says whether the
// command would change anything.
std::string odds_table(const Odds& odds, const std::string& list, const WordsOfList& words,
                       const BalancingHelps& balancing_helps);

// The share of the cycle that `seconds` are, in percent with `decimals` places, as printf's
// "%.Nf" would give it.
std::string share_text(std::int64_t seconds, int decimals);

// A header line and a row for each word, tabs and backslashes in words escaped.
std::string odds_tsv(const Odds& odds);

// Whether a file's first bytes are those of an SVG picture (or it is blank: empty, or blanks
// alone, where `whole_file` says the bytes are all it holds), so that a picture may be drawn
// over it: its root element is svg, its start tag whole, after a byte-order mark, blanks, and
// any XML declaration, processing instructions, comments and doctype; in UTF-8 or UTF-16.
// Where the root's tag is not whole among the bytes given, it is no picture.
bool looks_like_svg(std::string_view first_bytes, bool whole_file);

}  // namespace wotd
