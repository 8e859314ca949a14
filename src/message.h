// The one message the program writes, and its error lines.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "line_rules.h"

namespace wotd {

inline constexpr std::string_view message_start = "\nThe word for the day is ";
inline constexpr std::string_view message_end = ".\n";

struct Message {
    std::array<char, message_start.size() + max_word_length + message_end.size()> chars{};
    std::size_t length = 0;

    std::string_view text() const { return {chars.data(), length}; }
};

Message format_message(const Word& word);

}  // namespace wotd
