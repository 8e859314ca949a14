/*
 * Checks the reading of a word list from disk: its size in bytes, the word a position leads to,
 * and the system's error number when there is no file. The rules applied in memory serve as the
 * yardstick for the file reader, and lists stretched to 3 and 5 GiB test large sizes.
 */
#include "word_list.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "list_file_test.h"
#include "position.h"

namespace {

class WordListFile : public ListFileTest {
protected:
    std::string word_at(std::int64_t position) {
        const wotd::ListWord found = wotd::read_word_at(position, list.c_str());
        EXPECT_EQ(found.error, 0);
        return found.word ? std::string(found.word->text()) : "(no words)";
    }
};

TEST_F(WordListFile, SizeCountsEveryRawByte) {
    std::string ten_words;
    for (int i = 0; i < 10; ++i) ten_words += "abcde\r\n";
    write_list(ten_words +
               "\x1A"
               "after the end");
    EXPECT_EQ(wotd::word_list_size(list.c_str()).bytes, 70 + 1 + 13);
}

TEST_F(WordListFile, ReadsTheSameWordsAsTheRulesInMemory) {
    // A run of CRs longer than one read of the file makes the scan read on.
    const std::string bytes = "first\r\nsecond" + std::string(1000, '\r') + "\r\nthird\r\n\x1A";
    write_list(bytes);
    const std::span<const unsigned char> memory{
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    // Goes two positions past the last byte, to the size itself and one more.
    for (std::int64_t position = 0; position < static_cast<std::int64_t>(bytes.size()) + 2;
         ++position) {
        const auto expected = wotd::word_at(memory, position);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(word_at(position), expected->text()) << "position " << position;
    }
    // Position 9 is inside "second", so the scan passes the run of CRs and takes the next line's
    // word.
    EXPECT_EQ(word_at(9), "THIRD");
}

TEST_F(WordListFile, ListsOfSeveralGibibytesAreMeasuredAndReadIn64Bits) {
    std::string lines;
    for (int i = 0; i < 50; ++i) lines += "line" + std::to_string(10 + i) + "\r\n";  // 8 bytes each
    for (const std::int64_t gib : {3, 5}) {
        write_list(lines);
        std::filesystem::resize_file(list, gib << 30);  // sparse where the system can
        const std::int64_t size = wotd::word_list_size(list.c_str()).bytes;
        EXPECT_EQ(size, gib << 30);
        const std::int64_t position = wotd::position_for_second(0, size);
        EXPECT_EQ(position, 346);
        // A position inside a line leads to the line after it. The 44th line is "line53", as the
        // numbers start at 10, so the answer is LINE54.
        EXPECT_EQ(word_at(position), "LINE54");  // 346 lies in the 44th line
    }
}

TEST_F(WordListFile, ReportsTheSystemsReason) {
    // No list has been written in this test, so the path names no file.
    EXPECT_EQ(wotd::word_list_size(list.c_str()).error, ENOENT);
    EXPECT_EQ(wotd::read_word_at(0, list.c_str()).error, ENOENT);
}

}  // namespace
