// The words of a list that stand on more than one line, for the list keeper's two companions.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace wotd {

// A word that stands on two lines or more: the word, and its first two lines.
struct Repeat {
    std::string_view word;
    std::int64_t first, second;
};

// Each word of `words` (each with its line, in list order) that stands more than once, once,
// in the words' order: for wotd-odds' advice and wotd-balance's refusal alike. One look at each
// word, through a hash table, where sorting the words would cost the most of a run.
std::vector<Repeat> repeated_words(
    std::span<const std::pair<std::string_view, std::int64_t>> words);

}  // namespace wotd
