/*
 * Holds the rules that turn a byte position in a word list into a word to hand-worked answers,
 * then checks that other ways of running them agree. A table of lists and positions goes through
 * word_in, which asks for each word in one call. The later tests compare results with each other:
 * DOS line ends with Unix ones, a scan fed byte by byte with the single call, and a table of word
 * starts with a scan from each index. The string constants are shared, so changing one shifts
 * offsets in several cases.
 */
#include "line_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "test_support.h"

using namespace std::string_literals;

namespace {

// Copies the text, so the result outlives the local word. A blank line gives an empty string,
// which stays distinct from nullopt.
std::optional<std::string> word_in(const std::string& list, std::int64_t position) {
    const auto word = wotd::word_at(bytes_of(list), position);
    if (!word) return std::nullopt;
    return std::string(word->text());
}

// The lines start at 0, 3, 12 and 15, with line feeds at 2, 11, 14 and 17; in the DOS list they
// start at 0, 4, 14 and 18. The positions in the cases count on these offsets.
const std::string four_lines = "aa\nbbbbbbbb\ncc\ndd\n";  // 18 bytes
const std::string four_lines_dos = "aa\r\nbbbbbbbb\r\ncc\r\ndd\r\n";
// The alphabet, then a to x, so that a letter tells where a read began. A skip read from the first
// byte takes 38 letters; index 38 is the 13th letter of the second alphabet (38 - 26 = 12), so the
// word starts at M and has 50 - 38 = 12 letters.
const std::string fifty = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwx";
const std::string forty_five = fifty.substr(0, 45);

struct Case {
    const char* name;
    std::string list;
    std::int64_t position;
    std::optional<std::string> word;  // nullopt: the list holds no words
};

// The constants above must stay above this table, as they are initialized in order of definition.
// Literals are split after \x1A because a hex escape would swallow a following a, b or c as more
// digits, and the s suffix keeps the bytes after a zero byte.
const Case cases[] = {
    {"four lines, position 0", four_lines, 0, "AA"},
    {"four lines, position 5 lies in the second line", four_lines, 5, "AA"},
    {"four lines, position 3 starts the second line", four_lines, 3, "AA"},
    {"four lines, position 6", four_lines, 6, "CC"},
    {"four lines, position 11 is a line feed", four_lines, 11, "CC"},
    {"four lines, position 12", four_lines, 12, "DD"},
    {"four lines, position 14", four_lines, 14, "DD"},
    {"dos lines, position 6", four_lines_dos, 6, "CC"},
    {"dos lines, position on a CR", four_lines_dos, 12, "CC"},
    {"dos lines, position on the LF after it", four_lines_dos, 13, "CC"},
    {"dos lines, position 14", four_lines_dos, 14, "DD"},
    {"CR inside a line vanishes", "aaaaaa\nb\rb\r\r\ncc\n", 6, "BB"},
    {"Ctrl-Z before the position ends nothing",
     "xyzxyz\x1A"
     "ab\ncc\n",
     7, "CC"},
    {"Ctrl-Z ends the word",
     "aaaaaaaa\nbb\x1A"
     "cc\ndd\n",
     6, "BB"},
    {"zero byte ends the word", "first1\nab\0cd\n"s, 6, "AB"},
    {"only letters a to z change", "header\nt\tab 42,\xE9x;Z\n", 6, "T\tAB 42,\xE9X;Z"},
    {"long line from its first byte gives its last 12 letters", "start\n" + fifty + "\nend\n", 6,
     "MNOPQRSTUVWX"},
    {"long line with 38 letters left gives an empty word", "start\n" + fifty + "\nend\n", 18, ""},
    {"word line over 38 bytes gives its first 38", "abcdefg\n" + fifty + "\n", 7,
     "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL"},
    {"blank line gives an empty word", "aaaaaa\n\nzz\n", 6, ""},
    {"first line without a line end", "word", 0, "WORD"},
    {"38 bytes left in the last line, then its line end", "first\n" + fifty.substr(0, 38) + "\n", 6,
     ""},

    // Where the word read meets the end of the text at once, the list wraps around.
    {"position in the last line gives the first line", four_lines, 15, "AA"},
    {"position on the last line feed", four_lines_dos, 21, "AA"},
    {"position on the Ctrl-Z that ends the text", "aaaaaaaa\nbb\n\x1Azz\n", 12, "AAAAAAAA"},
    {"position after the Ctrl-Z, in the last line", "aaaaaaaa\nbb\n\x1Azz\n", 14, "AAAAAAAA"},
    {"position past the end of a list that shrank", four_lines, 400, "AA"},
    {"last line without a line end", "first\nlast", 7, "FIRST"},
    {"skip read stopping inside the last line gives its next piece", "first\n" + forty_five, 6,
     "MNOPQRS"},
    {"38 bytes left in the last line, no line end", "first\n" + fifty.substr(0, 38), 6, "FIRST"},
    // The first line runs on past the position, into what the skip read saw.
    {"first line of CRs running past the position", "abc" + std::string(20, '\r') + "de\r\n", 10,
     "ABCDE"},
    {"first line cut at 38 bytes beyond the position",
     std::string(30, 'a') + std::string(10, '\r') + std::string(20, 'b'), 35,
     std::string(30, 'A') + "BBBBBBBB"},
    {"first line ended by a Ctrl-Z beyond the position",
     "abc" + std::string(10, '\r') + "d\x1A" + "zzz\n", 8, "ABCD"},

    // A list with no line to show.
    {"empty list", "", 0, std::nullopt},
    {"first byte is Ctrl-Z",
     "\x1A"
     "abc\r\n",
     3, std::nullopt},
    {"only CRs, from the start", "\r\r\r\r\r\r\r\r\r\r", 0, std::nullopt},
    {"only CRs, from a later position", "\r\r\r\r\r\r\r\r\r\r", 7, std::nullopt},
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Case;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class WordAt : public testing::TestWithParam<Case> {};

TEST_P(WordAt, GivesTheWordThatFollowsThePosition) {
    const Case& c = GetParam();
    EXPECT_EQ(word_in(c.list, c.position), c.word);
}

INSTANTIATE_TEST_SUITE_P(Lists, WordAt, testing::ValuesIn(cases), CaseName());

TEST(WordAt, DosLineEndsGiveTheSameWordsAsUnixOnes) {
    // Each byte of the Unix list against the same byte of the DOS list, whose CRs shift it.
    std::int64_t dos_position = 0;
    for (std::int64_t position = 0; position < static_cast<std::int64_t>(four_lines.size());
         ++position, ++dos_position) {
        // Steps over the CR, so that both positions lie on the line feed.
        if (four_lines[position] == '\n') ++dos_position;
        // The first positions give the first line whatever they hit, and the shift can carry only
        // one list past them: Unix position 5 gives AA, while its DOS partner, 6, gives CC.
        if (position > wotd::last_first_line_position) {
            EXPECT_EQ(word_in(four_lines, position), word_in(four_lines_dos, dos_position))
                << "position " << position;
        }
    }
}

TEST(FeedWordScan, GivesTheSameWordWhenFedOneByteAtATime) {
    const std::string list =
        "aaaaaa\r\n\r\r\rbb\x1A"
        "cc\r\nnext\r\n";
    // The first line has letters, so every position gives a word and word_in can be dereferenced
    // below.
    for (std::int64_t position = 0; position < static_cast<std::int64_t>(list.size()); ++position) {
        wotd::WordScan scan = wotd::start_word_scan(position);
        while (!scan.done()) {
            // The scan names the byte it wants next. Past the list it gets an empty span, which
            // tells it that the list has ended; subspan must not be called with an offset beyond
            // the end.
            const auto offset = static_cast<std::size_t>(scan.offset());
            feed_word_scan(scan, offset < list.size() ? bytes_of(list).subspan(offset, 1)
                                                      : std::span<const unsigned char>{});
        }
        const auto word = wotd::scanned_word(scan);
        ASSERT_TRUE(word.has_value());
        EXPECT_EQ(word->text(), *word_in(list, position)) << "position " << position;
    }
}

TEST(WordStartsAfterSkip, AreWhereTheScanFromEachIndexBeginsItsWordRead) {
    // Texts without CRs, as wotd-odds keeps them: lines around 38 bytes, Ctrl-Z within a
    // line and at the end, zero bytes, a last line with no line feed.
    std::string random_text;
    // A fixed seed gives the same text on every run, so a failing index can be found again.
    unsigned state = 7;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        const unsigned pick = (state >> 16) % 100;
        // Of 100 picks, 4 are line feeds, one a Ctrl-Z and one a zero byte, so lines average some
        // 25 bytes and some run past 38.
        random_text += pick < 4   ? '\n'
                       : pick < 5 ? '\x1A'
                       : pick < 6 ? '\0'
                                  : char('a' + pick % 26);
    }
    const std::string texts[] = {
        "",
        "abc",
        "aa\nbbbbbbbb\ncc\ndd\n",
        "x\n" + fifty + "\n" + fifty.substr(0, 38) + "\n" + fifty.substr(0, 37) + "\nend",
        "aaaaaa\nbb\x1A"
        "cc\ndd\n\x1A",
        "first\n" + fifty.substr(0, 38),
        // A stop that is a read's 38th byte: a line feed the text ends after, a Ctrl-Z.
        fifty.substr(0, 37) + "\n",
        fifty.substr(0, 37) + "\x1A" + "after",
        random_text,
    };
    for (const std::string& text : texts) {
        // One entry more than the text has bytes, for a skip read that starts at its very end.
        std::vector<std::int32_t> starts(text.size() + 1);
        wotd::word_starts_after_skip(bytes_of(text), starts);
        for (std::size_t i = 0; i <= text.size(); ++i) {
            const wotd::WordScan scan = wotd::finish_scan(
                bytes_of(text), wotd::start_skip_read(static_cast<std::int64_t>(i)));
            // Wrapping is looked at first, since the table then holds a marker for what ended the
            // text instead of a start.
            const std::int64_t expected =
                scan.wrapped() == wotd::TextEnd::end_mark   ? wotd::wraps_at_end_mark
                : scan.wrapped() == wotd::TextEnd::list_end ? wotd::wraps_at_list_end
                                                            : scan.word_start();
            ASSERT_EQ(starts[i], expected)
                << "index " << i << " of " << testing::PrintToString(text);
        }
    }
}

}  // namespace
