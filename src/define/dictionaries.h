// The dictionaries wotd-define reads, WordNet first and then GCIDE, behind one interface: where
// each is, whether it can be read there, and a word's meaning from the first that has it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "dictionary.h"

namespace wotd {

// A dictionary, and where it is. Each kind gives the file whose presence says it is installed
// at a place, and a word's meaning from there.
struct Dictionary {
    const char* name;     // "WordNet"
    const char* package;  // "wordnet-base", the Debian package that installs it
    std::string (*index)(const std::string& place);
    std::variant<std::optional<Meaning>, DictionaryError> (*meaning)(const std::string& place,
                                                                     std::string_view word);
    // Where it is; an empty place leaves it out.
    std::string place;
    bool usable = false;   // it can be read there
    bool missing = false;  // its installed place has none, so its package is worth naming
};

struct Dictionaries {
    Dictionary wordnet, gcide;
};

// Both, at their installed places, not yet looked at.
Dictionaries installed_dictionaries(const std::string& wordnet_place,
                                    const std::string& gcide_place);

// Looks at the dictionary's place, or at `given` in its stead: a place given that cannot be
// read is an error (the file and the system's reason), an installed place that holds none
// leaves it out as missing.
std::optional<DictionaryError> locate(Dictionary& dictionary,
                                      const std::optional<std::string>& given);

// The word's meaning in the first dictionary that has it: WordNet's opening with the
// pronunciation of the word's own GCIDE entry; GCIDE's, where it lacks the word, by WordNet's
// regular base forms. Nothing where neither has it.
std::variant<std::optional<Meaning>, DictionaryError> look_up(const Dictionaries& dictionaries,
                                                              std::string_view word);

// Where a word was looked for, and which packages would add the dictionaries missing:
// "WordNet (dict-gcide would add GCIDE)".
std::string looked_in(const Dictionaries& dictionaries);

}  // namespace wotd
