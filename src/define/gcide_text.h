// GCIDE's entries, as dict-gcide holds them, made plain: its letter codes ([=a], ['e], [ae])
// as the letters they are, in UTF-8; its syllable and stress marks, source tags, braces and
// authors' names set off with a dash; the headword with its pronunciation, and the etymology, set
// apart from the senses. Text in, text out: no file is read here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wotd {

struct GcideEntry {
    // The headword in syllables, with its stress, respelling and grammar: "Quib′ble·naut
    // (kwíb′b'l·nät), n."; empty where the entry does not open with a pronunciation.
    std::string heading;
    std::string pronounced;  // the headword in syllables, with its stress: "Quib′ble·naut"
    std::string respelling;  // how it sounds, where the entry says: "kwíb′b'l·nät"
    // The entry's other headwords in syllables: "Spher′ic" in the entry of "Spher′ic·al".
    std::vector<std::string> other_forms;
    std::string etymology;                // "[Invented, from quibble + -naut.]", or empty
    std::vector<std::string> paragraphs;  // senses, notes and quotations, one each
};

// How much of an entry to read: all of it, or its heading alone (for a pronunciation), whose
// senses are then left unread.
enum class GcideParts { all, heading };
GcideEntry gcide_entry(std::string_view text, GcideParts parts = GcideParts::all);

// The UTF-8 text that one of GCIDE's codes stands for, given what is between its brackets
// ("=a" gives "ā"); empty where that is not a code.
std::string_view gcide_letters(std::string_view code);

// Syllables and stress as a reader reads them: GCIDE's Su*sur"rus, with its codes, is
// Su·sur′rus (″ for a secondary stress).
std::string reader_notation(std::string_view marked);

}  // namespace wotd
