/*
 * Turns single lines of WordNet's index and data files into lemmas, byte offsets, words, pointers
 * and glosses, and finds in a gloss the wording that marks a word as offensive. A look-up takes a
 * synset's offset from read_index_line, confirms with is_synset_at that the data line found there
 * is the right one, then hands that line to read_synset_line. The readers give nothing for a line
 * whose counts and fields disagree, which lets the caller report a corrupt file. Words are
 * compared by index_key and shown by plain_word. Nothing is kept between calls.
 */
#include "wordnet_lines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "text_columns.h"

namespace wotd {

namespace {

// A field as a number in `base`, all of it; nothing where it is not one.
std::optional<std::uint64_t> number(std::string_view field, int base = 10) {
    std::uint64_t n = 0;
    // Ten digits at most, decimal or hexadecimal, fit 64 bits with room to spare, so the sums made
    // from counts and the casts to a signed offset cannot overflow.
    if (field.empty() || field.size() > 10) return std::nullopt;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), n, base);
    if (error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
    return n;
}

}  // namespace

// The views point into `line`, which must outlive them. A run of spaces gives no empty fields.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    out.reserve(line.size() / 2 + 1);  // the most there can be: a byte and a space each
    for (std::size_t at = 0; at < line.size();) {
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ') ++end;  // fields are short: no call
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

bool opens_as_index_line(std::string_view line) {
    const std::size_t space = line.find(' ');
    // Leaves at least four characters after the space, so rest[0] to rest[2] exist.
    if (space == 0 || space == std::string_view::npos || line.size() <= space + 4) return false;
    const std::string_view rest = line.substr(space + 1);
    return std::string_view("nvar").find(rest[0]) != std::string_view::npos && rest[1] == ' ' &&
           rest[2] >= '0' && rest[2] <= '9';
}

std::optional<IndexLine> read_index_line(std::string_view line) {
    if (!opens_as_index_line(line)) return std::nullopt;
    const auto f = fields(line);
    if (f.size() < 4) return std::nullopt;
    const auto synsets = number(f[2]), pointers = number(f[3]);
    if (!synsets || !pointers) return std::nullopt;
    // The offsets come after the four leading fields, one symbol for each pointer and two more
    // counts: in "dog n 1 2 @ ~ 1 1 02084071" there are two pointers, so the first offset is field
    // 8.
    const std::size_t first = 4 + *pointers + 2;
    // The order matters: `first` is checked before the subtraction, which would otherwise wrap
    // round.
    if (first > f.size() || f.size() - first < *synsets) return std::nullopt;
    IndexLine read{std::string(f[0]), {}};
    for (std::size_t i = 0; i < *synsets; ++i) {
        const auto offset = number(f[first + i]);
        if (!offset) return std::nullopt;
        read.synsets.push_back(static_cast<std::int64_t>(*offset));
    }
    return read;
}

std::optional<SynsetLine> read_synset_line(std::string_view line) {
    // Every line of WordNet's data ends in two spaces: one that does not was cut, and its gloss
    // with it.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.ends_with("  ")) return std::nullopt;
    const auto bar = line.find(" | ");
    if (bar == std::string_view::npos) return std::nullopt;
    SynsetLine read;
    read.gloss = std::string(line.substr(bar + 3));
    while (!read.gloss.empty() && (read.gloss.back() == ' ' || read.gloss.back() == '\r'))
        read.gloss.pop_back();
    const auto f = fields(line.substr(0, bar));
    if (f.size() < 4) return std::nullopt;
    // The word count is hexadecimal, unlike the pointer count further on: 0a is ten words.
    const auto words = number(f[3], 16);
    // Four leading fields, two for each word and the pointer count must be there. Checked before
    // the reserve, so a corrupt count cannot ask for more memory than the line justifies.
    if (!words || f.size() < 5 + 2 * *words) return std::nullopt;
    read.words.reserve(*words);
    for (std::size_t i = 0; i < *words; ++i) read.words.emplace_back(f[4 + 2 * i]);
    // Each word is followed by a field that is skipped, so with two words the pointer count is
    // field 8.
    const std::size_t at = 4 + 2 * *words;
    const auto pointers = number(f[at]);
    if (!pointers || f.size() - at - 1 < 4 * *pointers) return std::nullopt;
    read.pointers.reserve(*pointers);
    for (std::size_t i = 0; i < *pointers; ++i) {
        const std::size_t p = at + 1 + 4 * i;
        const auto offset = number(f[p + 1]);
        // Of the four digits, the first two are the source word's number, in hexadecimal: 0102
        // gives 1.
        const auto source = f[p + 3].size() == 4 ? number(f[p + 3].substr(0, 2), 16) : std::nullopt;
        if (!offset || f[p + 2].size() != 1 || !source) return std::nullopt;
        read.pointers.push_back({std::string(f[p]), static_cast<std::int64_t>(*offset), f[p + 2][0],
                                 static_cast<unsigned>(*source)});
    }
    return read;
}

bool is_synset_at(std::string_view line, std::int64_t offset) {
    std::string digits = std::to_string(offset);
    // Data lines open with their own offset padded to eight digits, so 1740 is sought as "00001740
    // ".
    digits.insert(0, digits.size() < 8 ? 8 - digits.size() : 0, '0');
    return line.starts_with(digits + " ");
}

// Hyphens and full stops stay: "Lord Macaulay" becomes lord_macaulay. Callers that want those
// ignored strip them themselves.
std::string index_key(std::string_view word) {
    std::string key;
    for (const char c : word) key += c == ' ' ? '_' : lower_case(c);
    return key;
}

namespace {

// The words by which WordNet's glosses call a word offensive.
constexpr std::array<std::string_view, 5> offence_labels{"offensive", "obscene", "vulgar",
                                                         "disparaging", "derogatory"};

// The cast is needed because isalnum is undefined for the negative values that bytes above 127
// take where char is signed.
bool word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The label that opens `text`, as a whole word; its length, or 0.
std::size_t offence_label_at(std::string_view text) {
    for (const std::string_view label : offence_labels)
        if (text.starts_with(label) &&
            (text.size() == label.size() || !word_character(text[label.size()])))
            return label.size();
    return 0;
}

bool starts_with_word(std::string_view text, std::string_view word) {
    return text.starts_with(word) &&
           (text.size() == word.size() || !word_character(text[word.size()]));
}

}  // namespace

// True for "(slang) a vulgar term for x": "(slang)" is passed over, then "a ", and the label
// "vulgar" is followed by "term". "offensive remark" is not enough, as "remark" is none of the
// nouns.
bool gloss_marks_its_words(std::string_view gloss) {
    // The definition, in lower case: the gloss up to its first example.
    std::string definition(gloss.substr(0, gloss.find('"')));
    for (char& c : definition) c = lower_case(c);
    std::string_view text = definition;
    const auto skip_blanks = [&text] {
        // find_first_not_of gives npos for blank text; the min turns that into removing all of it.
        text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
    };
    skip_blanks();
    // Labels in parentheses before it: "(ethnic slur)", "(offensive)"; others ("(slang)") pass.
    while (text.starts_with('(')) {
        const std::size_t close = text.find(')');
        if (close == std::string_view::npos) break;
        const std::string_view label = text.substr(1, close - 1);
        // The label must fill the parentheses: "(offensive to some)" does not count here.
        if (label == "ethnic slur" || offence_label_at(label) == label.size()) return true;
        text.remove_prefix(close + 1);
        skip_blanks();
    }
    // "a|an LABEL [slang] term|terms|name|names|word|words|expression|expressions|slang"
    for (const std::string_view article : {"a ", "an "})
        if (text.starts_with(article)) text.remove_prefix(article.size());
    const std::size_t label = offence_label_at(text);
    if (label == 0 || label == text.size() || text[label] != ' ') return false;
    text.remove_prefix(label + 1);
    // "vulgar slang" is one too, and "vulgar slang term" the same.
    for (const std::string_view noun :
         {"term", "terms", "name", "names", "word", "words", "expression", "expressions", "slang"})
        if (starts_with_word(text, noun)) return true;
    return false;
}

// `key` must be in index_key's form, as the quoted word is converted to that before the
// comparison.
bool example_marks_word(std::string_view gloss, std::string_view key) {
    // In each example, in double quotes: `WORD' is [a|an] LABEL
    for (std::size_t open = gloss.find('"'); open != std::string_view::npos;) {
        const std::size_t close = gloss.find('"', open + 1);
        if (close == std::string_view::npos) break;  // an example never closed is none
        const std::string_view example = gloss.substr(open + 1, close - open - 1);
        for (std::size_t quote = example.find('`'); quote != std::string_view::npos;
             quote = example.find('`', quote + 1)) {
            const std::size_t end = example.find('\'', quote + 1);
            if (end == std::string_view::npos) break;
            std::string_view rest = example.substr(end + 1);
            // A quoted word not followed by " is " is passed over, and the search goes on to the
            // next one in the same example.
            if (!rest.starts_with(" is ")) continue;
            rest.remove_prefix(4);
            for (const std::string_view article : {"a ", "an "})
                if (rest.starts_with(article)) rest.remove_prefix(article.size());
            if (offence_label_at(rest) > 0 &&
                index_key(example.substr(quote + 1, end - quote - 1)) == key)
                return true;
        }
        // Resumes after the closing quote, so that it is not taken for the opening of another
        // example.
        open = gloss.find('"', close + 1);
    }
    return false;
}

std::string plain_word(std::string_view word) {
    // Drops a marker in parentheses at the end of a word: "galore(ip)" becomes "galore".
    if (const auto open = word.find('('); open != std::string_view::npos && word.ends_with(")"))
        word = word.substr(0, open);
    std::string plain(word);
    std::replace(plain.begin(), plain.end(), '_', ' ');
    return plain;
}

}  // namespace wotd
