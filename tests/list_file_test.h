// A fixture for tests that read a real word list file, in a temporary directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ListFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wotd-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        list = (dir / "unusual.lst").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write_list(const std::string& bytes) { std::ofstream(list, std::ios::binary) << bytes; }

    std::filesystem::path dir;
    std::string list;
};
