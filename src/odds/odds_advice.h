// What wotd-odds advises a list keeper to do about a list, each point only where it is true of
// it: what wotd shows that it should not (a byte-order mark, pieces of long lines, empty
// words, a space at a line's end), what wotd-balance would refuse (a Ctrl-Z, a word listed
// twice, a zero byte, a list too long, with how much to cut), and the wotd-balance command
// that evens the list out, as it works for this list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "input_words.h"
#include "odds.h"
#include "report_text.h"

namespace wotd {

// wotd-balance's reading of the list, which the advice follows, so that the command it gives
// works as printed, or comes after what to mend first: asked for only where the advice is to
// rewrite the list or cut it. Null where the list is too long to be read so at all.
using WordsOfList = std::function<const InputWords*()>;

// Whether wotd-balance, given those words, would write a list that changes what its command's
// advice names: the words shown more evenly than the list shows them (fewer that never come
// up, or else a narrower band), or shown where the list shows other text. Asked only where the
// command would be given, so that none is given that changes nothing.
using BalancingHelps = std::function<bool(const InputWords&)>;

// The advice, after a blank line; empty where there is none. `list` is the list's name as it
// was given, empty where it came from standard input.
std::string odds_advice(const Odds& odds, const Spread& spread, std::int64_t never,
                        const std::string& list, const WordsOfList& words_of_list,
                        const BalancingHelps& balancing_helps);

}  // namespace wotd
