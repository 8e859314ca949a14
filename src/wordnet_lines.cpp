/*
 * Reads space-separated text lines of WordNet's index and synset files into structs. Both readers
 * split the line into views of the caller's text, check each count against the fields present
 * before indexing by it, and copy what they keep into the result. A malformed field that they read
 * rejects the whole line, so no half-read result gets out. Turning a stored word into display text
 * is a separate step, left to the caller.
 */
#include "wordnet_lines.h"

#include <algorithm>
#include <charconv>

namespace wotd {

namespace {

// A field as a number in `base`, all of it; nothing where it is not one.
std::optional<std::uint64_t> number(std::string_view field, int base = 10) {
    std::uint64_t n = 0;
    // Ten digits fit in 64 bits even in base 16, so sums built on a count cannot wrap.
    if (field.empty() || field.size() > 10) return std::nullopt;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), n, base);
    if (error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
    return n;
}

}  // namespace

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < line.size();) {
        // With no space left, find gives npos and the minimum takes the line's end; a run of
        // spaces yields no empty field.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

std::optional<IndexLine> read_index_line(std::string_view line) {
    const auto f = fields(line);
    if (f.size() < 4) return std::nullopt;
    const auto synsets = number(f[2]), pointers = number(f[3]);
    if (!synsets || !pointers) return std::nullopt;
    // Skips four fields, one per pointer, then two more: with 2 pointers the offsets start at
    // f[8].
    const std::size_t first = 4 + *pointers + 2;
    // The first test keeps the unsigned subtraction from wrapping.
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
    const auto bar = line.find(" | ");
    if (bar == std::string_view::npos) return std::nullopt;
    SynsetLine read;
    read.gloss = std::string(line.substr(bar + 3));
    while (!read.gloss.empty() && (read.gloss.back() == ' ' || read.gloss.back() == '\r'))
        read.gloss.pop_back();
    const auto f = fields(line.substr(0, bar));
    if (f.size() < 4) return std::nullopt;
    const auto words = number(f[3], 16);
    if (!words || f.size() < 5 + 2 * *words) return std::nullopt;
    for (std::size_t i = 0; i < *words; ++i) read.words.emplace_back(f[4 + 2 * i]);
    // Each word takes two fields, so 2 words put the pointer count at f[8].
    const std::size_t at = 4 + 2 * *words;
    const auto pointers = number(f[at]);
    if (!pointers || f.size() - at - 1 < 4 * *pointers) return std::nullopt;
    for (std::size_t i = 0; i < *pointers; ++i) {
        const std::size_t p = at + 1 + 4 * i;
        const auto offset = number(f[p + 1]);
        // Only the first two of four hex digits count: "0102" gives 1.
        const auto source = f[p + 3].size() == 4 ? number(f[p + 3].substr(0, 2), 16) : std::nullopt;
        if (!offset || f[p + 2].size() != 1 || !source) return std::nullopt;
        read.pointers.push_back({std::string(f[p]), static_cast<std::int64_t>(*offset), f[p + 2][0],
                                 static_cast<unsigned>(*source)});
    }
    return read;
}

std::string plain_word(std::string_view word) {
    // Cuts a closing parenthesised suffix: "galore(ip)" becomes "galore".
    if (const auto open = word.find('('); open != std::string_view::npos && word.ends_with(")"))
        word = word.substr(0, open);
    std::string plain(word);
    std::replace(plain.begin(), plain.end(), '_', ' ');
    return plain;
}

}  // namespace wotd
