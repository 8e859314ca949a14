// A fixture for tests that read a real word list file, in a temporary directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class ListFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        do {
            dir =
                std::filesystem::temp_directory_path() / ("wotd-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(dir));
        list = (dir / "unusual.lst").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write_list(const std::string& bytes) { std::ofstream(list, std::ios::binary) << bytes; }

    std::filesystem::path dir;
    std::string list;
};
