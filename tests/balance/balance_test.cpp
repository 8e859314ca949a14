// wotd-balance's reading of the words and its layouts, checked by running wotd's own rules
// over the list it writes at every one of the 65,536 seconds.
#include "balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "band_proof.h"
#include "brute_force.h"
#include "line_end_chain.h"
#include "line_rules.h"
#include "odds.h"
#include "position.h"
#include "position_seconds.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

wotd::InputWords read_words(const std::string& text, std::size_t chunk = 100) {
    wotd::InputWords input;
    for (std::size_t at = 0; at < text.size(); at += chunk)
        wotd::feed_words(
            input, bytes_of(text).subspan(at, std::min<std::size_t>(chunk, text.size() - at)));
    wotd::finish_words(input);
    return input;
}

// The words' layout, as wotd-balance works it out from the words read.
std::optional<wotd::Layout> layout_of(const wotd::InputWords& input, bool padding) {
    return wotd::balance_words(wotd::word_lines(input.words()), padding);
}

// The least and the most seconds that wotd-odds counts for any word of the list.
wotd::SecondsRange odds_range(const std::string& list) {
    wotd::ListPart part;
    wotd::feed_list(part, bytes_of(list));
    return wotd::range_of(wotd::count_odds(part));
}

std::int64_t width_of(const wotd::SecondsRange& range) { return range.most - range.least; }

// How uneven a list's words come up: how many never do, then the most seconds less the least.
std::pair<std::int64_t, std::int64_t> unevenness_shown(const std::string& list,
                                                       const std::vector<std::string>& words) {
    const auto shown = seconds_shown(list);
    std::int64_t never = 0, least = wotd::seconds_in_cycle, most = 0;
    for (const std::string& word : words) {
        const auto found = shown.find(capitals(word));
        if (found == shown.end()) {
            ++never;
            continue;
        }
        least = std::min(least, found->second);
        most = std::max(most, found->second);
    }
    return {never, most - least};
}

// The least and the most seconds of these words among those shown, each of which shows.
wotd::SecondsRange spread_of(const std::map<std::string, std::int64_t>& shown,
                             const std::vector<std::string>& words) {
    wotd::SecondsRange spread{wotd::seconds_in_cycle, 0};
    for (const std::string& word : words) {
        spread.least = std::min(spread.least, shown.at(capitals(word)));
        spread.most = std::max(spread.most, shown.at(capitals(word)));
    }
    return spread;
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
    {"a few 38-byte words",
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
    ASSERT_TRUE(input.problems().empty());
    for (const bool padding : {true, false}) {
        const auto layout = layout_of(input, padding);
        // By the order alone, a 38-byte word may find no place where no second lands.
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
        const auto layout = layout_of(input, false);
        ASSERT_TRUE(layout) << t.name;
        const auto [never, width] =
            unevenness_shown(wotd::list_bytes(input.words(), *layout), input.words());
        EXPECT_LE(width, t.widest) << t.name;
        EXPECT_LE(never, t.never) << t.name;
    }
}

// Many words of 30 to 38 bytes in a short list, where nearly every position is drawn in
// some second: each 38-byte word must start on one of the few that are not. The order by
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
    const auto layout = layout_of(input, false);
    ASSERT_TRUE(layout);
    std::int64_t shown_seconds = 0;
    for (const auto& [word, seconds] : seconds_shown(wotd::list_bytes(input.words(), *layout)))
        if (!word.empty() && word != "(no word)") shown_seconds += seconds;
    EXPECT_EQ(shown_seconds, wotd::seconds_in_cycle);
}

// Words that fit in 65,535 bytes always have a layout, the plain lines at least, though no
// layout shows them all: the best found is written, each word once, every second a whole word,
// and the count of those left out is the one the seconds give.
// The throwaway layout wotd-balance is never to do worse than, made here its own way: the words
// in their order, each line ending in LF at the first position where the seconds before it
// reach the next multiple of the fair share, with room kept for the lines after it.
std::string lf_lines_at_fair_shares(const std::vector<std::string>& words) {
    std::vector<std::int64_t> below(wotd::reachable_bytes + 1, 0);
    for (std::int64_t second = 0; second < wotd::seconds_in_cycle; ++second)
        ++below[static_cast<std::size_t>(wotd::position_for_second(second, wotd::reachable_bytes)) +
                1];
    for (std::size_t p = 1; p < below.size(); ++p) below[p] += below[p - 1];
    std::int64_t rest = 0, start = 0;
    for (const std::string& word : words) rest += static_cast<std::int64_t>(word.size()) + 1;
    const auto n = static_cast<std::int64_t>(words.size());
    std::string text;
    for (std::int64_t k = 0; k < n; ++k) {
        const std::string& word = words[static_cast<std::size_t>(k)];
        const auto shortest = static_cast<std::int64_t>(word.size()) + 1;
        rest -= shortest;
        std::int64_t end = start + shortest;
        while (k + 1 < n && end < wotd::reachable_bytes - rest &&
               below[static_cast<std::size_t>(end)] * n < (k + 1) * wotd::seconds_in_cycle)
            ++end;
        text += word + std::string(static_cast<std::size_t>(end - start - shortest), '\r') + "\n";
        start = end;
    }
    return text;
}

TEST(LfLayoutByShares, EndsEachLineWhereTheSecondsReachTheNextFairShare) {
    const wotd::PositionSeconds seconds = wotd::position_seconds(wotd::reachable_bytes);
    for (const auto& [count, shortest, longest] :
         {std::tuple{3, 3, 5}, {300, 1, 38}, {3000, 20, 20}, {10000, 3, 5}}) {
        const wotd::InputWords input =
            read_words(words_from(alphabet.c_str(), count, shortest, longest));
        std::vector<std::size_t> order(input.words().size());
        std::iota(order.begin(), order.end(), 0);
        const auto layout = wotd::lf_layout_by_shares(input.words(), order, seconds);
        ASSERT_TRUE(layout) << count;
        EXPECT_EQ(wotd::list_bytes(input.words(), *layout), lf_lines_at_fair_shares(input.words()))
            << count << " words of " << shortest << " to " << longest;
    }
    // Where even LF lines do not fit, none.
    const wotd::InputWords many = read_words(words_from(alphabet.c_str(), 7000, 9, 9));
    std::vector<std::size_t> order(many.words().size());
    std::iota(order.begin(), order.end(), 0);
    EXPECT_FALSE(wotd::lf_layout_by_shares(many.words(), order, seconds));
}

TEST(BalancedList, LaysOutWordsThatFitThoughSomeNeverComeUp) {
    const auto random_words = [](int count, std::size_t shortest, std::size_t longest) {
        std::mt19937 random(7);
        std::set<std::string> words;
        while (words.size() < static_cast<std::size_t>(count)) {
            std::string word(shortest + random() % (longest - shortest + 1), 'a');
            for (char& c : word) c = static_cast<char>('a' + random() % 26);
            words.insert(word);
        }
        std::string text;
        for (const std::string& word : words) text += word + "\r\n";
        return text;
    };
    const struct {
        const char* name;
        std::string text;
    } table[] = {
        {"10,000 words of 3 to 5 letters", random_words(10000, 3, 5)},
        {"2,978 words of 20 letters, 65,516 bytes", random_words(2978, 20, 20)},
        // Words whose CR LF lines do not fit, but LF ones do: 63,000 bytes, and 65,535.
        {"3,000 words of 20 letters", random_words(3000, 20, 20)},
        {"7,305 words in exactly 65,535 bytes of LF lines",
         words_from(alphabet.c_str(), 7095, 8, 8) + words_from(alphabet.c_str(), 210, 7, 7)},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        const wotd::InputWords input = read_words(t.text);
        ASSERT_TRUE(input.problems().empty());
        const auto balanced = wotd::balanced_list(input, true);
        ASSERT_TRUE(balanced);
        const auto shown = seconds_shown(balanced->bytes);
        EXPECT_EQ(shown.count("(no word)"), 0u);
        EXPECT_EQ(shown.count(""), 0u);
        std::int64_t never = 0, seconds = 0;
        for (const std::string& word : input.words()) {
            const auto found = shown.find(capitals(word));
            never += found == shown.end();
            seconds += found == shown.end() ? 0 : found->second;
        }
        EXPECT_EQ(seconds, wotd::seconds_in_cycle);  // so nothing else is shown
        EXPECT_EQ(wotd::never_shown(balanced->odds), never);
        EXPECT_EQ(std::count(balanced->bytes.begin(), balanced->bytes.end(), '\n'),
                  static_cast<std::ptrdiff_t>(input.words().size()));
        EXPECT_LE(balanced->bytes.size(), 65535u);
        const auto [never_greedy, band_greedy] =
            unevenness_shown(lf_lines_at_fair_shares(input.words()), input.words());
        EXPECT_LE(unevenness_shown(balanced->bytes, input.words()),
                  std::pair(never_greedy, band_greedy));
    }
}

// Within the band, as few words sit at its edges as any list of 65,535 bytes allows: the
// fewest that any chain of line ends gives, whatever the order (worked out apart from this code,
// by a search over every value and count of steps). Choosing each end nearest the mean in turn
// left 472 of the shipped words there, and moving the ends by up to 64 positions 261.
TEST(BalanceWords, PutsFewWordsAtTheBandsEdges) {
    const struct {
        const char* name;
        std::string text;
        std::int64_t widest, at_edges;
    } table[] = {
        {"shipped words", shipped_words(), 4, 115},
        {"800 words of 3 to 22 letters", words_from(alphabet.c_str(), 800, 3, 22), 3, 208},
    };
    for (const auto& t : table) {
        const wotd::InputWords input = read_words(t.text);
        const auto shown = seconds_shown(wotd::list_bytes(input.words(), *layout_of(input, true)));
        const auto [least, most] = spread_of(shown, input.words());
        std::int64_t at_edges = 0;
        for (const std::string& word : input.words())
            at_edges += shown.at(capitals(word)) == least || shown.at(capitals(word)) == most;
        EXPECT_LE(most - least, t.widest) << t.name << ": " << least << " to " << most;
        // The fewest at 65,535 bytes; a list of another size may put fewer there.
        EXPECT_LE(at_edges, t.at_edges) << t.name;
    }
}

// No list of these words, in any order, with any padding and of any size, spreads them more
// evenly than wotd-balance does: the proof rules out a band one second narrower at every size.
TEST(BandProof, NoListGivesANarrowerBandThanBalances) {
    // `width`: the band the proof below holds the list to. Where the words are few, the
    // balancer's own search goes over every list size (`every_size`), and then says the band
    // is the narrowest; it never says so of a band the proof would narrow.
    const struct {
        const char* name;
        std::string text;
        std::int64_t width;
        bool every_size;
    } table[] = {
        {"120 words of 3 to 22 letters", words_from(alphabet.c_str(), 120, 3, 22), 2, true},
        {"shipped words", shipped_words(), 4, false},
        {"800 words of 3 to 22 letters", words_from(alphabet.c_str(), 800, 3, 22), 3, false},
        {"3500 words of 4 to 9 letters", words_from(alphabet.c_str(), 3500, 4, 9), 4, false},
    };
    for (const auto& t : table) {
        const wotd::InputWords input = read_words(t.text);
        const std::vector<std::string>& words = input.words();
        const auto balanced = wotd::balanced_list(input, true);
        ASSERT_TRUE(balanced) << t.name;
        const auto [least, most] = spread_of(seconds_shown(balanced->bytes), words);
        std::int64_t bytes = 0;
        for (const std::string& word : words) bytes += static_cast<std::int64_t>(word.size()) + 2;
        EXPECT_LE(most - least, t.width) << t.name << ": " << least << " to " << most;
        const auto count = static_cast<std::int64_t>(words.size());
        EXPECT_TRUE(wotd::chain_may_exist(
            band_proof::seconds_before(static_cast<std::int64_t>(balanced->bytes.size())), count,
            least, most))
            << t.name << ": the proof rules out the list itself";
        const auto narrower = band_proof::band_could_fit(count, t.width - 1, bytes);
        EXPECT_FALSE(narrower) << t.name << ": " << narrower->low << " to "
                               << narrower->low + t.width - 1 << " seconds may fit in "
                               << narrower->size << " bytes";
        // What wotd-balance says of its band: the narrowest, only where it is.
        const wotd::SizeSearch& search = balanced->search;
        if (t.every_size) {
            EXPECT_TRUE(search.exhaustive()) << t.name;
        }
        EXPECT_EQ(search.sizes, wotd::reachable_bytes - bytes + 1) << t.name;
        if (search.exhaustive()) {
            EXPECT_EQ(search.width, t.width) << t.name;
        }
    }
}

TEST(BalanceWords, GivesTheSameBytesForTheSameWords) {
    const wotd::InputWords input = read_words(words_from(alphabet.c_str(), 500, 3, 12));
    EXPECT_EQ(wotd::list_bytes(input.words(), *layout_of(input, true)),
              wotd::list_bytes(input.words(), *layout_of(input, true)));
}

// Where the words' own order spreads them more evenly than the search's, that order is the
// list written. The search starts from the words' lengths, not their order, so it gives the
// same list for any order of the same words: swapping lines of that list until its band
// narrows gives an input it cannot reach, whose own order must then win.
TEST(BalancedList, KeepsTheWordsOwnOrderWhereItIsMoreEven) {
    const wotd::InputWords input = read_words(words_from(alphabet.c_str(), 300, 3, 12));
    const auto searched = wotd::balanced_list(input, false);
    ASSERT_TRUE(searched);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < searched->bytes.size();) {
        const std::size_t end = searched->bytes.find("\r\n", start);
        lines.push_back(searched->bytes.substr(start, end - start));
        start = end + 2;
    }
    const auto joined = [&] {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    };
    const std::int64_t searched_band = width_of(odds_range(searched->bytes));
    std::string better;
    std::mt19937 random(3);
    for (int attempt = 0; attempt < 2000 && better.empty(); ++attempt) {
        const std::size_t i = random() % lines.size(), j = random() % lines.size();
        std::swap(lines[i], lines[j]);
        if (width_of(odds_range(joined())) < searched_band)
            better = joined();
        else
            std::swap(lines[i], lines[j]);
    }
    ASSERT_FALSE(better.empty()) << "no swap narrowed " << searched_band;
    const auto kept = wotd::balanced_list(read_words(better), false);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->bytes, better);
}

// A list given with its padding is kept where it is more even than the search's. With a word
// of 38 bytes, which shows empty where a second lands on its first letter, the search
// keeps to lists of 65,535 bytes; but 100 words fit a band of 2 seconds in a list of 36,057
// bytes, with the long word on a line whose first letter no second draws.
TEST(BalancedList, KeepsAPaddedListMoreEvenThanTheSearchs) {
    const std::string longest(38, 'q');
    const wotd::InputWords input =
        read_words(words_from(alphabet.c_str(), 99, 4, 9) + longest + "\n");
    constexpr std::int64_t size = 36057;
    const auto chain = wotd::ends_fewest_at_edges(band_proof::seconds_before(size), 100, 654, 656,
                                                  std::int64_t{1} << 23);
    ASSERT_TRUE(chain);
    // Each of the chain's ends is the last position with its seconds before; where the
    // position before it has none, the end moves onto that one, which the line after then
    // starts on, and every word keeps its seconds.
    std::vector<std::int64_t> starts{0};
    for (const std::int64_t end : chain->ends) starts.push_back(end);
    const wotd::PositionSeconds seconds = wotd::position_seconds(size);
    const auto quiet = std::find_if(starts.begin() + 1, starts.end(), [&](std::int64_t start) {
        return seconds.at[static_cast<std::size_t>(start - 1)] == 0;
    });
    ASSERT_NE(quiet, starts.end()) << "no line end can move onto a position no second draws";
    --*quiet;
    std::vector<std::string> words(input.words().begin(), input.words().end() - 1);
    words.insert(words.begin() + (quiet - starts.begin()), longest);
    std::string given;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::int64_t end = k + 1 < starts.size() ? starts[k + 1] : size;
        given +=
            words[k] +
            std::string(static_cast<std::size_t>(end - starts[k]) - words[k].size() - 2, '\r') +
            "\r\n";
    }
    const wotd::SecondsRange band = odds_range(given);
    EXPECT_EQ(band.least, 654);
    EXPECT_EQ(band.most, 656);
    const wotd::SecondsRange searched =
        odds_range(wotd::list_bytes(input.words(), *layout_of(input, true)));
    EXPECT_GT(searched.most - searched.least, 2);
    const auto kept = wotd::balanced_list(read_words(given), true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->bytes, given);
}

// CR LF, LF and a CR alone each end a line of a word file; CRs before a line feed are its line
// end's. The input is kept as it stands only where wotd would read the same words from it.
TEST(ReadWords, SkipsBlankLinesAndTakesAnyLineEnds) {
    const std::vector<std::string> abc{"alpha", "beta", "gamma"};
    const struct {
        std::string text;
        std::vector<std::string> words;
        std::int64_t blank_lines;
        bool as_given, padded;
    } read[] = {
        {"alpha\r\n\nbeta\r\r\n\r\ngamma", abc, 2, false, true},
        {"alpha\rbeta\rgamma\r", abc, 0, false, false},
        {"alpha\r\rbeta\r\r\r\ngamma", abc, 1, false, true},
        {"alpha\nbeta\r\ngamma", abc, 0, true, false},
        {"alpha\r\r\r\nbeta\r\ngamma\r\n", abc, 0, true, true},
        {"\xEF\xBB\xBF"
         "alpha\r\nbeta\r\ngamma\r\n",
         abc, 0, true, false},
        {"\xEF\xBB\xBF"
         "alpha\rbeta\ngamma\n",
         abc, 0, false, false},
    };
    for (const auto& r : read)
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{100}}) {
            const wotd::InputWords input = read_words(r.text, chunk);
            SCOPED_TRACE(testing::PrintToString(r.text) + " a chunk of " + std::to_string(chunk));
            EXPECT_TRUE(input.problems().empty());
            EXPECT_EQ(input.words(), r.words);
            EXPECT_EQ(input.blank_lines(), r.blank_lines);
            EXPECT_EQ(input.as_given(), r.as_given ? r.text : "");
            EXPECT_EQ(input.padded(), r.padded);
        }
}

// By the order alone, an input that wotd reads more evenly as it stands than any order in CR LF
// lines (no last line end, LF line ends, a byte-order mark) is kept, byte for byte: it is never
// made worse.
TEST(BalancedList, KeepsTheInputAsItStandsWhereNoOrderBettersIt) {
    const struct {
        std::string text;
        std::int64_t least, most;  // as the input stands, over every second
    } kept[] = {
        {"lpywnejecmwrus\nvpf", 32763, 32773},
        {"\xEF\xBB\xBF"
         "alpha\nbeta\n",
         14027, 51509},
    };
    for (const auto& k : kept) {
        SCOPED_TRACE(testing::PrintToString(k.text));
        std::map<std::string, std::int64_t> shown = seconds_shown(k.text);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(std::min(shown.begin()->second, shown.rbegin()->second), k.least);
        EXPECT_EQ(std::max(shown.begin()->second, shown.rbegin()->second), k.most);
        const auto balanced = wotd::balanced_list(read_words(k.text), false);
        ASSERT_TRUE(balanced);
        EXPECT_TRUE(balanced->as_given);
        EXPECT_EQ(balanced->bytes, k.text);
    }
}

// A byte-order mark kept as it stands is read by wotd as part of the first line: where the
// first word has 36 to 38 letters it would be cut, so the input is not kept so, with or without
// padding, and no word of the list written is shown cut.
TEST(BalancedList, NeverKeepsAByteOrderMarkThatCutsTheFirstWord) {
    const auto whole = [](const std::string& list) {
        wotd::ListPart part;
        wotd::feed_list(part, bytes_of(list));
        return wotd::shows_whole_words(wotd::count_odds(part), 2);
    };
    EXPECT_TRUE(whole(std::string(36, 'a') + "\nbee\n"));
    EXPECT_TRUE(whole("\xEF\xBB\xBF" + std::string(35, 'a') + "\nbee\n"));
    for (const std::size_t length : {36u, 37u, 38u})
        EXPECT_FALSE(whole("\xEF\xBB\xBF" + std::string(length, 'a') + "\nbee\n")) << length;
    for (const std::size_t length : {35u, 36u, 37u, 38u})
        for (const char* rest : {"\nbee\ncat\n", "\ncat\nbee\n", "\nox\n"})
            for (const bool padding : {false, true}) {
                const std::string text = "\xEF\xBB\xBF" + std::string(length, 'a') + rest;
                SCOPED_TRACE(testing::PrintToString(text) + (padding ? "" : " without padding"));
                const wotd::InputWords input = read_words(text);
                const auto balanced = wotd::balanced_list(input, padding);
                ASSERT_TRUE(balanced);
                std::set<std::string> words;
                for (const std::string& word : input.words()) words.insert(capitals(word));
                for (const auto& [word, seconds] : seconds_shown(balanced->bytes))
                    EXPECT_TRUE(words.count(word) ||
                                (word.starts_with("\xEF\xBB\xBF") && words.count(word.substr(3))))
                        << testing::PrintToString(word) << " shown in " << seconds << " seconds";
            }
}

TEST(ReadWords, RefusesWhatWotdCannotShowWhole) {
    const struct {
        std::string text, problem;
    } refused[] = {
        {"ok\n" + std::string(39, 'x') + "\n",
         "line 2 is over 38 bytes, and wotd would show it in pieces"},
        {"ok\nab\x1A"
         "cd\n",
         "line 2 holds a Ctrl-Z, which would end wotd's text there"},
        {"ok\nab\0cd\n"s, "line 2 holds a zero byte, which would end its word there"},
        {"susurrus\nkerfuffle\nSusurrus\n", "SUSURRUS is there twice, on lines 1 and 3"},
        {"\n\r\n\n", "holds no words"},
        // Counted in LF lines, the shortest wotd reads: 9 bytes a word, 5.
        {words_from(alphabet.c_str(), 7500, 8, 8),
         "the words need 67,500 bytes, with LF line ends, 1,965 more than the 65,535 that can "
         "lead to a word: at most 7,281 of them fit"},
        {words_from(alphabet.c_str(), 30000, 4, 4),
         "the words need 150,000 bytes, with LF line ends, 84,465 more than the 65,535 that "
         "can lead to a word: at most 13,107 of them fit"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(read_words(r.text).problems(), std::vector<std::string>{r.problem});
    // 7,000 words of 8 letters: 70,000 bytes in CR LF lines, 63,000 in LF ones, which fit.
    EXPECT_TRUE(read_words(words_from(alphabet.c_str(), 7000, 8, 8)).problems().empty());
}

TEST(ReadWords, NamesEveryLineAtFaultInOneReading) {
    const wotd::InputWords input = read_words(
        "ok\nbad \nab\x1A"
        "cd\r\nOk\r" +
        std::string(40, 'x') + "\nfine\nfine\n");
    EXPECT_EQ(input.problems(),
              (std::vector<std::string>{"line 2 ends in a space or a tab, which wotd would show",
                                        "line 3 holds a Ctrl-Z, which would end wotd's text there",
                                        "line 5 is over 38 bytes, and wotd would show it in pieces",
                                        "FINE is there twice, on lines 6 and 7",
                                        "OK is there twice, on lines 1 and 4"}));
    // Past the first few dozen, a count.
    std::string many;
    for (int i = 0; i < 40; ++i) {
        many += 'w';
        many += std::to_string(i);
        many += " \n";
    }
    const wotd::InputWords messy = read_words(many);
    EXPECT_EQ(messy.problems().size(), wotd::InputWords::named_problems);
    EXPECT_EQ(messy.problems().back(), "line 30 ends in a space or a tab, which wotd would show");
    EXPECT_EQ(messy.unnamed_problems(), 10);
}

}  // namespace
