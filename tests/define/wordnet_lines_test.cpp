// What a WordNet gloss says of its synset's words (which glosses mark them all offensive, and
// which examples mark one word), and which lines are index lines.
#include "wordnet_lines.h"

#include <gtest/gtest.h>

namespace {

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
    for (const auto& [gloss, marks] : glosses)
        EXPECT_EQ(wotd::gloss_marks_its_words(gloss), marks) << gloss;
}

TEST(WordNetGloss, MarksTheOneWordAnExampleNamesSo) {
    constexpr const char* gloss =
        "external female sex organs; \"in England `fanny' is vulgar slang for female genitals\"";
    EXPECT_TRUE(wotd::example_marks_word(gloss, "fanny"));
    EXPECT_FALSE(wotd::example_marks_word(gloss, "female_genitalia"));
    EXPECT_TRUE(wotd::example_marks_word("x; \"`Big Word' is an obscene phrase\"", "big_word"));
    EXPECT_FALSE(wotd::example_marks_word("x; \"`fanny' is a vulgarity\"", "fanny"));
    EXPECT_FALSE(wotd::example_marks_word("x; \"`fanny' was vulgar\"", "fanny"));
    EXPECT_FALSE(wotd::example_marks_word("`fanny' is vulgar, outside an example", "fanny"));
    EXPECT_FALSE(wotd::example_marks_word("x; \"`fanny' is vulgar, never closed", "fanny"));
}

// An index line opens "lemma pos count ", with a part of speech of the four an index has; what
// does not is no index line, and gives no senses.
TEST(WordNetIndexLine, OpensWithALemmaAPartOfSpeechAndACount) {
    const struct {
        const char* line;
        bool opens;
    } cases[] = {
        {"court_martial n 1 2 @ ~ 1 0 01209678  ", true},
        {"a v 1 0 1 0 02680814  ", true},
        {"court s 1 0 1 0 01209678  ", false},  // a satellite is "a" in the index
        {"court n x 0 1 0 01209678  ", false},
        {" court n 1 0 1 0 01209678  ", false},  // a licence line opens with a space
        {"court n 1", false},
        {"court", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wotd::opens_as_index_line(c.line), c.opens) << c.line;
        if (!c.opens) {
            EXPECT_FALSE(wotd::read_index_line(c.line)) << c.line;
        }
    }
    const auto read = wotd::read_index_line("court_martial n 2 2 @ ~ 2 0 01209678 00012345  ");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lemma, "court_martial");
    EXPECT_EQ(read->synsets, (std::vector<std::int64_t>{1209678, 12345}));
}

}  // namespace
