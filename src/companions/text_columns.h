// UTF-8 text on a terminal: how it is decoded, shown safely, and how many columns it takes.
//
// How many columns UTF-8 text takes on a terminal, by a table made from Unicode's character
// database (tools/character_widths.py, which says its rules): two for a wide character (CJK,
// Hangul, fullwidth forms, most emoji), none for a combining mark or an invisible format
// character; one for any other character, those Unicode does not assign too, and for each byte
// that is not UTF-8. These are the widths of the C library's wcwidth where it follows the same
// version of Unicode, but for eight ambiguous characters it makes wide.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wotd {

std::size_t text_columns(std::string_view utf8);

// The version of Unicode the widths follow, "17.0.0".
std::string_view unicode_version();

// How many bytes of the text's start take at most `columns` columns: whole characters, with
// the combining marks that follow the last; where even its first character is wider, that one.
std::size_t bytes_within(std::string_view utf8, std::size_t columns);

// The character that starts at `at`, decoded strictly: a lead byte and all its continuation
// bytes, neither overlong, nor a surrogate, nor past U+10FFFF. `length` is 0 where the byte
// there starts no character (and `c` is the byte).
struct Decoded {
    char32_t c;
    std::size_t length;
};
Decoded decode_utf8(std::string_view text, std::size_t at);

// Appends the character's UTF-8 bytes (one of the Basic Multilingual Plane: up to three).
void append_utf8(std::string& out, char32_t c);

// Whether the text holds any byte but printable ASCII, and so may need escaped_text.
bool needs_escapes(std::string_view text);

// The text as a reader should see it, each byte of what a terminal would obey, XML could not
// hold or is no character written as an escape, \xB6: bytes that are not UTF-8, control
// characters (C0, DEL, C1) and noncharacters. A table shows it and keeps its columns; nothing
// in it moves the cursor or clears a screen.
std::string escaped_text(std::string_view text);

// Appends the byte as escaped_text writes it: \xB6.
void append_byte_escape(std::string& out, unsigned char byte);

// The byte in lower case where it is one of ASCII's capitals, as the C locale's tolower gives
// it; any other byte as it stands.
constexpr char lower_case(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A name for a message: in double quotes, escaped as escaped_text escapes it.
std::string quoted(std::string_view name);

}  // namespace wotd
