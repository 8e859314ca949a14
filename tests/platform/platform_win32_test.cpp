// The Windows side of the platform layer, where it differs from what every system shares.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "list_file_test.h"
#include "platform.h"
#include "word_list.h"

namespace {

using WindowsListFile = ListFileTest;

TEST_F(WindowsListFile, DirectoryCannotBeOpened) {
    std::filesystem::create_directory(list);
    EXPECT_EQ(wotd::word_list_size(list.c_str()).error, EACCES);
}

TEST(WriteAll, GivesTheErrorOfAFailedWrite) { EXPECT_EQ(wotd::write_all(1000, "word"), EBADF); }

TEST(InstalledList, LiesBesideTheProgram) {
    const std::filesystem::path installed = wotd::installed_list_name();
    EXPECT_EQ(installed.filename(), "unusual.lst");
    EXPECT_TRUE(std::filesystem::exists(installed.parent_path() / "unit_tests.exe"));
}

}  // namespace
