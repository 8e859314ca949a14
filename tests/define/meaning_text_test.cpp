// A meaning's text wrapped to the width, counted in the columns a terminal shows.
#include "meaning_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Wrapped, CountsColumnsNotCharacters) {
    // 漢字漢字 fills 8 columns; counted as four characters, " ab" would join it.
    EXPECT_EQ(wotd::wrapped("\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97 ab", "", "", 8),
              "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97\nab\n");
    // Five e's with combining acutes take 5 columns, so " abc" still fits in 9.
    EXPECT_EQ(wotd::wrapped("e\xCC\x81"
                            "e\xCC\x81"
                            "e\xCC\x81"
                            "e\xCC\x81"
                            "e\xCC\x81 abc",
                            "", "", 9),
              "e\xCC\x81"
              "e\xCC\x81"
              "e\xCC\x81"
              "e\xCC\x81"
              "e\xCC\x81 abc\n");
}

TEST(MeaningText, IndentsAnEntrysParagraphsApartFromTheLinesTheyWrapTo) {
    wotd::Meaning meaning;
    meaning.source = "GCIDE";
    wotd::Meaning::Part part;
    part.heading = "Blorp, n.";
    part.senses = {"One two three four five.", "Six."};
    part.numbered = false;
    meaning.parts.push_back(part);
    EXPECT_EQ(wotd::meaning_text(meaning, 16),
              "Blorp, n.\n"
              "   One two three\n"
              "     four five.\n"
              "   Six.\n"
              "(GCIDE)\n");
}

}  // namespace

namespace {

wotd::Meaning::Part part_of(std::string heading, std::vector<std::string> senses) {
    wotd::Meaning::Part part;
    part.heading = std::move(heading);
    part.senses = std::move(senses);
    return part;
}

TEST(MeaningCard, FirstSensesAsFitThenWhereTheRestIs) {
    wotd::Meaning meaning;
    meaning.source = "WordNet 3.0";
    meaning.pronunciation = "blorp′ish";
    meaning.parts = {part_of("blorp (noun)", {"one", "two"}), part_of("blorp (verb)", {"three"}),
                     part_of("blorp (adjective)", {"four"})};
    // Everything's first sense fits in 8 lines; the second noun sense is left out.
    EXPECT_EQ(wotd::meaning_card(meaning, 40, 9, "More: wotd-define blorp"),
              "blorp′ish\n"
              "blorp (noun)\n"
              "   1. one\n"
              "blorp (verb)\n"
              "   1. three\n"
              "blorp (adjective)\n"
              "   1. four\n"
              "(WordNet 3.0)\n"
              "More: wotd-define blorp\n");
    // In 7 lines the adjective goes too.
    EXPECT_EQ(wotd::meaning_card(meaning, 40, 7, "More: wotd-define blorp"),
              "blorp′ish\n"
              "blorp (noun)\n"
              "   1. one\n"
              "blorp (verb)\n"
              "   1. three\n"
              "(WordNet 3.0)\n"
              "More: wotd-define blorp\n");
    // Where all of it fits, nothing says there is more.
    meaning.parts = {part_of("blorp (noun)", {"one"})};
    EXPECT_EQ(wotd::meaning_card(meaning, 40, 9, "More: wotd-define blorp"),
              "blorp′ish\nblorp (noun)\n   1. one\n(WordNet 3.0)\n");
    // and its line is no room kept: all of it in exactly the lines there are.
    meaning.pronunciation.clear();
    meaning.parts = {part_of("blorp (noun)", {"a b c d e f"})};
    EXPECT_EQ(wotd::meaning_card(meaning, 12, 4, "More: wotd-define blorp"),
              "blorp (noun)\n   1. a b c\n      d e f\n(WordNet 3.0)\n");
    // A sense with no synonyms has no line for them.
    meaning.parts = {part_of("blorp (noun)", {"one", "two"})};
    meaning.parts[0].synonyms = {{}, {"florp"}};
    EXPECT_EQ(wotd::meaning_text(meaning, 40),
              "blorp (noun)\n   1. one\n   2. two\n      synonyms: florp\n(WordNet 3.0)\n");
}

TEST(MeaningCard, CutsAFirstSenseTooLongForIt) {
    wotd::Meaning meaning;
    meaning.source = "GCIDE";
    meaning.parts = {part_of("Blorp, n.", {"a b c d e f g h i j k l m n o p q r s t u v w x y z"})};
    const std::string card = wotd::meaning_card(meaning, 12, 5, "More: blorp");
    EXPECT_EQ(card, "Blorp, n.\n   1. a b c\n      d e f…\n(GCIDE)\nMore: blorp\n");
    // Where "…" does not fit, the line's last word makes room for it.
    meaning.parts = {part_of("Blorp, n.", {"aaa bbb ccc ddd eee fff ggg hhh"})};
    EXPECT_EQ(wotd::meaning_card(meaning, 13, 5, "More: blorp"),
              "Blorp, n.\n   1. aaa bbb\n      ccc…\n(GCIDE)\nMore: blorp\n");
    // A line of one word loses characters, not its indent.
    meaning.parts = {part_of("Blorp, n.", {"abcdefghijklmnopqrstuvwxyz"})};
    EXPECT_EQ(wotd::meaning_card(meaning, 12, 5, "More: blorp"),
              "Blorp, n.\n   1. abcdef\n      ghijk…\n(GCIDE)\nMore: blorp\n");
    // A card cut where a paragraph ends is not marked: here the synonyms go whole.
    wotd::Meaning listed;
    listed.source = "WordNet 3.0";
    listed.parts = {part_of("blorp (noun)", {"one", "two"})};
    listed.parts[0].synonyms = {{"glorp", "florp"}, {}};
    EXPECT_EQ(wotd::meaning_card(listed, 40, 4, "More: blorp"),
              "blorp (noun)\n   1. one\n(WordNet 3.0)\nMore: blorp\n");
}

TEST(Wrapped, BreaksAWordWiderThanALineWhereTheLineEnds) {
    EXPECT_EQ(wotd::wrapped("abcdefghij", "   ", "     ", 8), "   abcde\n     fgh\n     ij\n");
    // 漢字漢字漢字, six wide characters and no space, two columns each.
    EXPECT_EQ(
        wotd::wrapped("\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97",
                      "", "  ", 5),
        "\xE6\xBC\xA2\xE5\xAD\x97\n  \xE6\xBC\xA2\n  \xE5\xAD\x97\n  \xE6\xBC\xA2\n  "
        "\xE5\xAD\x97\n");
    // A combining mark stays with its letter: é is two bytes of UTF-8 after the e.
    EXPECT_EQ(wotd::wrapped("abe\xCC\x81"
                            "cd",
                            "", "", 3),
              "abe\xCC\x81\ncd\n");
}

TEST(Wrapped, ShowsWhatATerminalWouldObeyAsEscapes) {
    // A window title and a clear-screen sequence in a dictionary's text.
    EXPECT_EQ(wotd::wrapped("a \x1B]0;pwned\x07 b \x1B[2J", "", "", 79),
              "a \\x1B]0;pwned\\x07 b \\x1B[2J\n");
}

}  // namespace
