// Columns as a terminal shows them, for the companions' tables and wrapped text.
#include "text_columns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(TextColumns, CountsWideCharactersTwiceAndMarksNotAtAll) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"caf\xC3\xA9", 4},               // é, two bytes
        {"cafe\xCC\x81", 4},              // e and a combining acute
        {"o\xCD\x9Eo", 2},                // o͞o: a double macron between
        {"\xE6\xBC\xA2\xE5\xAD\x97", 4},  // 漢字
        {"\xEA\xB0\x80", 2},              // 가
        {"\xEF\xBC\xA1", 2},              // Ａ, fullwidth
        {"\xE2\x80\xB2", 1},              // ′
        {"\xF0\x9F\x98\x80", 2},          // an emoji
        {"\xB6", 1},                      // a byte that is not UTF-8
        {"\xE6\xBC", 2},                  // a character cut short: its bytes
        {"e\xCC", 2},                     // a combining mark's first byte alone, no mark
        {"\xEF\xBB\xBF"
         "a",
         1},  // a byte-order mark takes no column
    };
    for (const auto& [text, columns] : cases) EXPECT_EQ(wotd::text_columns(text), columns) << text;
}

// Every code point, written as UTF-8 here, against the characters Unicode names: the control
// characters (general category Cc: U+0000..U+001F, U+007F..U+009F) and the 66 noncharacters
// (U+FDD0..U+FDEF, and the last two code points of each of the 17 planes). Those come out as
// an escape a byte, every other character as it stands; a surrogate's bytes are no UTF-8 at all.
TEST(EscapedText, WritesOutControlsNoncharactersAndSurrogatesOverEveryCodePoint) {
    std::set<char32_t> escaped;
    for (char32_t c = 0; c <= 0x1F; ++c) escaped.insert(c);
    for (char32_t c = 0x7F; c <= 0x9F; ++c) escaped.insert(c);
    for (char32_t c = 0xFDD0; c <= 0xFDEF; ++c) escaped.insert(c);
    for (char32_t plane = 0; plane <= 16; ++plane) {
        escaped.insert(plane << 16 | 0xFFFE);
        escaped.insert(plane << 16 | 0xFFFF);
    }
    ASSERT_EQ(escaped.size(), 32 + 33 + 66u);
    const auto utf8 = [](char32_t c) {
        if (c < 0x80) return std::string(1, static_cast<char>(c));
        const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        const unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
        std::string bytes(1, static_cast<char>(lead[length] | c >> (6 * (length - 1))));
        for (int shift = 6 * (length - 2); shift >= 0; shift -= 6)
            bytes += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
        return bytes;
    };
    ASSERT_EQ(utf8(0x10FFFF), "\xF4\x8F\xBF\xBF");
    const auto escapes = [](const std::string& bytes) {
        static const char hex[] = "0123456789ABCDEF";
        std::string out;
        for (const unsigned char b : bytes) out += {'\\', 'x', hex[b >> 4], hex[b & 0xF]};
        return out;
    };
    int wrong = 0;
    for (char32_t c = 0; c <= 0x10FFFF && wrong < 5; ++c) {
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        std::string bytes = "a", expected = "a";
        bytes += utf8(c);
        expected += surrogate || escaped.count(c) ? escapes(utf8(c)) : utf8(c);
        bytes += 'z';
        expected += 'z';
        if (wotd::escaped_text(bytes) != expected) {
            ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << ": "
                          << wotd::escaped_text(bytes);
            ++wrong;
        }
    }
}

}  // namespace
