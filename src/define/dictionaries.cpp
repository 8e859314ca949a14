/*
 * Looks a word up in WordNet first and turns to GCIDE only when WordNet is unusable or lacks the
 * word. The caller builds the pair of dictionaries with their default places, then runs `locate`
 * on each, which sets the `usable` and `missing` flags that the lookups and `looked_in` go by. A
 * meaning from WordNet also gets GCIDE's pronunciation, while a word GCIDE lacks is tried again
 * there under its base forms. An error from either dictionary ends the lookup and is returned in
 * place of a meaning.
 */
#include "dictionaries.h"

#include "gcide.h"
#include "platform.h"
#include "text_columns.h"
#include "wordnet.h"

namespace wotd {

namespace {

using Found = std::variant<std::optional<Meaning>, DictionaryError>;

// GCIDE's pronunciation for a meaning from WordNet, in the case of WordNet's lemma.
std::optional<DictionaryError> add_pronunciation(const Dictionary& gcide, std::string_view word,
                                                 Meaning& meaning) {
    if (!gcide.usable) return std::nullopt;
    auto found = gcide_pronunciation(gcide.place, word);
    if (auto* error = std::get_if<DictionaryError>(&found)) return *error;
    std::string& pronunciation = std::get<std::string>(found);
    // `front` needs at least one part, so a meaning passed in must not be empty of them.
    const std::string& lemma = meaning.parts.front().heading;
    // Each of the pronunciations, where GCIDE gives several ("Lead (lĕd), n.; Lead (lēd), v.").
    if (!pronunciation.empty() && !lemma.empty() && lemma[0] >= 'a' && lemma[0] <= 'z')
        for (std::size_t at = 0; at != std::string::npos;) {
            // `at` stands on the first letter of a pronunciation: 0 at first, then two past each
            // "; ".
            pronunciation[at] = lower_case(pronunciation[at]);
            at = pronunciation.find("; ", at);
            if (at != std::string::npos) at += 2;
        }
    meaning.pronunciation = std::move(pronunciation);
    return std::nullopt;
}

// GCIDE has no rules for base forms: WordNet's regular ones, where it lacks the word.
Found from_base_forms(const Dictionary& gcide, std::string_view word) {
    for (const std::string& base : regular_base_forms(word)) {
        Found found = gcide.meaning(gcide.place, base);
        auto* meaning = std::get_if<std::optional<Meaning>>(&found);
        // Null here means `found` holds an error, which stops the search; a base form merely
        // absent moves on to the next.
        if (!meaning) return found;
        if (!*meaning) continue;
        for (Meaning::Part& part : (*meaning)->parts)
            part.heading += ", the base form of " + std::string(word);
        return found;
    }
    return std::optional<Meaning>{};
}

}  // namespace

Dictionaries installed_dictionaries(const std::string& wordnet_place,
                                    const std::string& gcide_place) {
    return {{"WordNet", "wordnet-base", wordnet_index, wordnet_meaning, wordnet_place},
            {"GCIDE", "dict-gcide", gcide_index, gcide_meaning, gcide_place}};
}

std::optional<DictionaryError> locate(Dictionary& dictionary,
                                      const std::optional<std::string>& given) {
    if (given) dictionary.place = *given;
    if (dictionary.place.empty()) return std::nullopt;
    const std::string file = dictionary.index(dictionary.place);
    const int error = open_error(file);
    // Only a place the user gave is an error when its index won't open; a default one is just
    // marked missing.
    if (error != 0 && given) return DictionaryError{file, error_text(error)};
    dictionary.usable = error == 0;
    dictionary.missing = error != 0;
    return std::nullopt;
}

Found look_up(const Dictionaries& dictionaries, std::string_view word) {
    if (dictionaries.wordnet.usable) {
        Found found = dictionaries.wordnet.meaning(dictionaries.wordnet.place, word);
        auto* meaning = std::get_if<std::optional<Meaning>>(&found);
        if (!meaning) return found;  // an error
        if (*meaning) {
            if (auto error = add_pronunciation(dictionaries.gcide, word, **meaning)) return *error;
            return found;
        }
    }
    if (!dictionaries.gcide.usable) return std::optional<Meaning>{};
    Found found = dictionaries.gcide.meaning(dictionaries.gcide.place, word);
    // An error leaves `meaning` null and so falls through to be returned as it is.
    if (auto* meaning = std::get_if<std::optional<Meaning>>(&found); meaning && !*meaning)
        return from_base_forms(dictionaries.gcide, word);
    return found;
}

// Expects at least one usable dictionary, since with neither it would still name GCIDE. With
// WordNet alone and GCIDE missing it gives "WordNet (dict-gcide would add GCIDE)".
std::string looked_in(const Dictionaries& dictionaries) {
    const Dictionary &wordnet = dictionaries.wordnet, &gcide = dictionaries.gcide;
    std::string where = wordnet.usable && gcide.usable ? "WordNet or GCIDE"
                        : wordnet.usable               ? "WordNet"
                                                       : "GCIDE";
    for (const Dictionary* other : {&wordnet, &gcide})
        if (other->missing)
            where += std::string(" (") + other->package + " would add " + other->name + ")";
    return where;
}

}  // namespace wotd
