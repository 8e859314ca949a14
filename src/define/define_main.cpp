// wotd-define: what a word means, from the dictionaries Debian installs; without a word, the
// word wotd shows at this second (or at the first second of a day), with wotd's own message
// first.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <variant>

#include "companion.h"
#include "dictionaries.h"
#include "local_day.h"
#include "meaning_text.h"
#include "message.h"
#include "platform.h"
#include "position.h"
#include "text_columns.h"
#include "word_list.h"

namespace {

constexpr wotd::Option options[] = {
    {"today", 't', true, nullptr, "the word of today, not of this second"},
    {"date", 'd', false, "YYYY-MM-DD", "the word of that day"},
    {"wordnet", 'w', false, "DIR", "WordNet's files in DIR (" WOTD_WORDNET_DIR ")"},
    {"gcide", 'g', false, "PREFIX", "GCIDE's PREFIX.index and PREFIX.dict.dz"},
};

constexpr wotd::ProgramText program{
    "wotd-define", "[OPTION]... [WORD]...",
    "Prints what each WORD means, from WordNet or, for words it lacks, from GCIDE,\n"
    "the dictionaries that Debian's wordnet-base and dict-gcide install. Without\n"
    "WORD it prints the word for the day as wotd does at this second, then what it\n"
    "means:\n"
    "\n"
    "  wotd-define            the word for the day, and its meaning\n"
    "  wotd-define --today    the word of today, the same all day, and its meaning\n"
    "  wotd-define kerfuffle  the meaning of kerfuffle\n"
    "\n"
    "The word of a day is the one wotd names at its first second, local midnight in\n"
    "the time zone TZ gives, from the list wotd would read now.\n"
    "\n"
    "Words are looked up as wotd shows them, in any case. GCIDE's files are\n"
    "PREFIX.index and PREFIX.dict.dz, by default " WOTD_GCIDE_PREFIX
    ".\n"
    "An empty DIR or PREFIX leaves that dictionary out. Lines fit COLUMNS, or the\n"
    "terminal.\n",
    "Exit status: 0 when every word was defined; 1 when a word has no meaning in any\n"
    "installed dictionary, no dictionary is installed, a dictionary or the word list\n"
    "cannot be read, the output cannot be written, or memory runs out; 2 on a usage\n"
    "error.\n",
    options};

// The word as a message may show it, quoted and escaped, and cut where it is very long.
std::string printable(std::string_view word) {
    constexpr std::size_t longest = 60;
    std::string shown = wotd::quoted(word.substr(0, longest));
    if (word.size() > longest) shown.insert(shown.size() - 1, "...");
    return shown;
}

// One less than the width COLUMNS gives, as ls and man take it (into a pipe too), or else
// the terminal's; 79 where neither says; never under 10, room enough after the deepest indent
// (a list of synonyms' 8 columns) for a wide character.
std::size_t text_width() {
    std::size_t columns = 0;
    if (const char* given = std::getenv("COLUMNS")) {
        const std::string_view digits(given);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), columns);
        if (error != std::errc{} || end != digits.data() + digits.size()) columns = 0;
    }
    if (columns == 0) columns = wotd::terminal_columns(wotd::standard_output);
    return columns == 0 ? 79 : std::max<std::size_t>(columns, 11) - 1;
}

// What a word means, in the first dictionary that has it, whole or as a card; the exit status
// of a failure, or 0.
int define(const wotd::Dictionaries& dictionaries, std::string_view word, bool card,
           std::string& out) {
    auto found = wotd::look_up(dictionaries, word);
    if (const auto* error = std::get_if<wotd::DictionaryError>(&found))
        return wotd::fail(program, wotd::quoted(error->file) + ": " + error->problem);
    const auto& meaning = std::get<std::optional<wotd::Meaning>>(found);
    if (!meaning)
        return wotd::fail(
            program, "no meaning for " + printable(word) + " in " + wotd::looked_in(dictionaries));
    out += card ? wotd::login_card(*meaning, text_width(), word)
                : wotd::meaning_text(*meaning, text_width());
    return 0;
}

// Where the dictionaries are, from the command line or installed. Gives 0, or the exit status
// of a place given that holds no dictionary.
int find_dictionaries(const wotd::CommandLine& line, wotd::Dictionaries& dictionaries) {
    for (const auto& [dictionary, option] :
         {std::pair{&dictionaries.wordnet, 'w'}, std::pair{&dictionaries.gcide, 'g'}}) {
        const auto given = line.given(option) ? std::optional(line.value(option)) : std::nullopt;
        if (const auto error = wotd::locate(*dictionary, given))
            return wotd::fail(program, std::string("cannot read ") + dictionary->name + ": " +
                                           wotd::quoted(error->file) + ": " + error->problem);
    }
    return 0;
}

// Why no word can be looked up: the packages to install, or that both were left out.
int no_dictionary(const wotd::Dictionaries& dictionaries) {
    std::string packages, places;
    for (const wotd::Dictionary* dictionary : {&dictionaries.wordnet, &dictionaries.gcide}) {
        if (!dictionary->missing) continue;
        packages += std::string(packages.empty() ? "" : ", ") + dictionary->package;
        // WordNet's directory, GCIDE's index: where a person would look.
        const std::string file = dictionary == &dictionaries.wordnet
                                     ? dictionary->place
                                     : dictionary->index(dictionary->place);
        places += (places.empty() ? "" : " and ") + wotd::quoted(file);
    }
    if (packages.empty())
        return wotd::fail(program, "no dictionary to look in: WordNet and GCIDE are both left out");
    if (packages.find(',') != std::string::npos) packages += " or both";
    return wotd::fail(
        program, "no dictionary installed: install " + packages + " (looked in " + places + ")");
}

// The second whose word is shown: now, or the first of the day asked for; nothing where the
// command line is wrong or the day has no first second here, the exit status in `status`.
std::optional<std::time_t> second_to_show(const wotd::CommandLine& line, int& status) {
    const bool dated = line.given('d');
    if (!dated && !line.given('t')) return wotd::clock_seconds();
    if (!line.operands().empty()) {
        status =
            wotd::usage_error(program, dated ? "--date takes no WORD" : "--today takes no WORD");
        return std::nullopt;
    }
    std::optional<wotd::Day> day = wotd::day_of(wotd::clock_seconds());
    if (dated) {
        day = wotd::parse_day(line.value('d'));
        if (!day) {
            status = wotd::usage_error(
                program, "not a date: " + wotd::quoted(line.value('d')) + " (YYYY-MM-DD)");
            return std::nullopt;
        }
    }
    const std::optional<std::time_t> first = day ? wotd::first_second_of(*day) : std::nullopt;
    if (!first)
        status = wotd::fail(
            program, dated ? "no such day in this time zone: " + wotd::quoted(line.value('d'))
                           : std::string("cannot tell today's date"));
    return first;
}

// The word wotd shows at the second, and its message; the exit status of a list wotd cannot
// read.
int word_for_the_day(std::time_t second, std::string& word, std::string& out) {
    const wotd::MeasuredList list = wotd::measure_word_list();
    if (list.size.error != 0) return wotd::cannot_read_list(program, list, list.size.error);
    const wotd::ListWord found =
        wotd::read_word_at(wotd::position_for_second(second, list.size.bytes), list.name);
    if (found.error != 0) return wotd::cannot_read_list(program, list, found.error);
    if (!found.word) return wotd::holds_no_words(program, list);
    word = found.word->text();
    out += wotd::format_message(*found.word).text();
    return 0;
}

int run(int argc, char** argv) {
    const wotd::CommandLine line = wotd::parse_command_line(program, argc, argv);
    if (line.finished()) return line.status();
    int status = 0;
    const std::optional<std::time_t> second = second_to_show(line, status);
    if (!second) return status;
    wotd::Dictionaries dictionaries =
        wotd::installed_dictionaries(WOTD_WORDNET_DIR, WOTD_GCIDE_PREFIX);
    if (const int status = find_dictionaries(line, dictionaries); status != 0) return status;

    // Each word's meaning is written as soon as it is found, a blank line between two; the
    // word for the day greets first, dictionaries or none.
    std::vector<std::string> words = line.operands();
    bool written = false;
    if (words.empty()) {
        std::string word, message;
        if (const int failed = word_for_the_day(*second, word, message); failed != 0) return failed;
        if (const int failed = wotd::write_output(program, message); failed != 0) return failed;
        written = true;
        words.push_back(word);
    }
    if (!dictionaries.wordnet.usable && !dictionaries.gcide.usable)
        return no_dictionary(dictionaries);
    const bool card = line.operands().empty();
    for (const std::string& word : words) {
        // A blank line before it where something came first.
        std::string meaning = written ? "\n" : "";
        if (define(dictionaries, word, card, meaning) != 0) {
            status = 1;
            continue;
        }
        if (const int failed = wotd::write_output(program, meaning); failed != 0) return failed;
        written = true;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) { return wotd::run_companion(program, run, argc, argv); }
