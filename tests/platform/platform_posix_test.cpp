// The POSIX side of the platform layer, where it differs from what every system shares.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "list_file_test.h"
#include "platform.h"
#include "position.h"
#include "word_list.h"

namespace {

TEST(WriteAll, GivesTheErrorOfAFailedWrite) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_EQ(wotd::write_all(ends[1], "word"), 0);
    char got[8] = {};
    EXPECT_EQ(read(ends[0], got, sizeof got), 4);
    EXPECT_STREQ(got, "word");
    close(ends[0]);
    close(ends[1]);

    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    EXPECT_EQ(wotd::write_all(full, "word"), ENOSPC);
    close(full);
}

using PosixListFile = ListFileTest;

// Only a regular file has a size to choose a position in; anything else is refused when it is
// measured, and a FIFO without a writer never makes the open wait.
TEST_F(PosixListFile, OnlyARegularFileIsMeasured) {
    std::filesystem::create_directory(list);
    EXPECT_EQ(wotd::word_list_size(list.c_str()).error, EISDIR);
    std::filesystem::remove(list);
    ASSERT_EQ(mkfifo(list.c_str(), 0600), 0);
    EXPECT_EQ(wotd::word_list_size(list.c_str()).error, wotd::not_a_regular_file);
    EXPECT_STREQ(wotd::error_text(wotd::not_a_regular_file), "not a regular file");
}

// A standard stream that was closed keeps its number free: an input opened then never takes
// it, so that writing to the stream fails instead of landing in the input.
TEST_F(PosixListFile, AnInputNeverTakesAStandardStreamsNumber) {
    write_list("word\n");
    const int saved = dup(wotd::standard_output);
    close(wotd::standard_output);
    wotd::File file = -1;
    const int error = wotd::open_to_read_through(list.c_str(), file);
    dup2(saved, wotd::standard_output);
    close(saved);
    ASSERT_EQ(error, 0);
    EXPECT_GT(file, wotd::standard_error);
    wotd::close_file(file);
}

}  // namespace

#if defined(_GLIBCXX_ASSERTIONS)
// Built with the C++ library's checks, a failed one says which, on standard error, and stops
// the program (through wotd's own handler: the library's would bring in its runtime).
TEST(LibraryChecks, AFailedOneIsReportedAndStops) {
    const std::string_view text = "ab";
    volatile std::size_t past_the_end = 2;
    EXPECT_DEATH((void)text[past_the_end],
                 "^[^\n]*string_view:[0-9]+: [^\n]*operator\\[\\][^\n]*: Assertion '[^\n]+' "
                 "failed\\.\n$");
}
#endif
