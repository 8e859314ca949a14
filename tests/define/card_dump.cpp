// Prints, for each word of a word file (one a line, any line ends), at each width given, the
// login card wotd-define shows for it and the whole entry, each after a line
// "=== WORD WIDTH card" or "=== WORD WIDTH whole", for tests/define/card_check.sh to hold
// against each other: a run of wotd-define a card, without starting it thousands of times.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "dictionaries.h"
#include "line_rules.h"
#include "meaning_text.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: card_dump WORDNET-DIRECTORY GCIDE-PREFIX WORD-FILE WIDTH...\n";
        return 2;
    }
    wotd::Dictionaries dictionaries = wotd::installed_dictionaries(argv[1], argv[2]);
    for (wotd::Dictionary* dictionary : {&dictionaries.wordnet, &dictionaries.gcide})
        if (const auto error = wotd::locate(*dictionary, std::nullopt);
            error || !dictionary->usable) {
            std::cerr << "card_dump: cannot read " << dictionary->name << '\n';
            return 1;
        }
    std::vector<std::size_t> widths;
    for (int i = 4; i < argc; ++i) widths.push_back(std::strtoul(argv[i], nullptr, 10));
    std::ifstream words(argv[3]);
    for (std::string word; std::getline(words, word);) {
        while (!word.empty() && word.back() == '\r') word.pop_back();
        if (word.empty()) continue;
        for (char& c : word) c = wotd::capital(static_cast<unsigned char>(c));  // as wotd shows it
        auto found = wotd::look_up(dictionaries, word);
        if (const auto* error = std::get_if<wotd::DictionaryError>(&found)) {
            std::cerr << "card_dump: " << error->file << ": " << error->problem << '\n';
            return 1;
        }
        const auto& meaning = std::get<std::optional<wotd::Meaning>>(found);
        for (const std::size_t width : widths) {
            std::cout << "=== " << word << ' ' << width << " card\n";
            if (meaning) std::cout << wotd::login_card(*meaning, width, word);
            std::cout << "=== " << word << ' ' << width << " whole\n";
            if (meaning) std::cout << wotd::meaning_text(*meaning, width);
        }
    }
    return words.bad() ? 1 : 0;
}
