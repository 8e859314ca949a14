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
    // Zeroed, so that the 4 bytes read are followed by the end of a C string.
    EXPECT_EQ(read(ends[0], got, sizeof got), 4);
    EXPECT_STREQ(got, "word");
    close(ends[0]);
    close(ends[1]);

    // The open succeeds and only the write fails, so the error expected is the write's own.
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    EXPECT_EQ(wotd::write_all(full, "word"), ENOSPC);
    close(full);
}

using PosixListFile = ListFileTest;

// A directory can be opened for reading on POSIX, so measuring it reports no error; the failure
// comes only when its bytes are read.
TEST_F(PosixListFile, DirectoryOpensButCannotBeRead) {
    std::filesystem::create_directory(list);
    const wotd::ListSize size = wotd::word_list_size(list.c_str());
    ASSERT_EQ(size.error, 0);
    EXPECT_EQ(wotd::read_word_at(wotd::position_for_second(0, size.bytes), list.c_str()).error,
              EISDIR);
}

TEST_F(PosixListFile, FifoFailsInsteadOfHanging) {
    // Opening a FIFO to read normally waits for a writer, and none ever comes here. ESPIPE is the
    // error of seeking in a pipe, expected even for position 0.
    ASSERT_EQ(mkfifo(list.c_str(), 0600), 0);
    EXPECT_EQ(wotd::read_word_at(0, list.c_str()).error, ESPIPE);
}

}  // namespace
