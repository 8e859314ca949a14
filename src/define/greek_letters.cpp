#include "greek_letters.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "text_columns.h"

namespace wotd {

namespace {

struct Composition {
    char32_t letter, mark, composed;
};

// Generated from Unicode's data: see the script that makes it.
#include "greek_compositions.inc"

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr char32_t smooth = 0x0313, rough = 0x0314, acute = 0x0301, circumflex = 0x0342,
                   diaeresis = 0x0308, iota_below = 0x0345;

// A letter as it is read, with the marks it carries.
struct Letter {
    char32_t base = 0;  // 0 for a hyphen
    char32_t breathing = 0, diaeresis = 0, accent = 0, iota = 0;
};

}  // namespace

// The length of the Greek word at the start of `text`, or 0 where none starts there: letters
// of the scheme with its marks, and an accent after a vowel, which no English word has.
std::size_t greek_word_length(std::string_view text) {
    constexpr std::string_view vowels = "aehiouwyAEHIOUWY";
    std::size_t length = 0;
    bool accented = false;
    for (; length < text.size() && length < 60; ++length) {
        const char c = text[length];
        const bool mark =
            c == '\'' || c == '"' || c == '`' || c == '^' || c == ':' || c == ',' || c == '-';
        if (!mark && !is_letter(c)) break;
        // A comma within a word, after a vowel, is an iota below it ('w,dh` is ᾠδή); any
        // other ends the word.
        if (c == ',' && !(length > 0 &&
                          (vowels.find(text[length - 1]) != std::string_view::npos ||
                           text[length - 1] == '`' || text[length - 1] == '^') &&
                          length + 1 < text.size() &&
                          (is_letter(text[length + 1]) || text[length + 1] == '\'')))
            break;
        if (c == 'j' || c == 'v' || c == 'J' || c == 'V') return 0;
        if (c == 'c' && (length + 1 == text.size() || text[length + 1] != 'h')) return 0;
        if (c == ':' && (length + 1 == text.size() || !is_letter(text[length + 1]))) break;
        if ((c == '`' || c == '^') && length > 0 &&
            vowels.find(text[length - 1]) != std::string_view::npos)
            accented = true;
    }
    // Quotes that close a quotation are no breathing: "as 'lo`gos'".
    while (length > 0 && (text[length - 1] == '\'' || text[length - 1] == '"')) --length;
    // A word of text ends at a space or a stop; "flou`?r" is a respelling's.
    if (length < text.size() &&
        std::string_view(" ,;.:)]!'\"").find(text[length]) == std::string_view::npos)
        return 0;
    return accented ? length : 0;
}

char32_t composed_greek(char32_t letter, char32_t mark) {
    const Composition* end = std::end(compositions);
    const Composition* found =
        std::lower_bound(std::begin(compositions), end, Composition{letter, mark, 0},
                         [](const Composition& a, const Composition& b) {
                             return a.letter != b.letter ? a.letter < b.letter : a.mark < b.mark;
                         });
    return found != end && found->letter == letter && found->mark == mark ? found->composed : 0;
}

std::string_view greek_compositions_version() { return compositions_version; }

std::string greek_letters(std::string_view word) {
    constexpr std::string_view latin = "abgdezhqiklmnxoprstyfwu";
    constexpr std::u32string_view lower = U"αβγδεζηθικλμνξοπρστυφωυ";
    constexpr std::u32string_view upper = U"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΩΥ";
    std::vector<Letter> letters;
    char32_t breathing = 0;  // waiting for its letter
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const char next = i + 1 < word.size() ? word[i + 1] : '\0';
        const bool after_letter = !letters.empty() && letters.back().base != 0;
        Letter* last = after_letter ? &letters.back() : nullptr;
        if (c == '\'' || c == '"') {
            // After an iota below, the breathing is the vowel's that carries it: w,'o`n is ᾠόν.
            if (last && i > 0 && word[i - 1] == ',')
                last->breathing = c == '\'' ? smooth : rough;
            else
                breathing = c == '\'' ? smooth : rough;
        } else if (c == '`' && last) {
            if (last->accent != circumflex) last->accent = acute;  // `^ is a circumflex
        } else if (c == '^' && last) {
            last->accent = circumflex;
        } else if (c == ':' && last) {
            last->diaeresis = diaeresis;
        } else if (c == ',' && last) {
            last->iota = iota_below;
        } else if (c == '-') {
            letters.push_back({});
        } else if (is_letter(c)) {
            const bool capital = c >= 'A' && c <= 'Z';
            const char l = lower_case(c);
            char32_t base = 0;
            if (l == 'c' && (next == 'h' || next == 'H')) {
                base = capital ? U'Χ' : U'χ';
                ++i;
            } else if (l == 'p' && (next == 's' || next == 'S')) {
                base = capital ? U'Ψ' : U'ψ';
                ++i;
            } else if (l == 's' && !capital && !(i + 1 < word.size() && is_letter(next))) {
                base = U'ς';  // at the end of a word
            } else if (const auto at = latin.find(l); at != std::string_view::npos) {
                base = capital ? upper[at] : lower[at];
            } else {
                base = static_cast<unsigned char>(c);
            }
            letters.push_back({base, breathing});
            breathing = 0;
        }
    }
    for (const Letter& letter : letters) {
        if (letter.base == 0) {
            out += '-';
            continue;
        }
        // Composed a mark at a time, in the order the letters are composed in; a mark that
        // composes no further stays a combining one after the letter.
        char32_t composed = letter.base;
        std::string left;
        for (const char32_t mark :
             {letter.breathing, letter.diaeresis, letter.accent, letter.iota}) {
            if (mark == 0) continue;
            if (const char32_t with = composed_greek(composed, mark); with != 0 && left.empty())
                composed = with;
            else
                append_utf8(left, mark);
        }
        append_utf8(out, composed);
        out += left;
    }
    return out;
}

}  // namespace wotd
