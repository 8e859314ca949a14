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

// The word that follows the raw byte `position` in the named list. It reads a few hundred
// bytes, and reads more, in growing steps, only while a line runs on.
ListWord read_word_at(std::int64_t position, const char* name);

// The list a run reads, measured: `word_list_name` in the current directory, or, where the
// directory has no entry of that name, the installed list. Any other error with the first (a
// dangling link of that name among them) is its own. When neither exists, the error is the
// first's and `installed` names the other place looked at; otherwise `installed` is null.
// The one rule for every program that reads the list a run would.
struct MeasuredList {
    const char* name;
    ListSize size;
    const char* installed = nullptr;
};
MeasuredList measure_word_list();

}  // namespace wotd
