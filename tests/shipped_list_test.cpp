// Checks the word list that ships with the program: its format, and that every word in it is
// the word of at least one second of the clock's 65,536.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "line_rules.h"
#include "position.h"

namespace {

// Binary mode keeps each CR LF as it is in the file, so sizes and positions count its real bytes.
// A file that fails to open gives an empty string, which the count of words then catches.
std::string read_shipped_list() {
    std::ifstream file(WOTD_SHIPPED_LIST, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The lines of a list whose every line ends in CR LF; fails the test on any other line end.
std::vector<std::string> dos_lines(const std::string& list) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < list.size()) {
        // For "ab\r\ncd\r\n", the first end is 2 and the next start 4; after "cd" the start is 8,
        // the size, and the loop stops. A lone CR or LF stays inside its line.
        const std::size_t end = list.find("\r\n", start);
        if (end == std::string::npos) {
            // The failure doesn't stop the test, so the loop must be left here; the unfinished
            // line is not among those returned.
            ADD_FAILURE() << "the last line has no CR LF: " << list.substr(start);
            break;
        }
        lines.push_back(list.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class ShippedList : public testing::Test {
protected:
    // Must stay declared before words, which is built from it: members are initialised in the
    // order they are declared.
    const std::string list = read_shipped_list();
    const std::vector<std::string> words = dos_lines(list);
};

TEST_F(ShippedList, FollowsTheFormatRules) {
    EXPECT_LE(list.size(), 32767u) << "every byte must be reachable by both branches";
    EXPECT_GE(words.size(), 1500u);
    EXPECT_LE(words.size(), 2400u);

    const std::set<std::string> all(words.begin(), words.end());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        EXPECT_FALSE(word.empty()) << "line " << i + 1;
        EXPECT_LE(word.size(), wotd::max_word_length) << word;
        EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << word;
        if (i > 0) {
            EXPECT_LT(words[i - 1], word) << "not sorted, or listed twice";
        }
        // With "cat" in the list, "cats", "cates" or "catly" would each fail.
        for (const char* ending : {"s", "es", "ly"})
            EXPECT_FALSE(all.count(word + ending)) << word + ending << " beside " << word;
    }
}

TEST_F(ShippedList, EveryWordComesUpInSomeSecond) {
    // A view into the fixture's list, with no copy made.
    const std::span<const unsigned char> bytes{reinterpret_cast<const unsigned char*>(list.data()),
                                               list.size()};
    std::map<std::string, int> seconds_of;
    for (std::uint32_t second = 0; second < 65536; ++second) {
        const auto word = wotd::word_at(
            bytes, wotd::position_for_second(second, static_cast<std::int64_t>(list.size())));
        ASSERT_TRUE(word.has_value());
        ++seconds_of[std::string(word->text())];
    }
    // Taken by value, since the letters are changed to the upper case that the counted words have:
    // 'q' becomes 'Q'. A word that was never counted gets 0 from the map and fails.
    for (std::string word : words) {
        for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
        EXPECT_GT(seconds_of[word], 0) << word << " never comes up";
    }
}

}  // namespace
