// The Greek compositions against the Unicode character database they were made from, read
// here on its own terms, over every letter below U+2000 and every mark GCIDE's Greek carries.
// The database is looked for as tests/companions/text_widths_test.cpp looks for it; where it is of
// another version than the table's, the test says so and is skipped.
#include "greek_letters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

std::string directory() {
    const char* set = std::getenv("WOTD_UNICODE_DATA");
    return set && *set ? set : "/usr/share/unicode";
}

TEST(GreekLetters, ComposeAsTheUnicodeDatabaseDoesForEveryLetterAndMark) {
    std::ifstream data(directory() + "/UnicodeData.txt"),
        exclusions(directory() + "/CompositionExclusions.txt");
    if (!data || !exclusions) GTEST_SKIP() << "no Unicode character database in " << directory();
    std::string first_line;
    std::getline(exclusions, first_line);  // "# CompositionExclusions-17.0.0.txt"
    const std::string version = first_line.substr(
        first_line.find('-') + 1, first_line.rfind(".txt") - first_line.find('-') - 1);
    if (version != wotd::greek_compositions_version())
        GTEST_SKIP() << "the Unicode character database in " << directory() << " is " << version
                     << "; the table follows " << wotd::greek_compositions_version();
    std::set<char32_t> excluded;
    for (std::string line; std::getline(exclusions, line);) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t") != std::string::npos)
            excluded.insert(static_cast<char32_t>(std::stoul(line, nullptr, 16)));
    }
    // Each composed letter of the Greek blocks whose decomposition is a letter and a mark.
    const std::set<char32_t> marks{0x0301, 0x0308, 0x0313, 0x0314, 0x0342, 0x0345};
    std::map<std::pair<char32_t, char32_t>, char32_t> expected;
    for (std::string line; std::getline(data, line);) {
        std::istringstream fields(line);
        std::string code, field;
        std::getline(fields, code, ';');
        for (int i = 1; i <= 5; ++i) std::getline(fields, field, ';');  // the decomposition
        const auto c = static_cast<char32_t>(std::stoul(code, nullptr, 16));
        const bool greek = (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF);
        if (!greek || field.empty() || field[0] == '<' || excluded.count(c)) continue;
        std::istringstream parts(field);
        std::string letter, mark, more;
        parts >> letter >> mark;
        if (mark.empty() || (parts >> more)) continue;
        const auto m = static_cast<char32_t>(std::stoul(mark, nullptr, 16));
        if (marks.count(m))
            expected[{static_cast<char32_t>(std::stoul(letter, nullptr, 16)), m}] = c;
    }
    ASSERT_GT(expected.size(), 150u);
    int differ = 0;
    for (char32_t letter = 0; letter < 0x2000; ++letter)
        for (const char32_t mark : marks) {
            const auto found = expected.find({letter, mark});
            const char32_t want = found == expected.end() ? 0 : found->second;
            if (wotd::composed_greek(letter, mark) != want && ++differ <= 10)
                ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(letter) << " with U+"
                              << static_cast<unsigned>(mark) << ": Unicode U+"
                              << static_cast<unsigned>(want) << ", ours U+"
                              << static_cast<unsigned>(wotd::composed_greek(letter, mark));
        }
    EXPECT_EQ(differ, 0);
}

// GCIDE's Latin letters for Greek, and the marks, each rule of the scheme once.
TEST(GreekLetters, WritesEachLetterAndMarkOfTheScheme) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"'a`nqos", "\u1f04\u03bd\u03b8\u03bf\u03c2"},  // ἄνθος: smooth, acute, final sigma
        {"ei^`dos", "\u03b5\u1fd6\u03b4\u03bf\u03c2"},  // εῖδος: an acute after ^ leaves it
        {"ei`^dos", "\u03b5\u1fd6\u03b4\u03bf\u03c2"},
        {"Cha`os", "\u03a7\u03ac\u03bf\u03c2"},           // Χάος: a capital ch
        {"PSYCHH`", "\u03a8\u03a5\u03a7\u0389"},          // ΨΥΧΉ: capitals throughout
        {"'u`dwr", "\u1f54\u03b4\u03c9\u03c1"},           // ὔδωρ: u is upsilon, as y is
        {"'a`n-qos", "\u1f04\u03bd-\u03b8\u03bf\u03c2"},  // a hyphen stays
        // A mark that composes no further stays after the letter, and so do the marks after
        // it, in order: ἰ, then a diaeresis and an acute.
        {"'i:`", "\u1f30\u0308\u0301"},
    };
    for (const auto& [latin, greek] : cases) EXPECT_EQ(wotd::greek_letters(latin), greek) << latin;
}

// Where a Greek word starts, and how far it runs: letters and marks with an accent after a
// vowel, up to a space or a stop.
TEST(GreekWordLength, IsTheSchemesLettersWithAnAccentUpToAStop) {
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"lo`gos rest", 6},   {"lo`gos' said", 6},  // a closing quote is no breathing
        {"lo`gos\" said", 6}, {"ko`i: x", 4},  // a colon before a blank is a stop, no diaeresis
        {"ko`i:x", 6},        {"logos.", 0},   // no accent: English
        {"ja`r", 0},                           // no j in Greek
        {"va`se", 0},         {"ca`t", 0},     // c only before h
        {"cha`os", 6},        {"flou`?r", 0},  // a respelling's
        {"zw^,on", 6},   // a comma after a vowel, before a letter: an iota below
        {"pa`i, x", 4},  // a comma before a blank ends the word
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(wotd::greek_word_length(text), length) << text;
}

}  // namespace
