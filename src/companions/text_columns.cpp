#include "text_columns.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

namespace wotd {

namespace {

struct Range {
    char32_t first, last;
};

// The widths, in ranges in order: see the script that makes them.
#include "character_widths.inc"

bool in(std::span<const Range> ranges, char32_t c) {
    const auto after = std::upper_bound(ranges.begin(), ranges.end(), c,
                                        [](char32_t c, const Range& r) { return c < r.first; });
    return after != ranges.begin() && c <= std::prev(after)->last;
}

// What a reader should see written out rather than have a terminal obey or XML refuse:
// control characters (C0, DEL and C1) and noncharacters.
bool escaped_character(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) ||
           (c & 0xFFFE) == 0xFFFE;
}

}  // namespace

Decoded decode_utf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    // Each lead byte's length, and the range its second byte must fall in, so that no
    // character is spelt longer than it needs (overlong), none is a surrogate (U+D800 to
    // U+DFFF) and none lies past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {lead, 0};
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return {lead, 0};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {lead, 0};
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    return {c, length};
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool needs_escapes(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte >= 0x7F;
    });
}

std::string escaped_text(std::string_view text) {
    if (!needs_escapes(text)) return std::string(text);  // plain ASCII, as most words are
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded character = decode_utf8(text, at);
        const std::size_t length = std::max<std::size_t>(character.length, 1);
        if (character.length == 0 || escaped_character(character.c)) {
            for (std::size_t i = at; i < at + length; ++i)
                append_byte_escape(out, static_cast<unsigned char>(text[i]));
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    return out;
}

void append_byte_escape(std::string& out, unsigned char byte) {
    constexpr char hex[] = "0123456789ABCDEF";
    out += {'\\', 'x', hex[byte >> 4], hex[byte & 0xF]};
}

std::string quoted(std::string_view name) {
    std::string text(1, '"');
    text += escaped_text(name);
    text += '"';
    return text;
}

namespace {

// The columns of the character at `at`, and its length in bytes.
std::pair<std::size_t, std::size_t> character_at(std::string_view utf8, std::size_t at) {
    const Decoded character = decode_utf8(utf8, at);
    const std::size_t columns = character.length == 0         ? 1
                                : in(zero_width, character.c) ? 0
                                : in(wide, character.c)       ? 2
                                                              : 1;
    return {columns, std::max<std::size_t>(character.length, 1)};
}

}  // namespace

std::string_view unicode_version() { return table_version; }

std::size_t text_columns(std::string_view utf8) {
    // ASCII first, a column a byte, as most of a table is.
    std::size_t at = 0;
    while (at < utf8.size() && static_cast<unsigned char>(utf8[at]) < 0x80) ++at;
    std::size_t columns = at;
    while (at < utf8.size()) {
        const auto [width, length] = character_at(utf8, at);
        columns += width;
        at += length;
    }
    return columns;
}

std::size_t bytes_within(std::string_view utf8, std::size_t columns) {
    std::size_t at = 0, used = 0;
    while (at < utf8.size()) {
        const auto [width, length] = character_at(utf8, at);
        if (used + width > columns && at > 0) break;
        used += width;
        at += length;
    }
    return at;
}

}  // namespace wotd
