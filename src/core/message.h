// The one message the program writes, and its error lines.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "line_rules.h"
#include "word_list.h"

namespace wotd {

inline constexpr std::string_view message_start = "\nThe word for the day is ";
inline constexpr std::string_view message_end = ".\n";

struct Message {
    std::array<char, message_start.size() + max_word_length + message_end.size()> chars{};
    std::size_t length = 0;

    std::string_view text() const { return {chars.data(), length}; }
};

Message format_message(const Word& word);

// The list as a message names it, in double quotes: "unusual.lst", or, when neither list was
// there, both places looked at: "unusual.lst" or "/usr/share/wotd/unusual.lst".
std::array<std::string_view, 6> list_label(const MeasuredList& list);

// What wotd and its companions say of a list they cannot read, in pieces, after the program's
// name: cannot read word list LABEL: REASON. LABEL is list_label's, or the name of a file given.
std::array<std::string_view, 9> cannot_read_list(std::array<std::string_view, 6> label,
                                                 std::string_view reason);

// What they say of a list that holds no words, likewise: word list LABEL holds no words.
std::array<std::string_view, 8> holds_no_words(std::array<std::string_view, 6> label);

}  // namespace wotd
