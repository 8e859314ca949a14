// wotd-balance's reading of the words and its layouts, checked by running wotd's own rules
// over the list it writes at every one of the 65,536 seconds.
#include "balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "band_proof.h"
#include "line_rules.h"
#include "odds.h"
#include "position.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

wotd::InputWords read_words(const std::string& text) {
    wotd::InputWords input;
    for (std::size_t at = 0; at < text.size(); at += 100)
        wotd::feed_words(input,
                         bytes_of(text).subspan(at, std::min<std::size_t>(100, text.size() - at)));
    wotd::finish_words(input);
    return input;
}

// The seconds of each word that wotd shows over the list; an empty word counts too.
std::map<std::string, std::int64_t> seconds_shown(const std::string& list) {
    std::map<std::string, std::int64_t> shown;
    for (std::int64_t second = 0; second < wotd::seconds_in_cycle; ++second) {
        const auto word = wotd::word_at(
            bytes_of(list),
            wotd::position_for_second(second, static_cast<std::int64_t>(list.size())));
        ++shown[word ? std::string(word->text()) : "(no word)"];
    }
    return shown;
}

struct Case {
    const char* name;
    std::string text;
    std::int64_t widest_band;  // most seconds less least, at most
};

std::string words_from(const char* letters, int count, int shortest, int longest) {
    // Distinct words of lengths from shortest to longest, in turn.
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string word(static_cast<std::size_t>(shortest + i % (longest - shortest + 1)), 'a');
        for (std::size_t j = 0, n = static_cast<std::size_t>(i); j < word.size(); ++j, n /= 26)
            word[j] = letters[n % 26];
        text += word + "\n";
    }
    return text;
}

const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";

std::string shipped_words() {
    std::ifstream file(WOTD_SHIPPED_WORDS, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const Case cases[] = {
    {"shipped words", shipped_words(), 4},
    {"very different lengths", words_from(alphabet.c_str(), 300, 1, 38), 4},
    // Lines of 6 bytes and more, where up to 12 seconds land on one position: 16 at best.
    {"many short words", words_from(alphabet.c_str(), 8000, 4, 6), 16},
    {"a few 38-character words",
     "ab\ncd\n" + std::string(38, 'x') + "\n" + std::string(38, 'y') + "\n" + std::string(38, 'z') +
         "\nshort\n",
     6},
    {"short first line", "a\nb\nc\nwordfour\nfive\n", 4},
    {"CR LF input", "alpha\r\nbeta\r\ngamma\r\r\n\r\ndelta\r\n", 4},
    {"one word", "only\n", 0},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class BalanceWords : public testing::TestWithParam<Case> {};

TEST_P(BalanceWords, ShowsEveryWordOnceAndEvenly) {
    const wotd::InputWords input = read_words(GetParam().text);
    ASSERT_EQ(input.problem(), "");
    for (const bool padding : {true, false}) {
        const auto layout = wotd::balance_words(input.words(), padding);
        // By the order alone, a 38-character word may find no place where no second lands.
        const bool has_38 = std::any_of(input.words().begin(), input.words().end(),
                                        [](const std::string& w) { return w.size() == 38; });
        if (!padding && has_38 && !layout) continue;
        ASSERT_TRUE(layout) << (padding ? "padded" : "order only");
        const std::string list = wotd::list_bytes(input.words(), *layout);
        EXPECT_LE(static_cast<std::int64_t>(list.size()), wotd::reachable_bytes);
        EXPECT_EQ(list.find('\x1A'), std::string::npos);
        if (!padding) {
            EXPECT_EQ(std::count(list.begin(), list.end(), '\r'),
                      static_cast<std::ptrdiff_t>(input.words().size()));
        }

        // Each word is once a line, with only CRs after it.
        std::multiset<std::string> lines, words(input.words().begin(), input.words().end());
        for (std::size_t start = 0; start < list.size();) {
            const std::size_t end = list.find('\n', start);
            ASSERT_NE(end, std::string::npos);
            const std::string line = list.substr(start, end - start);
            lines.insert(line.substr(0, line.find('\r')));
            EXPECT_EQ(line.find_first_not_of('\r', line.find('\r')), std::string::npos);
            start = end + 1;
        }
        EXPECT_EQ(lines, words);

        // wotd shows exactly these words, and never an empty one.
        const auto shown = seconds_shown(list);
        std::set<std::string> expected;
        for (const std::string& word : input.words()) expected.insert(capitals(word));
        std::set<std::string> got;
        std::int64_t least = wotd::seconds_in_cycle, most = 0;
        for (const auto& [word, seconds] : shown) {
            got.insert(word);
            least = std::min(least, seconds);
            most = std::max(most, seconds);
        }
        if (padding) {
            EXPECT_EQ(got, expected);
            EXPECT_LE(most - least, GetParam().widest_band) << least << " to " << most;
        } else {
            EXPECT_TRUE(std::includes(expected.begin(), expected.end(), got.begin(), got.end()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, BalanceWords, testing::ValuesIn(cases), CaseName());

// By the order alone, the search must reach what it reaches today: a weaker one (fewer swaps,
// none at all) leaves a wider spread or more words that never come up.
TEST(BalanceWords, ByTheOrderAloneReachesItsSpread) {
    const struct {
        const char* name;
        std::string text;
        std::int64_t widest;  // most seconds less least, among the words that come up
        std::int64_t never;   // words that never come up
    } table[] = {
        {"shipped words", shipped_words(), 26, 0},
        {"800 words of 3 to 22 letters", words_from(alphabet.c_str(), 800, 3, 22), 112, 0},
        {"8000 words of 4 to 6 letters", words_from(alphabet.c_str(), 8000, 4, 6), 20, 257},
    };
    for (const auto& t : table) {
        const wotd::InputWords input = read_words(t.text);
        const auto layout = wotd::balance_words(input.words(), false);
        ASSERT_TRUE(layout) << t.name;
        const auto shown = seconds_shown(wotd::list_bytes(input.words(), *layout));
        std::int64_t least = wotd::seconds_in_cycle, most = 0, never = 0;
        for (const std::string& word : input.words()) {
            const auto found = shown.find(capitals(word));
            if (found == shown.end()) {
                ++never;
                continue;
            }
            least = std::min(least, found->second);
            most = std::max(most, found->second);
        }
        EXPECT_LE(most - least, t.widest) << t.name << ": " << least << " to " << most;
        EXPECT_LE(never, t.never) << t.name;
    }
}

// Many words of 30 to 38 characters in a short list, where nearly every position is drawn in
// some second: each 38-character word must start on one of the few that are not. The order by
// room and its swaps leave some showing empty; the wider search finds an order.
TEST(BalanceWords, ByTheOrderAloneKeeps38CharacterWordsWhole) {
    std::string text;
    unsigned state = 35;
    for (int i = 0; i < 200; ++i) {
        state = state * 1103515245u + 12345u;
        const std::size_t length = 30 + (state >> 16) % 9;
        text += std::to_string(100 + i) + std::string(length - 3, 'x') + "\n";
    }
    const wotd::InputWords input = read_words(text);
    const auto layout = wotd::balance_words(input.words(), false);
    ASSERT_TRUE(layout);
    std::int64_t shown_seconds = 0;
    for (const auto& [word, seconds] : seconds_shown(wotd::list_bytes(input.words(), *layout)))
        if (!word.empty() && word != "(no word)") shown_seconds += seconds;
    EXPECT_EQ(shown_seconds, wotd::seconds_in_cycle);
}

// Within the band, the line ends are chosen so that few words sit at its edges: fewer than
// half as many, for the shipped words, as taking each word nearest the mean in turn left.
TEST(BalanceWords, PutsFewWordsAtTheBandsEdges) {
    const struct {
        const char* name;
        std::string text;
        std::int64_t widest, most_at_edges;
    } table[] = {
        {"shipped words", shipped_words(), 4, 261},
        {"800 words of 3 to 22 letters", words_from(alphabet.c_str(), 800, 3, 22), 3, 226},
    };
    for (const auto& t : table) {
        const wotd::InputWords input = read_words(t.text);
        const auto shown = seconds_shown(
            wotd::list_bytes(input.words(), *wotd::balance_words(input.words(), true)));
        std::int64_t least = wotd::seconds_in_cycle, most = 0, at_edges = 0;
        for (const std::string& word : input.words()) {
            least = std::min(least, shown.at(capitals(word)));
            most = std::max(most, shown.at(capitals(word)));
        }
        for (const std::string& word : input.words())
            at_edges += shown.at(capitals(word)) == least || shown.at(capitals(word)) == most;
        EXPECT_LE(most - least, t.widest) << t.name << ": " << least << " to " << most;
        EXPECT_LE(at_edges, t.most_at_edges) << t.name;
    }
}

// The proof's model of a list against wotd itself: every layout of a few words, each line padded
// with up to three CRs, in every order, gives a band that the proof admits at its size. A proof
// that ruled out a band some list gives would prove nothing.
TEST(BandProof, AdmitsTheBandOfEveryListOfAFewWords) {
    const std::vector<std::string> words = {"a", "bb", "ccc"};
    std::vector<std::size_t> order = {0, 1, 2};
    int layouts = 0;
    do {
        for (int padding = 0; padding < 4 * 4 * 4; ++padding) {
            std::string list;
            for (int k = 0, rest = padding; k < 3; ++k, rest /= 4)
                list += words[order[static_cast<std::size_t>(k)]] +
                        std::string(static_cast<std::size_t>(rest % 4), '\r') + "\r\n";
            const auto shown = seconds_shown(list);
            std::int64_t least = wotd::seconds_in_cycle, most = 0;
            for (const auto& [word, seconds] : shown) {
                least = std::min(least, seconds);
                most = std::max(most, seconds);
            }
            if (shown.size() != words.size() || shown.count("(no word)") > 0) continue;
            ++layouts;
            EXPECT_TRUE(band_proof::could_fit(
                band_proof::seconds_before(static_cast<std::int64_t>(list.size())), 3, least, most))
                << testing::PrintToString(list) << ": " << least << " to " << most;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_GT(layouts, 50);  // of 384, those that show every word
}

// The chain against every choice of line ends in short made-up lists, a few seconds at each
// position: wherever some choice gives every word `low` to `high` seconds, the proof admits the
// band. Tight bands and few words leave it no room, so its edges and its count of steps show.
TEST(BandProof, AdmitsEveryChoiceOfLineEndsThatFits) {
    std::mt19937 random(17);
    int fitting = 0;
    for (int trial = 0; trial < 5000; ++trial) {
        const int positions = 8 + static_cast<int>(random() % 6);
        std::vector<std::int64_t> before(1, 0);
        for (int p = 0; p < positions; ++p)
            before.push_back(before.back() + static_cast<std::int64_t>(random() % 4));
        const std::int64_t words = 2 + static_cast<std::int64_t>(random() % 3);
        // Bands about the mean, where a fit may be.
        const std::int64_t low = std::max<std::int64_t>(
            1, before.back() / words - static_cast<std::int64_t>(random() % 3));
        const std::int64_t high = low + static_cast<std::int64_t>(random() % 4);
        // Line k ends at ends[k]; word k + 1 gets the seconds of line k from position 6 on, and
        // the first word those of positions 0 to 5 and of the last line, which holds a byte.
        const auto seconds_to = [&](std::int64_t end) {
            return before[std::max<std::int64_t>(end, 6)];
        };
        bool fits = false;
        for (std::uint32_t chosen = 0; chosen < (1u << (positions - 1)) && !fits; ++chosen) {
            std::vector<std::int64_t> ends;
            for (int end = 1; end < positions; ++end)
                if (chosen & (1u << (end - 1))) ends.push_back(end);
            if (static_cast<std::int64_t>(ends.size()) != words - 1) continue;
            std::vector<std::int64_t> seconds = {seconds_to(0) + before.back() -
                                                 seconds_to(ends.back())};
            for (std::size_t k = 0; k < ends.size(); ++k)
                seconds.push_back(seconds_to(ends[k]) - seconds_to(k == 0 ? 0 : ends[k - 1]));
            fits = std::all_of(seconds.begin(), seconds.end(),
                               [&](std::int64_t s) { return s >= low && s <= high; });
        }
        if (!fits) continue;
        ++fitting;
        EXPECT_TRUE(band_proof::could_fit(before, words, low, high))
            << testing::PrintToString(before) << ", " << words << " words, " << low << " to "
            << high;
    }
    EXPECT_GT(fitting, 100);
}

// No list of these words, in any order, with any padding and of any size, spreads them more
// evenly than wotd-balance does: the proof rules out a band one second narrower at every size.
TEST(BandProof, NoListGivesANarrowerBandThanBalances) {
    const struct {
        const char* name;
        std::string text;
        std::int64_t least, most;
    } table[] = {
        {"shipped words", shipped_words(), 31, 35},
        {"800 words of 3 to 22 letters", words_from(alphabet.c_str(), 800, 3, 22), 80, 83},
        {"3500 words of 4 to 9 letters", words_from(alphabet.c_str(), 3500, 4, 9), 17, 21},
    };
    for (const auto& t : table) {
        const wotd::InputWords input = read_words(t.text);
        const std::vector<std::string>& words = input.words();
        const std::string list = wotd::list_bytes(words, *wotd::balance_words(words, true));
        const auto shown = seconds_shown(list);
        std::int64_t least = wotd::seconds_in_cycle, most = 0, bytes = 0;
        for (const std::string& word : words) {
            least = std::min(least, shown.at(capitals(word)));
            most = std::max(most, shown.at(capitals(word)));
            bytes += static_cast<std::int64_t>(word.size()) + 2;
        }
        EXPECT_EQ(least, t.least) << t.name;
        EXPECT_EQ(most, t.most) << t.name;
        const auto count = static_cast<std::int64_t>(words.size());
        EXPECT_TRUE(band_proof::could_fit(
            band_proof::seconds_before(static_cast<std::int64_t>(list.size())), count, least, most))
            << t.name << ": the proof rules out the list itself";
        const auto narrower = band_proof::band_could_fit(count, most - least - 1, bytes);
        EXPECT_FALSE(narrower) << t.name << ": " << narrower->low << " to "
                               << narrower->low + most - least - 1 << " seconds may fit in "
                               << narrower->size << " bytes";
    }
}

TEST(BalanceWords, GivesTheSameBytesForTheSameWords) {
    const wotd::InputWords input = read_words(words_from(alphabet.c_str(), 500, 3, 12));
    EXPECT_EQ(wotd::list_bytes(input.words(), *wotd::balance_words(input.words(), true)),
              wotd::list_bytes(input.words(), *wotd::balance_words(input.words(), true)));
}

TEST(ReadWords, SkipsBlankLinesAndTakesAnyLineEnds) {
    const wotd::InputWords input = read_words("alpha\r\n\nbeta\r\r\n\r\ngamma");
    EXPECT_EQ(input.problem(), "");
    EXPECT_EQ(input.words(), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(input.blank_lines(), 2);
}

TEST(ReadWords, RefusesWhatWotdCannotShowWhole) {
    const struct {
        std::string text, problem;
    } refused[] = {
        {"ok\n" + std::string(39, 'x') + "\n",
         "line 2 is over 38 characters, and wotd would show it in pieces"},
        {"ok\nab\x1A"
         "cd\n",
         "line 2 holds a Ctrl-Z, which would end wotd's text there"},
        {"ok\nab\0cd\n"s, "line 2 holds a zero byte, which would end its word there"},
        {"susurrus\nkerfuffle\nSusurrus\n", "SUSURRUS is there twice, on lines 1 and 3"},
        {"\n\r\n\n", "holds no words"},
        {words_from(alphabet.c_str(), 7000, 8, 8),
         "the words need 70,000 bytes, and only the first 65,535 can lead to a word: at most "
         "6,553 of them fit"},
        {words_from(alphabet.c_str(), 30000, 4, 4),
         "the words need 180,000 bytes, and only the first 65,535 can lead to a word: "
         "at most 10,922 of them fit"},
    };
    for (const auto& r : refused) EXPECT_EQ(read_words(r.text).problem(), r.problem);
}

}  // namespace
