/*
 * Checks the sentence built around a word, with an ordinary, an empty and a 38-letter word.
 */
#include "message.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Text longer than the array is cut: copy returns the count it copied, which becomes the length.
wotd::Word word_of(std::string_view text) {
    wotd::Word word;
    word.length = text.copy(word.chars.data(), word.chars.size());
    return word;
}

TEST(FormatMessage, PutsTheWordInTheSentence) {
    const std::string longest(38, 'W');
    EXPECT_EQ(wotd::format_message(word_of("SUSURRUS")).text(),
              "\nThe word for the day is SUSURRUS.\n");
    EXPECT_EQ(wotd::format_message(word_of("")).text(), "\nThe word for the day is .\n");
    EXPECT_EQ(wotd::format_message(word_of(longest)).text(),
              "\nThe word for the day is " + longest + ".\n");
}

}  // namespace
