// Small helpers that the unit tests share.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <span>
#include <string>

// The bytes of a list held in a string.
inline std::span<const unsigned char> bytes_of(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// A word as wotd shows it: a to z in capitals, every other byte as it stands.
inline std::string capitals(std::string word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word;
}

// A parameterised test's name, from its case's `name`: letters and digits kept, the rest '_'.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    }
};
