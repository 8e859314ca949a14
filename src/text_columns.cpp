/*
 * Measures and cleans UTF-8 text for table columns. Both public functions step through the text
 * with decode, which moves at least one byte each time, so malformed input cannot stall them.
 * Widths come from two range tables, and a character in neither takes one column.
 */
#include "text_columns.h"

#include <algorithm>
#include <array>

namespace wotd {

namespace {

// Both ends belong to the range.
struct Range {
    char32_t first, last;
};

// Unicode's East Asian Wide and Fullwidth characters, by block.
constexpr auto wide = std::to_array<Range>({
    {0x1100, 0x115F},
    {0x2E80, 0x303E},
    {0x3041, 0x33FF},
    {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},
    {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF},
    {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
});

// Combining marks and zero-width characters.
constexpr auto zero_width = std::to_array<Range>({
    {0x0300, 0x036F},
    {0x0483, 0x0489},
    {0x0591, 0x05BD},
    {0x0610, 0x061A},
    {0x064B, 0x065F},
    {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},
    {0x200B, 0x200F},
    {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},
    {0xFEFF, 0xFEFF},
});

bool in(const auto& ranges, char32_t c) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// The character that starts at `at`, and its length; a byte that starts none is its own.
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    // Length 0 marks a byte that cannot start a character. It and a sequence cut off by the end of
    // the text count as one byte.
    if (length <= 1 || at + length > text.size()) return {lead, 1};
    // Keeps the lead byte's payload bits. For C3 A9 the mask is 1F, leaving 3; the next byte adds
    // 29, which makes E9.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {lead, 1};
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    return {c, length};
}

}  // namespace

std::string with_bad_bytes_escaped(std::string_view text) {
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);  // ASCII, as most words are: nothing to escape
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = decode(text, at);
        const auto byte = static_cast<unsigned char>(text[at]);
        // A length of 1 with the high bit set can only be a bad byte, as a real one-byte character
        // is below 0x80.
        if (length == 1 && byte >= 0x80) {
            constexpr char hex[] = "0123456789ABCDEF";
            out += {'\\', 'x', hex[byte >> 4], hex[byte & 0xF]};
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    return out;
}

std::size_t text_columns(std::string_view utf8) {
    // ASCII first, a column a byte, as most of a table is.
    std::size_t at = 0;
    while (at < utf8.size() && static_cast<unsigned char>(utf8[at]) < 0x80) ++at;
    // Decoding starts from the first non-ASCII byte: three letters and then a wide character make
    // 3 + 2 = 5.
    std::size_t columns = at;
    while (at < utf8.size()) {
        const auto [c, length] = decode(utf8, at);
        at += length;
        // A bad byte comes back as a value from 0x80 to 0xFF, below both tables, so it takes one
        // column.
        columns += in(zero_width, c) ? 0 : in(wide, c) ? 2 : 1;
    }
    return columns;
}

}  // namespace wotd
