// Reading the word list file. Each call opens the file read-only, does its work and closes it.
#pragma once

#include <cstdint>
#include <optional>

#include "line_rules.h"

namespace wotd {

inline constexpr const char* word_list_name = "unusual.lst";

// A failed call carries the system's errno in `error`; a successful one has it 0.
struct ListSize {
    std::int64_t bytes = 0;
    int error = 0;
};

struct ListWord {
    std::optional<Word> word;  // empty when the list holds no line to show
    int error = 0;
};

// The file's length in raw bytes, every CR and anything after a Ctrl-Z counted.
ListSize word_list_size(const char* name);

// The word that follows the raw byte `position` in the named list.
ListWord read_word_at(std::int64_t position, const char* name);

}  // namespace wotd
