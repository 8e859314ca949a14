/*
 * Checks the sentence built around a word, and the error code that comes back from writing text to
 * a descriptor. The words are built by hand, so no list file is needed.
 */
#include "message.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform.h"

namespace {

// The copy stops at the room in chars, so a longer text is cut and length still matches what was
// stored.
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

TEST(WriteAll, GivesTheErrorOfAFailedWrite) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_EQ(wotd::write_all(ends[1], "word"), 0);
    // The zeros left after the 4 bytes read end the string for the comparison below.
    char got[8] = {};
    EXPECT_EQ(read(ends[0], got, sizeof got), 4);
    EXPECT_STREQ(got, "word");
    close(ends[0]);
    close(ends[1]);

    // On Linux this device opens normally but fails writes with ENOSPC.
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    EXPECT_EQ(wotd::write_all(full, "word"), ENOSPC);
    close(full);
}

}  // namespace
