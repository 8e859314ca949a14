#include "odds.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <string>

#include "position.h"
#include "word_list.h"

namespace {

namespace fs = std::filesystem;

class OddsFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wotd-odds-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        list = (dir / "unusual.lst").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    wotd::ListPart read_part(const std::string& bytes) {
        std::ofstream(list, std::ios::binary) << bytes;
        wotd::ListPart part;
        const int fd = open(list.c_str(), O_RDONLY);
        EXPECT_EQ(wotd::read_reachable_part(fd, part), 0);
        close(fd);
        return part;
    }

    fs::path dir;
    std::string list;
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
    // "ab" leaves positions 0 to 5 only, so "cd" is never shown; "e" lies behind the 2-byte
    // line "d\n" that no second happens to land on at this size? It is checked, not assumed.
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

TEST_F(OddsFile, FindsNoWordsWhereTheProgramFindsNone) {
    EXPECT_FALSE(wotd::count_odds(read_part("")).has_value());
    EXPECT_FALSE(wotd::count_odds(read_part("\x1A"
                                            "abc\r\ndef\r\n"))
                     .has_value());
}

}  // namespace
