// How many columns UTF-8 text takes on a terminal, as wcwidth counts them: two for a wide
// character (CJK, Hangul, fullwidth forms, most emoji), none for a combining mark or a
// zero-width one (a byte-order mark too), one for any other character and for each byte that is not
// UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wotd {

std::size_t text_columns(std::string_view utf8);

// The text with each byte that is not UTF-8 written as an escape, \xB6, so that a table shows
// it and stays in its columns.
std::string with_bad_bytes_escaped(std::string_view text);

}  // namespace wotd
