// wotd-odds' counts and reasons, checked against a brute force: every one of the 65,536
// seconds run through the rules over the raw list, as wotd runs them.
#include "odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "brute_force.h"
#include "odds_report.h"
#include "position.h"
#include "report_text.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

// Feeds the list in chunks of an odd size, so that chunk edges fall everywhere.
wotd::ListPart part_of(const std::string& list, std::size_t chunk = 997) {
    wotd::ListPart part;
    for (std::size_t at = 0; at < list.size(); at += chunk)
        wotd::feed_list(part, bytes_of(list).subspan(at, std::min(chunk, list.size() - at)));
    return part;
}

std::string numbered_lines(int count) {
    std::string lines;
    char line[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "line%05d\r\n", i);  // 11 bytes
        lines += line;
    }
    return lines;
}

// Every count against the brute force, and every reason against what makes it true.
void expect_agrees_with_brute_force(const std::string& list) {
    const BruteForce brute(bytes_of(list));
    const wotd::Odds odds = wotd::count_odds(part_of(list));
    std::string why;
    EXPECT_TRUE(brute.agrees_with(odds, why)) << why;

    std::int64_t previous_line = 0;
    for (const wotd::Row& row : odds.rows) {
        const std::int64_t start = brute.start_of(row);
        EXPECT_GE(row.line, previous_line) << "rows in list order";
        previous_line = row.line;
        EXPECT_EQ(row.unreached == wotd::Unreached::no, row.seconds > 0) << "line " << row.line;
        if (row.offset != 0) continue;

        const auto line = static_cast<std::size_t>(row.line - 1);
        const std::int64_t end =
            line + 1 < brute.line_starts.size() ? brute.line_starts[line + 1] : list.size();
        const std::string text = list.substr(start, end - start);
        const auto characters =
            std::count_if(text.begin(), text.end(), [](char c) { return c != '\r' && c != '\n'; });
        EXPECT_EQ(row.characters, std::min<std::int64_t>(characters, 39)) << "line " << row.line;
        if (row.seconds > 0) continue;
        const auto no_character = text.find_first_not_of('\r') == std::string::npos;
        switch (row.unreached) {
            case wotd::Unreached::no:
                ADD_FAILURE() << "line " << row.line << " never comes up, and has no reason";
                break;
            case wotd::Unreached::first_line_unchosen:
                EXPECT_EQ(line, 0u);
                EXPECT_FALSE(brute.any_first_positions || brute.any_wrap);
                break;
            case wotd::Unreached::no_second_lands:
                EXPECT_EQ(brute.landed[line - 1], 0) << "line " << row.line;
                EXPECT_GT(start, 6) << "line " << row.line;
                break;
            case wotd::Unreached::in_first_positions:
                EXPECT_LE(start, 6) << "line " << row.line;
                break;
            case wotd::Unreached::cut_into_pieces:
                EXPECT_GT(brute.landed[line - 1], 0) << "line " << row.line;
                EXPECT_EQ(brute.wrapped[line - 1], 0) << "line " << row.line;
                EXPECT_GE(start - brute.line_starts[line - 1], 38) << "line " << row.line;
                break;
            case wotd::Unreached::end_mark: {
                const std::int64_t from = line == 0 ? 0 : brute.line_starts[line - 1];
                EXPECT_NE(
                    list.substr(from, start + 1 - from + text.find_first_not_of('\r')).find('\x1A'),
                    std::string::npos)
                    << "line " << row.line;
                EXPECT_TRUE(line == 0 || brute.wrapped[line - 1] > 0) << "line " << row.line;
                break;
            }
            case wotd::Unreached::list_ends:
                EXPECT_TRUE(no_character) << "line " << row.line;
                EXPECT_EQ(end, static_cast<std::int64_t>(list.size()));
                break;
        }
    }
}

struct Case {
    const char* name;
    std::string list;
};

std::string filled_to(std::size_t size, std::string list) {
    while (list.size() < size) list += "filler" + std::to_string(list.size() % 97) + "\r\n";
    return list;
}

const std::string fifty(50, 'q');
const std::string past_64k_long_line =
    filled_to(65500, "first\r\n") + std::string(100, 'y') + "\r\nnext\r\n" + numbered_lines(500);

// Filler lines up to `size` bytes, then a line of 39 letters on which only its first byte is
// chosen by some second, then "next".
std::string make_long_line_before_unreached() {
    constexpr std::int64_t size = 100000;
    std::vector<bool> chosen(wotd::reachable_bytes);
    for (std::int64_t second = 0; second < wotd::seconds_in_cycle; ++second)
        chosen[wotd::position_for_second(second, size)] = true;
    std::int64_t first = 1000;
    while (!(chosen[first] && std::none_of(chosen.begin() + first + 1, chosen.begin() + first + 40,
                                           [](bool c) { return c; })))
        ++first;
    std::string list;
    while (static_cast<std::int64_t>(list.size()) + 60 < first) list += std::string(29, 'f') + "\n";
    list += std::string(first - static_cast<std::int64_t>(list.size()) - 1, 'g') + "\n";
    list += std::string(39, 'y') + "\nnext\n";
    while (list.size() < size) list += std::string(29, 'h') + "\n";
    return list;
}
const std::string long_line_before_unreached = make_long_line_before_unreached();

const Case cases[] = {
    {"CR LF list", "alpha\r\nbeta\r\ngamma\r\ndelta\r\n"},
    {"Ctrl-Z before the first word",
     "\x1A"
     "abcdefghij\nword\nother\n"},
    {"Ctrl-Z starts a line", "abcdefghij\n\x1Axyz\nqrstuvw\nlast\n"},
    {"last line only CRs", "abcdefghij\nklmnopq\n\r\r\r"},
    {"short lines in positions 0 to 5", "a\nb\nc\nwordfour\nfive\nsix\n"},
    {"long lines",
     "start\n" + fifty + "\nend\n" + fifty + "\r\n" + std::string(38, 'x') + "\n" + "last\n"},
    {"line of exactly 38", "first1\r\n" + std::string(38, 'a') + "\r\nnext\r\n"},
    {"zero byte and tab", "header\r\nt\tab\0cd\r\nend\r\n"s},
    {"run of CRs", "first\r\n" + std::string(3000, '\r') + "word\r\nnext\r\n"},
    {"empty", ""},
    {"only CRs", "\r\r\r\r\r\r\r\r"},
    {"near 32767", filled_to(32767, "")},
    {"past 64 KiB, a long line across byte 65534", past_64k_long_line},
    {"past 64 KiB, many lines", numbered_lines(6400)},
    // Kept to the most the part holds, in one line that runs on past it.
    {"past 64 KiB, a line of 70,000 bytes", std::string(70000, 'w') + "\nlast\n"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CountOdds : public testing::TestWithParam<Case> {};

TEST_P(CountOdds, AgreesWithEverySecondOfTheRules) {
    expect_agrees_with_brute_force(GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(Lists, CountOdds, testing::ValuesIn(cases), CaseName());

std::optional<wotd::Row> line_row(const wotd::Odds& odds, std::int64_t line) {
    for (const wotd::Row& row : odds.rows)
        if (row.line == line && row.offset == 0) return row;
    return std::nullopt;
}

TEST(CountOdds, GivesEachLineItsOwnWordAndTheTrueReason) {
    struct Expected {
        std::string list;
        std::int64_t line;
        std::string word;
        wotd::Unreached reason;
    };
    const Expected expected[] = {
        {"abcdefghij\n\x1Axyz\nqrstuvw\nlast\n", 2, "", wotd::Unreached::end_mark},
        {"abcdefghij\nklmnopq\n\r\r\r", 3, "", wotd::Unreached::list_ends},
        {"a\nb\nc\nwordfour\nfive\nsix\n", 3, "C", wotd::Unreached::in_first_positions},
        {"a\nb\nc\nwordfour\nfive\nsix\n", 4, "WORDFOUR", wotd::Unreached::in_first_positions},
    };
    for (const Expected& e : expected) {
        const auto row = line_row(wotd::count_odds(part_of(e.list)), e.line);
        ASSERT_TRUE(row) << e.list;
        EXPECT_EQ(row->word.text(), e.word) << e.list;
        EXPECT_EQ(row->seconds, 0) << e.list;
        EXPECT_EQ(row->unreached, e.reason) << e.list;
    }

    // A line whose last 39 bytes no second lands on, in a list past 64 KiB: seconds land on it
    // and show pieces of it, none of which ends at the line after it.
    const wotd::Odds odds = wotd::count_odds(part_of(long_line_before_unreached));
    const auto next = std::find_if(odds.rows.begin(), odds.rows.end(),
                                   [](const wotd::Row& row) { return row.word.text() == "NEXT"; });
    ASSERT_NE(next, odds.rows.end());
    EXPECT_EQ(next->unreached, wotd::Unreached::cut_into_pieces);
    expect_agrees_with_brute_force(long_line_before_unreached);
}

TEST(CountOdds, CountsTheSecondsWithNoWordToShow) {
    const wotd::Odds odds =
        wotd::count_odds(part_of("\x1A"
                                 "abcdefghij\nword\nother\n"));
    EXPECT_EQ(line_row(odds, 2)->seconds, 17137);  // WORD
    EXPECT_EQ(line_row(odds, 3)->seconds, 14229);  // OTHER
    EXPECT_EQ(odds.no_word_seconds, 65536 - 17137 - 14229);
    EXPECT_EQ(wotd::count_odds(part_of("")).no_word_seconds, 65536);
}

TEST(CountOdds, CountsLinesPastTheReachableBytes) {
    // Byte 65534 lies in line 5958, which leads to line 5959; the lines after are only counted.
    const wotd::Odds odds = wotd::count_odds(part_of(numbered_lines(10000)));
    EXPECT_EQ(odds.lines, 10000);
    EXPECT_EQ(odds.rows.back().line, 5959);
}

TEST(ShareText, IsWhatPrintfGivesForEveryCountOfSeconds) {
    char expected[32];
    for (std::int64_t seconds = 0; seconds <= wotd::seconds_in_cycle; ++seconds) {
        const double share = 100.0 * static_cast<double>(seconds) / 65536.0;
        for (const int decimals : {3, 4}) {
            std::snprintf(expected, sizeof expected, "%.*f", decimals, share);
            ASSERT_EQ(wotd::share_text(seconds, decimals), expected) << seconds << " seconds";
        }
    }
}

TEST(AppendFixed, IsWhatPrintfGives) {
    // Where the picture's numbers lie, on a fine binary grid (exact halves among them); the
    // decimal halves and their neighbours a unit in the last place away; spread values; and
    // those the shortcut leaves to the slow way.
    std::vector<double> values;
    for (int k = 0; k <= 800 * 256; ++k) values.push_back(k / 256.0);
    for (int k = 0; k <= 40000; ++k)
        for (const double half : {k / 20.0, k / 2000.0})
            values.insert(values.end(),
                          {std::nextafter(half, 0.0), half, std::nextafter(half, 1e9)});
    unsigned state = 1;
    for (int i = 0; i < 100000; ++i) {
        state = state * 1103515245u + 12345u;
        values.push_back(static_cast<double>(state) / 1e6);
    }
    values.insert(values.end(), {-0.0, -0.04, -1.25, -3.3, 0x1p31 / 10, 0x1p31, 2.5e9, 1e17, 1e300,
                                 5e-324, 0.05, 0.95, 0.9999999, 799.95});
    char expected[400];
    for (const double value : values)
        for (const int decimals : {0, 1, 3}) {
            std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
            std::string text;
            wotd::append_fixed(text, value, decimals);
            ASSERT_EQ(text, expected) << "%." << decimals << "f of " << value;
        }
}

TEST(FeedList, KeepsARunOfCRsFolded) {
    // 64 MiB of CRs cost nothing to keep: only the characters are, and where they lie.
    wotd::ListPart part;
    const std::vector<unsigned char> crs(1 << 20, '\r');
    wotd::feed_list(part, bytes_of("abcdefgh\r\n"));
    for (int i = 0; i < 64; ++i) wotd::feed_list(part, crs);
    wotd::feed_list(part, bytes_of("word\r\nnext\r\n"));
    EXPECT_EQ(part.kept().size(), 9u + 5 + 5);
    EXPECT_EQ(part.kept_offsets()[9], 10 + (std::int64_t{64} << 20));
    EXPECT_EQ(part.size(), 10 + (std::int64_t{64} << 20) + 12);
    const wotd::Odds odds = wotd::count_odds(part);
    EXPECT_EQ(odds.lines, 3);
    EXPECT_EQ(odds.no_word_seconds, 0);
}

// The start of a file that a picture may replace, read as XML reads its root's start tag.
// (The whole files, and the 64 KiB looked at, are tried in file_kinds_test.sh.)
TEST(LooksLikeSvg, ReadsTheRootsStartTagAsXmlDoes) {
    const std::pair<std::string_view, bool> cases[] = {
        {"<svg>", true},
        {"<svg/>", true},
        {"<svg\n  width=\"10\"\theight='20'/>", true},
        {"<svg width = \"10\" >", true},
        {"<svg a=\"it's\" b='say \"so\"'>", true},
        {"<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\">", true},
        {"<svgx/>", false},
        {"<svg width=\"10\"height=\"20\">", false},  // no blank between attributes
        {"<svg width>", false},                      // a name with no value
        {"<svg =\"10\">", false},                    // a value with no name
        {"<svg width=10>", false},                   // a value unquoted
        {"<svg width=\"10>", false},                 // a quote left open
        {"<svg a \"\"x\">", false},                  // a value with no =
        {"<svg\"x\"=\"1\">", false},
        {"<svg is the tag a picture opens with", false},
        {"<svg width=\"10\"", false},  // cut short
        {"\xEF\xBB\xBF<svg/>", true},
        {"<?xml version=\"1.0\"?>\n<!-- <html> -->\n<svg/>", true},
        {"<!DOCTYPE svg [ <!ENTITY a \"]>\"> ]>\n<svg/>", true},
        {"<!DOCTYPE svg [ <!-- ]> --> ]><svg/>", true},
        {"<!DOCTYPE svg SYSTEM 'a>b'><svg/>", true},
        {"<!DOCTYPE html>\n<html><svg/></html>", false},
        {"<?xml version=\"1.0\"?>", false},
        {"<!-- never closed <svg/>", false},
    };
    for (const auto& [start, svg] : cases) {
        EXPECT_EQ(wotd::looks_like_svg(start, true), svg) << start;
        EXPECT_EQ(wotd::looks_like_svg(start, false), svg) << start;
    }
    // UTF-16 either way round, with its byte-order mark or without.
    const auto utf16 = [](std::string_view text, bool big_endian, bool mark) {
        std::string bytes = mark ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
        for (const char c : text) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
        return bytes;
    };
    for (const bool big_endian : {false, true}) {
        for (const bool mark : {false, true}) {
            const std::string svg = utf16("<?xml version=\"1.0\"?><svg/>", big_endian, mark);
            EXPECT_TRUE(wotd::looks_like_svg(svg, true)) << big_endian << mark;
            const std::string page = utf16("<?xml version=\"1.0\"?><html/>", big_endian, mark);
            EXPECT_FALSE(wotd::looks_like_svg(page, true)) << big_endian << mark;
        }
    }
    // Blanks are no picture, but a file of blanks alone is one that may be drawn over.
    EXPECT_TRUE(wotd::looks_like_svg(" \r\n\t", true));
    EXPECT_FALSE(wotd::looks_like_svg(" \r\n\t", false));
    EXPECT_TRUE(wotd::looks_like_svg("", true));
}

}  // namespace
