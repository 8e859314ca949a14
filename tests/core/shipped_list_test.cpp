// Checks the word list that ships with the program: the words in their source file, and the
// list made from them, in which every word is the word of between 31 and 35 of the clock's
// 65,536 seconds.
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
#include "test_support.h"

namespace {

// Binary mode keeps each CR and 0x1A byte as it is in the file. A file that cannot be opened gives
// an empty string, not an error.
std::string read_file(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The lines of a text, each ended by `end`; fails the test on a last line without it.
std::vector<std::string> lines_of(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t found = text.find(end, start);
        if (found == std::string::npos) {
            // ADD_FAILURE lets the function go on to return a value, which the ASSERT macros do
            // not. The unfinished line is left out of the result.
            ADD_FAILURE() << "the last line has no line end: " << text.substr(start);
            break;
        }
        lines.push_back(text.substr(start, found - start));
        start = found + end.size();
    }
    return lines;
}

TEST(ShippedWords, FollowTheRulesOfTheList) {
    const std::vector<std::string> words = lines_of(read_file(WOTD_SHIPPED_WORDS), "\n");
    // Also keeps an unreadable file from passing, since the loop below would then check nothing.
    EXPECT_GE(words.size(), 1500u);
    const std::set<std::string> all(words.begin(), words.end());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        EXPECT_FALSE(word.empty()) << "line " << i + 1;
        EXPECT_LE(word.size(), wotd::max_word_length) << word;
        EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << word;
        if (i > 0) {
            // Strictly less, so one comparison catches both a wrong order and a repeated word.
            EXPECT_LT(words[i - 1], word) << "not sorted, or listed twice";
        }
        for (const char* ending : {"s", "es", "ly"})
            EXPECT_FALSE(all.count(word + ending)) << word + ending << " beside " << word;
    }
}

TEST(ShippedList, HoldsEachWordOnceInCrLfLines) {
    const std::string list = read_file(WOTD_SHIPPED_LIST);
    EXPECT_LE(static_cast<std::int64_t>(list.size()), wotd::reachable_bytes)
        << "bytes past 65,534 lead to no word";
    EXPECT_EQ(list.find('\x1A'), std::string::npos);
    std::multiset<std::string> in_list;
    // A line may hold extra CRs before its CR LF: "word\r\r\r\n" is split off as "word\r\r" and
    // cut here to "word".
    for (const std::string& line : lines_of(list, "\r\n"))
        in_list.insert(line.substr(0, line.find_first_of('\r')));
    const std::vector<std::string> words = lines_of(read_file(WOTD_SHIPPED_WORDS), "\n");
    EXPECT_EQ(in_list, std::multiset<std::string>(words.begin(), words.end()));
}

TEST(ShippedList, ShowsEveryWordInAbout33Seconds) {
    const std::string list = read_file(WOTD_SHIPPED_LIST);
    const std::span<const unsigned char> bytes{reinterpret_cast<const unsigned char*>(list.data()),
                                               list.size()};
    std::map<std::string, int> seconds_of;
    for (std::int64_t second = 0; second < wotd::seconds_in_cycle; ++second) {
        const auto word = wotd::word_at(
            bytes, wotd::position_for_second(second, static_cast<std::int64_t>(list.size())));
        // Must stop the test, as the next line reads through word.
        ASSERT_TRUE(word.has_value());
        ++seconds_of[std::string(word->text())];
    }
    const std::vector<std::string> words = lines_of(read_file(WOTD_SHIPPED_WORDS), "\n");
    // This count has to come before the loop below, where operator[] adds an entry for any word
    // that was never shown and so would change the size. Such a word counts 0 seconds there and
    // fails the lower bound.
    EXPECT_EQ(seconds_of.size(), words.size()) << "words shown that are not in the list";
    for (const std::string& word : words) {
        // The words file is in small letters but word_at gives capitals, so the key is converted.
        EXPECT_GE(seconds_of[capitals(word)], 31) << word;
        EXPECT_LE(seconds_of[capitals(word)], 35) << word;
    }
}

}  // namespace
