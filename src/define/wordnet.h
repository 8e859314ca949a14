// Looking a word up in WordNet, as Debian's wordnet-base installs it: for each part of speech
// a sorted index (index.noun, ...) whose line for a word gives the byte offsets of its senses
// in data.noun, ..., where each sense's line holds its gloss after " | ". Where the word as
// given has no entry, WordNet's own rules for base forms are applied: its lists of exceptions
// (noun.exc, ...), then its suffix rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dictionary.h"

namespace wotd {

inline constexpr const char* wordnet_source = "WordNet 3.0";

// The word's meaning in the WordNet files in `directory`; nothing when it has no entry. A file
// that is missing, cannot be read or is corrupt is an error.
std::variant<std::optional<Meaning>, DictionaryError> wordnet_meaning(const std::string& directory,
                                                                      std::string_view word);

// The base forms WordNet's suffix rules give for the word, in every part of speech, each
// once, in lower case: for a dictionary that has no rules of its own (foxes: fox).
std::vector<std::string> regular_base_forms(std::string_view word);

// The file whose presence says WordNet is installed in the directory.
std::string wordnet_index(const std::string& directory);

}  // namespace wotd
