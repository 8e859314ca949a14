// A meaning as wotd-define prints it: each part of speech (or entry) under its heading, its
// senses numbered, one paragraph each, wrapped to the width; the source named once at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dictionary.h"

namespace wotd {

// Lines of at most `width` columns (as text_columns counts them); a word longer than that
// stands on a line of its own.
std::string meaning_text(const Meaning& meaning, std::size_t width);

// The meaning in at most `lines` lines: the pronunciation, each part's heading, etymology and
// first sense, as many parts as fit, then the source; where anything is left out, `whole`,
// which says how to see it all.
std::string meaning_card(const Meaning& meaning, std::size_t width, std::size_t lines,
                         std::string_view whole);

// The card a login shows under wotd's sentence and a blank line, for the word as wotd shows
// it: at most login_card_lines lines, and where something is left out, the command that
// shows the whole entry.
constexpr std::size_t login_card_lines = 15 - 1;
std::string login_card(const Meaning& meaning, std::size_t width, std::string_view word);

// `text` wrapped: its first line after `first`, the others after `rest`, which count toward
// the width; what a terminal would obey in it escaped, as escaped_text writes it. Time linear
// in the text, a word wider than a line too.
std::string wrapped(std::string_view text, std::string_view first, std::string_view rest,
                    std::size_t width);

}  // namespace wotd
