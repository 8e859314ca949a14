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
    meaning.parts.push_back({"Blorp, n.", {"One two three four five.", "Six."}, false, {}});
    EXPECT_EQ(wotd::meaning_text(meaning, 16),
              "Blorp, n.\n"
              "   One two three\n"
              "     four five.\n"
              "   Six.\n"
              "(GCIDE)\n");
}

}  // namespace
