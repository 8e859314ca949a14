// A meaning as wotd-define prints it: each part of speech (or entry) under its heading, its
// senses numbered, one paragraph each, wrapped to the width; the source named once at the end.
#pragma once

#include <cstddef>
#include <string>

#include "dictionary.h"

namespace wotd {

// Lines of at most `width` columns (as text_columns counts them); a word longer than that
// stands on a line of its own.
std::string meaning_text(const Meaning& meaning, std::size_t width);

// `text` wrapped: its first line after `first`, the others after `rest`, which count toward
// the width.
std::string wrapped(std::string_view text, std::string_view first, std::string_view rest,
                    std::size_t width);

}  // namespace wotd
