#include "wordnet.h"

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

    // The lemma found for the word, with its glosses; nothing when it has none here.
    std::optional<Meaning::Part> find(std::string_view word) {
        const std::string key = index_key(word);
        if (auto part = entry(key)) return part;
        // Irregular forms first (geese: goose), then the regular endings.
        for (const std::string& line : exceptions_.lines_equal_to(key)) {
            const auto bases = fields(line);
            for (std::size_t i = 1; i < bases.size(); ++i)
                if (auto part = entry(std::string(bases[i]))) return part;
        }
        for (const auto& [ending, replacement] : part_.suffixes) {
            if (key.size() <= ending.size() || !key.ends_with(ending)) continue;
            const std::string base =
                key.substr(0, key.size() - ending.size()) + std::string(replacement);
            if (auto part = entry(base)) return part;
        }
        return std::nullopt;
    }

private:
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

public:
    const std::optional<DictionaryError>& corruption() const { return corrupt_; }

private:
    const PartOfSpeech& part_;
    SortedLines index_, data_, exceptions_;
    std::optional<DictionaryError> corrupt_;
};

}  // namespace

bool wordnet_installed(const std::string& directory) {
    File file = -1;
    if (open_read_only((directory + "/index.noun").c_str(), file) != 0) return false;
    close_file(file);
    return true;
}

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
        if (found) meaning.parts.push_back(std::move(*found));
    }
    if (meaning.parts.empty()) return std::optional<Meaning>{};
    return std::optional<Meaning>{std::move(meaning)};
}

}  // namespace wotd
