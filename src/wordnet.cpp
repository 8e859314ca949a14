#include "wordnet.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// The form WordNet keys a word by: lower case, spaces as underscores.
std::string index_key(std::string_view word) {
    std::string key;
    for (const char c : word) {
        const auto u = static_cast<unsigned char>(c);
        key += c == ' ' ? '_' : static_cast<char>(u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u);
    }
    return key;
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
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

// One part of speech of a word: its senses' glosses, or why its files cannot be read.
class PartLookup {
public:
    PartLookup(const std::string& directory, const PartOfSpeech& part)
        : part_(part),
          index_(directory + "/index." + part.file, compare_first_field, longest_index_line),
          data_(directory + "/data." + part.file, compare_first_field, longest_data_line),
          exceptions_(directory + "/" + part.file + ".exc", compare_first_field,
                      longest_index_line) {}

    std::optional<DictionaryError> error() const {
        for (const SortedLines* file : {&index_, &data_, &exceptions_})
            if (file->error()) return file->error();
        return std::nullopt;
    }

    const std::optional<DictionaryError>& corruption() const { return corrupt_; }

    // Every lemma WordNet's rules find for the word here, with its glosses, as `wn` finds
    // them: the word itself, then the base forms its exception list gives, or, where it has
    // none, the first that a suffix rule gives (for each word of a phrase too, and before -ful:
    // handsful is handful). Each lemma once.
    std::vector<Meaning::Part> find(std::string_view word) {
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
        if (const auto listed = exception_bases(key)) {
            for (const std::string& base : *listed) add(base);
        } else {
            add_first(rule_bases(key));
            // A phrase's words each to their base form, the others as they are.
            const auto words = words_of(key);
            for (std::size_t i = 0; words.size() > 1 && i < words.size(); ++i) {
                const auto& [at, one] = words[i];
                std::vector<std::string> phrases;
                const auto bases = exception_bases(one);
                for (const std::string& base : bases ? *bases : rule_bases(one))
                    phrases.push_back(key.substr(0, at) + base + key.substr(at + one.size()));
                add_first(phrases);
            }
        }
        if (std::string_view(part_.file) == "noun" && key.size() > 3 && key.ends_with("ful")) {
            const std::string before = key.substr(0, key.size() - 3);
            const auto bases = exception_bases(before);
            std::vector<std::string> forms;
            for (const std::string& base : bases ? *bases : rule_bases(before))
                forms.push_back(base + "ful");
            add_first(forms);
        }
        for (Meaning::Part& part : found) mark_base_form(part, word);
        return found;
    }

private:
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

    // The forms the suffix rules take the key back to, in the rules' order. None for a word of
    // two letters or fewer, nor for a noun in -ss.
    std::vector<std::string> rule_bases(const std::string& key) const {
        std::vector<std::string> bases;
        if (key.size() <= 2) return bases;
        if (std::string_view(part_.file) == "noun" && key.ends_with("ss")) return bases;
        for (const auto& [ending, replacement] : part_.suffixes)
            if (key.size() > ending.size() && key.ends_with(ending))
                bases.push_back(key.substr(0, key.size() - ending.size()) +
                                std::string(replacement));
        return bases;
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
            std::erase_if(key, [](char c) { return c == '_' || c == '-'; });
            return key;
        };
        return plain(a) == plain(b);
    }

    std::optional<Meaning::Part> entry(const std::string& key) {
        const auto lines = index_.lines_equal_to(key);
        if (lines.empty() || error()) return std::nullopt;
        // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
        const auto f = fields(lines.front());
        std::size_t at = 2;
        const auto number = [&](std::size_t i) -> std::optional<std::size_t> {
            if (i >= f.size() || f[i].empty() || f[i].size() > 8) return std::nullopt;
            std::size_t n = 0;
            for (const char c : f[i]) {
                if (c < '0' || c > '9') return std::nullopt;
                n = n * 10 + static_cast<std::size_t>(c - '0');
            }
            return n;
        };
        const auto synsets = number(at), pointers = number(at + 1);
        if (!synsets || !pointers) return corrupt(index_, "an index line it cannot read");
        at += 2 + *pointers + 2;
        if (at + *synsets > f.size()) return corrupt(index_, "an index line it cannot read");
        Meaning::Part part;
        std::string lemma(f[0]);
        for (char& c : lemma)
            if (c == '_') c = ' ';
        part.heading = lemma + " (" + part_.name + ")";
        for (std::size_t i = 0; i < *synsets; ++i) {
            const auto offset = number(at + i);
            if (!offset) return corrupt(index_, "an index line it cannot read");
            const auto line = data_.line_at(static_cast<std::int64_t>(*offset));
            if (error()) return std::nullopt;
            if (!line || !line->starts_with(f[at + i]))
                return corrupt(data_, "no sense at byte " + std::to_string(*offset));
            const auto bar = line->find(" | ");
            if (bar == std::string::npos) return corrupt(data_, "a sense with no gloss");
            std::string gloss = line->substr(bar + 3);
            while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r'))
                gloss.pop_back();
            part.senses.push_back(std::move(gloss));
        }
        return part;
    }

    std::optional<Meaning::Part> corrupt(const SortedLines& file, const std::string& what) {
        if (!corrupt_) corrupt_ = DictionaryError{file_name(file), what + ": the file is corrupt"};
        return std::nullopt;
    }
    std::string file_name(const SortedLines& file) const {
        return &file == &index_ ? index_name() : data_name();
    }
    std::string index_name() const { return std::string("index.") + part_.file; }
    std::string data_name() const { return std::string("data.") + part_.file; }

    const PartOfSpeech& part_;
    SortedLines index_, data_, exceptions_;
    std::optional<DictionaryError> corrupt_;
};

}  // namespace

std::string wordnet_index(const std::string& directory) { return directory + "/index.noun"; }

std::variant<std::optional<Meaning>, DictionaryError> wordnet_meaning(const std::string& directory,
                                                                      std::string_view word) {
    Meaning meaning;
    meaning.source = wordnet_source;
    if (index_key(word).find_first_not_of(' ') == std::string::npos)
        return std::optional<Meaning>{};
    for (const PartOfSpeech& part : parts_of_speech) {
        PartLookup lookup(directory, part);
        if (auto error = lookup.error()) return *error;
        auto found = lookup.find(word);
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
