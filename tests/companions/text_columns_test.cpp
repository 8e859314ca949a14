// Columns as a terminal shows them, for the companions' tables and wrapped text.
#include "text_columns.h"

#include <gtest/gtest.h>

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

}  // namespace
