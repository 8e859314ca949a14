#include "wordnet.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>

#include "text_columns.h"
#include "wordnet_lines.h"
#include "wordnet_marks.h"

namespace wotd {

namespace {

struct PartOfSpeech {
    const char* file;  // the files' names: index.noun, data.noun, noun.exc
    const char* name;  // as the heading says it
    // WordNet's suffix rules for base forms: an ending, and what replaces it.
    std::vector<std::pair<std::string_view, std::string_view>> suffixes;
};

const std::array<PartOfSpeech, 4> parts_of_speech{{
    {"noun",
     "noun",
     {{"s", ""},
      {"ses", "s"},
      {"xes", "x"},
      {"zes", "z"},
      {"ches", "ch"},
      {"shes", "sh"},
      {"men", "man"},
      {"ies", "y"}}},
    {"verb",
     "verb",
     {{"s", ""},
      {"ies", "y"},
      {"es", "e"},
      {"es", ""},
      {"ed", "e"},
      {"ed", ""},
      {"ing", "e"},
      {"ing", ""}}},
    {"adj", "adjective", {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}}},
    {"adv", "adverb", {}},
}};

// A line's key, up to its first space, against the key sought, byte by byte.
int compare_first_field(std::string_view line, std::string_view key) {
    return line.substr(0, line.find(' ')).compare(key);
}

// The spellings WordNet may index a key under: as given, with its separators (hyphens and
// underscores, which stand for spaces) all underscores, all hyphens, or none (back-pedal is
// backpedal). Just the key where it has none.
std::vector<std::string> separator_forms(const std::string& key) {
    std::vector<std::string> forms{key};
    if (key.find_first_of("_-") == std::string::npos) return forms;
    const auto add = [&forms](std::string form) {
        if (std::find(forms.begin(), forms.end(), form) == forms.end())
            forms.push_back(std::move(form));
    };
    for (const char separator : {'_', '-'}) {
        std::string form = key;
        std::replace_if(
            form.begin(), form.end(), [](char c) { return c == '_' || c == '-'; }, separator);
        add(form);
    }
    std::string joined = key;
    std::erase_if(joined, [](char c) { return c == '_' || c == '-'; });
    add(joined);
    return forms;
}

// A key's words, between its separators, with where each begins.
std::vector<std::pair<std::size_t, std::string>> words_of(const std::string& key) {
    std::vector<std::pair<std::size_t, std::string>> words;
    for (std::size_t at = 0; at <= key.size();) {
        const std::size_t end = std::min(key.find_first_of("_-", at), key.size());
        if (end > at) words.emplace_back(at, key.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The forms a part's suffix rules take the key back to, in the rules' order. None for a word of
// two letters or fewer, nor for a noun in -ss.
std::vector<std::string> suffix_rule_bases(const PartOfSpeech& part, const std::string& key) {
    std::vector<std::string> bases;
    if (key.size() <= 2) return bases;
    if (std::string_view(part.file) == "noun" && key.ends_with("ss")) return bases;
    for (const auto& [ending, replacement] : part.suffixes)
        if (key.size() > ending.size() && key.ends_with(ending))
            bases.push_back(key.substr(0, key.size() - ending.size()) + std::string(replacement));
    return bases;
}

// What WordNet's index lines are: "lemma pos synset_cnt p_cnt ..." lines, after its licence's
// lines, which open with a space and open the file. An index line with spaces before it is
// none of the licence's.
SortedLines::LineForm wordnet_index_form() {
    return {[](std::string_view line) { return opens_as_index_line(line); }, "an index line",
            [](std::string_view line) {
                if (!line.starts_with(' ')) return false;
                while (line.starts_with(' ')) line.remove_prefix(1);
                return !opens_as_index_line(line);
            }};
}

// One part of speech of a word: its senses' glosses, or why its files cannot be read.
class PartLookup {
public:
    PartLookup(const std::string& directory, const PartOfSpeech& part)
        : part_(part),
          directory_(directory),
          index_(directory + "/index." + part.file, compare_first_field, longest_index_line,
                 wordnet_index_form()),
          data_(directory + "/data." + part.file, compare_first_field, longest_data_line),
          exceptions_(directory + "/" + part.file + ".exc", compare_first_field,
                      longest_index_line) {}

    std::optional<DictionaryError> error() const {
        for (const SortedLines* file : {&index_, &data_, &exceptions_})
            if (file->error()) return file->error();
        return std::nullopt;
    }

    const std::optional<DictionaryError>& corruption() const { return corrupt_; }

    // Its files, for the marks, which read every part's.
    WordNetPart files() { return {&index_, &data_}; }

    // Every lemma WordNet's rules find for the word here, with its glosses, as `wn` finds
    // them: the word itself (and without its full stops), then the base forms its exception list
    // gives, or, where it has none, the first that a suffix rule gives (for each word of a phrase
    // too, and before -ful: handsful is handful). Each lemma once.
    std::vector<Meaning::Part> find(std::string_view word, OffensiveMarks& marks) {
        marks_ = &marks;
        const std::string key = index_key(word);
        std::vector<Meaning::Part> found;
        // Whether the form is in the index under some spelling; its lemma added once.
        const auto add = [&](const std::string& form) {
            for (const std::string& spelling : separator_forms(form)) {
                auto part = entry(spelling);
                if (!part) continue;
                if (std::none_of(found.begin(), found.end(), [&](const Meaning::Part& p) {
                        return p.heading == part->heading;
                    }))
                    found.push_back(std::move(*part));
                return true;
            }
            return false;
        };
        const auto add_first = [&](const std::vector<std::string>& forms) {
            for (const std::string& form : forms)
                if (add(form)) return;
        };
        add(key);
        // An abbreviation without its full stops too, as wn looks it up: T.V. is tv, and
        // U.S.A. both u.s.a. and usa, with only the senses the first has not shown.
        if (std::string bare = key; std::erase(bare, '.') > 0 && !bare.empty()) {
            const std::size_t shown = found.size();
            if (add(bare) && found.size() > shown && shown > 0)
                drop_senses_shown(found.back(), {found.begin(), found.begin() + shown});
            if (found.size() > shown && found.back().senses.empty()) found.pop_back();
        }
        if (const auto listed = exception_bases(key)) {
            for (const std::string& base : *listed) add(base);
        } else {
            add_first(rule_bases(key));
            // A phrase with each of its words at once to its base form, as wn reads it: the
            // first its exception list gives, or the first a suffix rule gives that is a word of
            // the index on its own (mardis gras is no mardi gras, for mardi is none); the other
            // words as they are (sons in law is son in law).
            if (const auto words = words_of(key); words.size() > 1) {
                std::string phrase;
                std::size_t done = 0;
                for (const auto& [at, one] : words) {
                    phrase += key.substr(done, at - done);
                    phrase += phrase_base(one);
                    done = at + one.size();
                }
                phrase += key.substr(done);
                if (phrase != key) add(phrase);
            }
        }
        if (std::string_view(part_.file) == "noun" && key.size() > 3 && key.ends_with("ful")) {
            std::vector<std::string> forms;
            for (const std::string& base : bases_of(key.substr(0, key.size() - 3)))
                forms.push_back(base + "ful");
            add_first(forms);
        }
        for (Meaning::Part& part : found) mark_base_form(part, word);
        return found;
    }

private:
    // A phrase's word as wn takes it to its base form: see find().
    std::string phrase_base(const std::string& word) {
        if (const auto listed = exception_bases(word); listed && !listed->empty())
            return listed->front();
        for (const std::string& base : rule_bases(word))
            if (!index_.lines_equal_to(base).empty()) return base;
        return word;
    }

    // A word's base forms: those its exception lines give, or, where it has none, the suffix
    // rules'.
    std::vector<std::string> bases_of(const std::string& word) {
        auto listed = exception_bases(word);
        return listed ? std::move(*listed) : rule_bases(word);
    }

    // The base forms the exception list gives for the key, under any of its spellings, from
    // every line of it; nothing where it has no line (a line at all keeps the suffix rules off
    // the word). A line that names the word itself first gives just that (toper toper, feed
    // feed fee).
    std::optional<std::vector<std::string>> exception_bases(const std::string& key) {
        std::optional<std::vector<std::string>> bases;
        for (const std::string& spelling : separator_forms(key))
            for (const std::string& line : exceptions_.lines_equal_to(spelling)) {
                if (!bases) bases.emplace();
                const auto listed = fields(line);
                const std::size_t last =
                    listed.size() > 1 && listed[1] == listed[0] ? 2 : listed.size();
                for (std::size_t i = 1; i < last; ++i) bases->emplace_back(listed[i]);
            }
        return bases;
    }

    std::vector<std::string> rule_bases(const std::string& key) const {
        return suffix_rule_bases(part_, key);
    }

    // Takes from `part` the senses that `shown` holds already, with their synonyms.
    static void drop_senses_shown(Meaning::Part& part, std::span<const Meaning::Part> shown) {
        for (std::size_t i = part.senses.size(); i-- > 0;) {
            const bool again = std::any_of(shown.begin(), shown.end(), [&](const Meaning::Part& p) {
                return std::find(p.senses.begin(), p.senses.end(), part.senses[i]) !=
                       p.senses.end();
            });
            if (!again) continue;
            part.senses.erase(part.senses.begin() + static_cast<std::ptrdiff_t>(i));
            part.synonyms.erase(part.synonyms.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // A lemma found for another form than the word asked says so in its heading.
    static void mark_base_form(Meaning::Part& part, std::string_view word) {
        const std::string lemma = part.heading.substr(0, part.heading.rfind(" ("));
        if (same_but_for_case_and_separators(lemma, word)) return;
        part.heading += ", the base form of " + std::string(word);
    }

    static bool same_but_for_case_and_separators(std::string_view a, std::string_view b) {
        const auto plain = [](std::string_view text) {
            std::string key = index_key(text);
            std::erase_if(key, [](char c) { return c == '_' || c == '-' || c == '.'; });
            return key;
        };
        return plain(a) == plain(b);
    }

    std::optional<Meaning::Part> entry(const std::string& key) {
        const auto lines = index_.lines_equal_to(key);
        if (lines.empty() || error()) return std::nullopt;
        const auto index = read_index_line(lines.front());
        if (!index) return corrupt(index_, "an index line it cannot read");
        Meaning::Part part;
        // The index holds its lemmas in lower case; the senses hold the word as it is written
        // ("Lord Macaulay"), which the heading keeps where every sense writes it alike.
        const std::string lemma = plain_word(index->lemma);
        std::optional<std::string> written;
        bool alike = true;
        for (const std::int64_t offset : index->synsets) {
            auto synset = synset_at(data_, offset, lemma);
            if (!synset) return std::nullopt;
            const auto word = std::find_if(
                synset->words.begin(), synset->words.end(),
                [&](const std::string& w) { return index_key(plain_word(w)) == index_key(lemma); });
            if (word == synset->words.end() || (written && *written != plain_word(*word)))
                alike = false;
            else if (!written)
                written = plain_word(*word);
            // No example that holds a marked word, as no such synonym.
            part.senses.push_back(without_marked_examples(synset->gloss, [&](const std::string& w) {
                return marked_by_us(w) || marks_->marked(w);
            }));
            part.synonyms.push_back(synonyms(*synset, index->lemma));
            if (error() || corrupt_) return std::nullopt;
        }
        part.heading = (alike && written ? *written : lemma) + " (" + part_.name + ")";
        return part;
    }

    // The synset whose line starts at `offset` of `data`, as the index's line for `lemma` says;
    // nothing where none does, that line then named, as it or the data is corrupt.
    std::optional<SynsetLine> synset_at(SortedLines& data, std::int64_t offset,
                                        const std::string& lemma) {
        const auto line = data.line_at(offset);
        if (error()) return std::nullopt;
        if (!line || !is_synset_at(*line, offset)) {
            if (!corrupt_)
                corrupt_ = DictionaryError{
                    index_name(), "the line for " + escaped_text(lemma) + " points to byte " +
                                      std::to_string(offset) + " of " +
                                      quoted(directory_ + "/" + data_name()) +
                                      ", where no sense starts: one of the two files is corrupt"};
            return std::nullopt;
        }
        auto synset = read_synset_line(*line);
        if (!synset) corrupt(data, "a sense it cannot read at byte " + std::to_string(offset));
        return synset;
    }

    // The synset's other words, as a reader reads them, each once; none that WordNet marks as
    // offensive.
    std::vector<std::string> synonyms(const SynsetLine& synset, const std::string& lemma) {
        std::vector<std::string> shown;
        for (const std::string& word : synset.words) {
            std::string plain = plain_word(word);
            const auto same = [&](const std::string& other) {
                return index_key(other) == index_key(plain);
            };
            if (same(plain_word(lemma)) || std::any_of(shown.begin(), shown.end(), same)) continue;
            if (marked_by_us(index_key(plain)) || marks_->marked(index_key(plain))) continue;
            if (error() || corrupt_) return {};
            shown.push_back(std::move(plain));
        }
        return shown;
    }

    std::nullopt_t corrupt(const SortedLines& file, const std::string& what) {
        if (!corrupt_) corrupt_ = DictionaryError{file_name(file), what + ": the file is corrupt"};
        return std::nullopt;
    }
    std::string file_name(const SortedLines& file) const {
        return &file == &index_ ? index_name() : data_name();
    }
    std::string index_name() const { return std::string("index.") + part_.file; }
    std::string data_name() const { return std::string("data.") + part_.file; }

    const PartOfSpeech& part_;
    std::string directory_;  // for a message that names one file beside another
    SortedLines index_, data_, exceptions_;
    std::optional<DictionaryError> corrupt_;
    OffensiveMarks* marks_ = nullptr;  // for the look-up under way
};

}  // namespace

std::vector<std::string> regular_base_forms(std::string_view word) {
    std::vector<std::string> forms;
    for (const PartOfSpeech& part : parts_of_speech)
        for (std::string& form : suffix_rule_bases(part, index_key(word)))
            if (std::find(forms.begin(), forms.end(), form) == forms.end())
                forms.push_back(std::move(form));
    return forms;
}

std::string wordnet_index(const std::string& directory) { return directory + "/index.noun"; }

std::variant<std::optional<Meaning>, DictionaryError> wordnet_meaning(const std::string& directory,
                                                                      std::string_view word) {
    Meaning meaning;
    meaning.source = wordnet_source;
    if (index_key(word).find_first_not_of(' ') == std::string::npos)
        return std::optional<Meaning>{};
    std::vector<std::unique_ptr<PartLookup>> lookups;
    for (const PartOfSpeech& part : parts_of_speech) {
        lookups.push_back(std::make_unique<PartLookup>(directory, part));
        if (auto error = lookups.back()->error()) return *error;
    }
    OffensiveMarks marks(
        {lookups[0]->files(), lookups[1]->files(), lookups[2]->files(), lookups[3]->files()});
    for (const auto& part_lookup : lookups) {
        PartLookup& lookup = *part_lookup;
        auto found = lookup.find(word, marks);
        if (auto error = lookup.error()) return *error;
        if (auto error = lookup.corruption()) {
            error->file = directory + "/" + error->file;
            return *error;
        }
        for (Meaning::Part& lemma : found) meaning.parts.push_back(std::move(lemma));
    }
    if (meaning.parts.empty()) return std::optional<Meaning>{};
    return std::optional<Meaning>{std::move(meaning)};
}

}  // namespace wotd
