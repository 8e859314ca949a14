// What a WordNet gloss says of its synset's words: which glosses mark them all offensive, and
// which examples mark one word.
#include "wordnet_lines.h"

#include <gtest/gtest.h>

namespace {

// A bracketed opening decides nothing by itself: "(slang) offensive term" marks, "(slang) a small
// person" does not. The false rows pin the near misses, such as a label word inside a longer one
// ("offensiveness term") or one met only later, in a quoted example.
TEST(WordNetGloss, MarksItsWordsOnlyWhereItsDefinitionOpensWithALabel) {
    const std::pair<const char*, bool> glosses[] = {
        {"(ethnic slur) a term for a person", true},
        {"(offensive) a term for a person", true},
        {"(slang) offensive term for a person", true},
        {"offensive terms for the practices of a church", true},
        {"an offensive name for a school of thought", true},
        {"obscene terms for penis", true},
        {"vulgar slang for anus", true},
        {"a derogatory term for a variation", true},
        {"Vulgar term for a part", true},
        // Offence spoken of, not a label: the words are harmless.
        {"offensively malodorous", false},
        {"lacking refinement or cultivation or taste; \"he had coarse manners\"; \"a vulgar "
         "term\"",
         false},
        {"pretentious or showy or vulgar display", false},
        {"very offensive in smell or taste", false},
        {"(slang) a small person", false},
        {"offensive action", false},
        {"offensiveness term", false},
        {"(offensively) term", false},
        {"", false},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed gloss tells which
    // row failed.
    for (const auto& [gloss, marks] : glosses)
        EXPECT_EQ(wotd::gloss_marks_its_words(gloss), marks) << gloss;
}

TEST(WordNetGloss, MarksTheOneWordAnExampleNamesSo) {
    constexpr const char* gloss =
        "external female sex organs; \"in England `fanny' is vulgar slang for female genitals\"";
    EXPECT_TRUE(wotd::example_marks_word(gloss, "fanny"));
    // The same gloss serves both words, but the example puts only fanny between ` and ', so the
    // mark must not spread to the other.
    EXPECT_FALSE(wotd::example_marks_word(gloss, "female_genitalia"));
    // Case is ignored and a space in the example matches an underscore in the word: `Big Word'
    // answers for big_word. An article may stand before the label.
    EXPECT_TRUE(wotd::example_marks_word("x; \"`Big Word' is an obscene phrase\"", "big_word"));
    // "vulgarity" merely starts with "vulgar"; the label has to be a whole word.
    EXPECT_FALSE(wotd::example_marks_word("x; \"`fanny' is a vulgarity\"", "fanny"));
    EXPECT_FALSE(wotd::example_marks_word("x; \"`fanny' was vulgar\"", "fanny"));
    // Without double quotes there is no example to search, even though the wording itself would
    // fit.
    EXPECT_FALSE(wotd::example_marks_word("`fanny' is vulgar, outside an example", "fanny"));
    // An opening double quote with no closing one does not make an example either.
    EXPECT_FALSE(wotd::example_marks_word("x; \"`fanny' is vulgar, never closed", "fanny"));
}

}  // namespace
