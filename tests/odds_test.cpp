#include "odds.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "list_file_test.h"
#include "position.h"
#include "word_list.h"

namespace {

class OddsFile : public ListFileTest {
protected:
    wotd::ListPart read_part(const std::string& bytes) {
        write_list(bytes);
        wotd::ListPart part;
        const int fd = open(list.c_str(), O_RDONLY);
        EXPECT_EQ(wotd::read_reachable_part(fd, part), 0);
        close(fd);
        return part;
    }
};

std::string numbered_lines(int count) {
    std::string lines;
    char line[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "line%05d\r\n", i);  // 11 bytes
        lines += line;
    }
    return lines;
}

TEST_F(OddsFile, KeepsOnlyTheBytesThatCanLeadToAWord) {
    // Byte 65534 lies in line 5958, which leads to line 5959: the bytes kept end with that line.
    const wotd::ListPart part = read_part(numbered_lines(10000));
    EXPECT_EQ(part.size, 110000);
    EXPECT_EQ(part.bytes.size(), 5959u * 11);
    EXPECT_EQ(part.lines_after, 10000 - 5959);
}

TEST_F(OddsFile, CountsWhatTheProgramWouldShowAtEverySecond) {
    // Past 64 KiB, with a long line, a blank line, a Ctrl-Z and a zero byte on the way.
    std::string bytes = "first\r\n" + std::string(50, 'x') +
                        "\r\n\r\nab\x1A"
                        "cd\r\nz\0y\r\n";
    bytes.push_back('\0');
    bytes += "\r\n" + numbered_lines(6000);
    const wotd::ListPart part = read_part(bytes);

    std::map<std::string, std::int64_t> shown;
    for (std::int64_t second = 0; second < wotd::seconds_in_cycle; ++second) {
        const wotd::ListWord found =
            wotd::read_word_at(wotd::position_for_second(second, part.size), list.c_str());
        ASSERT_TRUE(found.word.has_value());
        ++shown[std::string(found.word->text())];
    }

    const auto rows = wotd::count_odds(part);
    ASSERT_TRUE(rows.has_value());
    std::map<std::string, std::int64_t> counted;
    for (const wotd::Row& row : *rows) {
        if (row.seconds > 0) counted[std::string(row.word.text())] += row.seconds;
    }
    EXPECT_EQ(counted, shown);
    EXPECT_EQ(
        std::accumulate(rows->begin(), rows->end(), std::int64_t{0},
                        [](std::int64_t sum, const wotd::Row& row) { return sum + row.seconds; }),
        wotd::seconds_in_cycle);
}

TEST_F(OddsFile, SaysWhyALineNeverComesUp) {
    // "ab" with its line end is 4 bytes, so positions 0 to 5 take the first line and no
    // position leads to "cd"; then a long line, shown in pieces.
    const auto rows =
        wotd::count_odds(read_part("ab\r\ncd\r\n" + std::string(60, 'e') + "\r\nlast\r\n"));
    ASSERT_TRUE(rows.has_value());
    const wotd::Row& second = (*rows)[1];
    EXPECT_EQ(second.word.text(), "CD");
    EXPECT_EQ(second.seconds, 0);
    EXPECT_EQ(second.unreached, wotd::Unreached::behind_short_first_line);

    const wotd::Row& long_line = (*rows)[2];
    EXPECT_EQ(long_line.line, 3);
    EXPECT_EQ(long_line.characters, 60);
    EXPECT_EQ((*rows)[3].line, 3);  // a piece of it follows
    EXPECT_GE((*rows)[3].offset, 38);
}

TEST_F(OddsFile, SaysWhenNoSecondLandsOnTheLineBefore) {
    // Two neighbouring positions that no second chooses in a list past 64 KiB hold a short line.
    std::vector<bool> chosen(wotd::reachable_bytes);
    for (std::int64_t second = 0; second < wotd::seconds_in_cycle; ++second)
        chosen[wotd::position_for_second(second, 100000)] = true;
    std::int64_t gap = 1000;
    while (gap + 1 < wotd::reachable_bytes && (chosen[gap] || chosen[gap + 1])) ++gap;
    ASSERT_LT(gap + 1, wotd::reachable_bytes);

    std::string bytes;
    while (static_cast<std::int64_t>(bytes.size()) + 40 < gap) bytes += std::string(29, 'f') + "\n";
    bytes += std::string(gap - static_cast<std::int64_t>(bytes.size()) - 1, 'g') + "\n";
    bytes += "x\nunreached\n";
    while (bytes.size() < 100000) bytes += std::string(29, 'h') + "\n";
    ASSERT_GT(bytes.size(), 65535u);  // so that the positions are those counted above

    const auto rows = wotd::count_odds(read_part(bytes));
    ASSERT_TRUE(rows.has_value());
    const auto unreached = std::find_if(rows->begin(), rows->end(), [](const wotd::Row& row) {
        return row.word.text() == "UNREACHED";
    });
    ASSERT_NE(unreached, rows->end());
    EXPECT_EQ(unreached->seconds, 0);
    EXPECT_EQ(unreached->unreached, wotd::Unreached::no_second_lands);
}

TEST_F(OddsFile, FindsNoWordsWhereTheProgramFindsNone) {
    EXPECT_FALSE(wotd::count_odds(read_part("")).has_value());
    EXPECT_FALSE(wotd::count_odds(read_part("\x1A"
                                            "abc\r\ndef\r\n"))
                     .has_value());
}

}  // namespace
