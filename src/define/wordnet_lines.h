// WordNet's lines, read apart from its files: an index line (a lemma and the byte offsets of
// its senses in data.POS) and a synset's line in data.POS (its words, its pointers to other
// synsets, its gloss).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wotd {

// The fields of a line, between single spaces.
std::vector<std::string_view> fields(std::string_view line);

// "lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset..."
struct IndexLine {
    std::string lemma;                  // as the index has it: "bain-marie", "court_martial"
    std::vector<std::int64_t> synsets;  // each sense's offset in data.POS, most common first
};
std::optional<IndexLine> read_index_line(std::string_view line);

// Whether a line opens as an index line does, "lemma pos count ": looked at without a copy, as
// a search looks at every line it passes.
bool opens_as_index_line(std::string_view line);

// "offset lex_filenum ss_type w_cnt word lex_id... p_cnt [symbol offset pos source/target]...
// [frames] | gloss"
struct SynsetLine {
    struct Pointer {
        std::string symbol;  // ";u": the synset's usage (slang, obscenity, ...)
        std::int64_t offset = 0;
        char part = 'n';
        unsigned source = 0;  // the word it starts from, counted from 1; 0 for the whole synset
    };
    std::vector<std::string> words;  // as written: "jackass", "big(a)"
    std::vector<Pointer> pointers;
    std::string gloss;
};
std::optional<SynsetLine> read_synset_line(std::string_view line);

// Whether a line of data.POS is the synset at `offset`, as an index line points to it: its
// first field is that offset, in eight digits.
bool is_synset_at(std::string_view line, std::int64_t offset);

// A synset's word as a reader reads it: spaces for underscores, without an adjective's
// position marker ("big(a)" is "big").
std::string plain_word(std::string_view word);

// The form WordNet keys a word by: lower case, spaces as underscores ("Big Apple" is
// big_apple).
std::string index_key(std::string_view word);

// Whether a synset's gloss says that all of its words are offensive: its definition (the gloss
// before any example) opens with such a label, as "(ethnic slur) ...", "offensive term for",
// "an obscene name for" or "vulgar slang for" do. A gloss that only speaks of offence
// ("offensively malodorous", "a vulgar display") says nothing of its words.
bool gloss_marks_its_words(std::string_view gloss);

// Whether an example in the gloss names the word (by its key) as offensive, as "in England
// `fanny' is vulgar slang for female genitals" names fanny, and none of the synset's others.
bool example_marks_word(std::string_view gloss, std::string_view key);

}  // namespace wotd
