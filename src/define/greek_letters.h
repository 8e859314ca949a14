// GCIDE's Greek, written in Latin letters, in Greek letters: a b g d e z h(η) q(θ) i k l m n
// x(ξ) o p r s t y(υ) f(φ) ch(χ) ps(ψ) w(ω); a breathing before its vowel, ' smooth and "
// rough; an accent after it, ` acute and ^ circumflex; within a word, a colon for a diaeresis
// and a comma for an iota below: 'a`nqos is ἄνθος. The letters are composed with their marks
// (NFC), as fonts and the Linux console draw them best.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wotd {

// The length of the Greek word at the start of `text`, or 0 where none starts there: letters
// of the scheme with its marks, and an accent after a vowel, which no English word has.
std::size_t greek_word_length(std::string_view text);

// The Greek word in Greek letters, each with its marks, composed: a breathing on the vowel it
// comes before, or, written after a vowel's iota below (w,'), on that vowel; an accent, a
// diaeresis and an iota below on the letter before them; a diaeresis before an accent, as the
// letters hold them (ΐ), and of an acute and a circumflex on one vowel, the circumflex.
std::string greek_letters(std::string_view word);

// The letter that `letter` and the combining `mark` compose, of the Greek blocks, as Unicode's
// canonical composition gives it; 0 where they compose none.
char32_t composed_greek(char32_t letter, char32_t mark);

// The version of Unicode the compositions follow, "17.0.0".
std::string_view greek_compositions_version();

}  // namespace wotd
