// Which words WordNet marks as offensive, so that none is ever shown as a synonym: a word is
// marked where any of its synsets, in any of the four parts of speech, marks it, by a usage
// domain of obscenity or vulgarism, ethnic slur, or disparagement (a pointer from the whole
// synset, or from the one word), or by its gloss (see gloss_marks_its_words and
// example_marks_word). Each word's synsets are read once a run, however many senses name it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "dictionary.h"

namespace wotd {

// One part of speech's files, to look a word's synsets up in.
struct WordNetPart {
    SortedLines* index;
    SortedLines* data;
};

class OffensiveMarks {
public:
    // The index and data files of the four parts of speech, nouns first: the usage domains are
    // nouns.
    explicit OffensiveMarks(const std::array<WordNetPart, 4>& parts) : parts_(parts) {}

    // Whether WordNet marks the word, by its key (index_key), as offensive. A synset that
    // cannot be read counts as marking it: a card rather shows a synonym too few than one that
    // offends. Errors of the files themselves are theirs to report (SortedLines::error).
    bool marked(const std::string& key);

private:
    bool marked_in(const WordNetPart& part, const std::string& key);
    bool offensive_domain(std::int64_t noun_offset);

    std::array<WordNetPart, 4> parts_;
    std::map<std::string, bool> words_;     // each word's answer, once known
    std::map<std::int64_t, bool> domains_;  // each usage domain's, by its offset in data.noun
};

// Words WordNet does not mark that wotd-define keeps off its pages all the same, as marked
// ones are, each written out in its forms (see the list and its reasons in wordnet_marks.cpp).
bool marked_by_us(std::string_view key);

// The gloss without the examples that hold a word `marked` says so of (by its key), each with
// the "; " before it: a definition, then examples in double quotes.
std::string without_marked_examples(std::string_view gloss,
                                    const std::function<bool(const std::string&)>& marked);

}  // namespace wotd
