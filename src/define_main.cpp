// wotd-define: what a word means, from the dictionaries Debian installs; without a word, the
// word wotd shows at this second, with wotd's own message first.
#include <string>
#include <variant>

#include "companion.h"
#include "gcide.h"
#include "meaning_text.h"
#include "message.h"
#include "position.h"
#include "word_list.h"
#include "wordnet.h"

namespace {

constexpr wotd::Option options[] = {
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
    "  wotd-define kerfuffle  the meaning of kerfuffle\n"
    "\n"
    "Words are looked up as wotd shows them, in any case. GCIDE's files are\n"
    "PREFIX.index and PREFIX.dict.dz, by default " WOTD_GCIDE_PREFIX ".\n",
    "Exit status: 0 when every word was defined; 1 when a word has no meaning in any\n"
    "installed dictionary, no dictionary is installed, a dictionary or the word list\n"
    "cannot be read, the output cannot be written, or memory runs out; 2 on a usage\n"
    "error.\n",
    options};

// The word as a message may show it: control bytes as '?', and cut where it is very long.
std::string printable(std::string_view word) {
    constexpr std::size_t longest = 60;
    std::string shown;
    for (const char c : word.substr(0, longest)) {
        const auto u = static_cast<unsigned char>(c);
        shown += u < 0x20 || u == 0x7F ? '?' : c;
    }
    return word.size() > longest ? shown + "..." : shown;
}

// 79 columns, or, on a terminal, one less than its width.
std::size_t text_width() {
    const std::size_t columns = wotd::terminal_columns(wotd::standard_output);
    return columns > 20 ? columns - 1 : 79;
}

struct Dictionaries {
    std::string wordnet, gcide;
    bool has_wordnet = false, has_gcide = false;
};

// What a word means, in the first dictionary that has it; the exit status of a failure, or 0.
int define(const Dictionaries& dictionaries, std::string_view word, std::string& out) {
    for (const bool first : {true, false}) {
        if (first ? !dictionaries.has_wordnet : !dictionaries.has_gcide) continue;
        auto found = first ? wotd::wordnet_meaning(dictionaries.wordnet, word)
                           : wotd::gcide_meaning(dictionaries.gcide, word);
        if (const auto* error = std::get_if<wotd::DictionaryError>(&found))
            return wotd::fail(program, "\"" + error->file + "\": " + error->problem);
        if (const auto& meaning = std::get<std::optional<wotd::Meaning>>(found)) {
            out += wotd::meaning_text(*meaning, text_width());
            return 0;
        }
    }
    std::string where = dictionaries.has_wordnet && dictionaries.has_gcide ? "WordNet or GCIDE"
                        : dictionaries.has_wordnet ? "WordNet (dict-gcide would add GCIDE)"
                                                   : "GCIDE (wordnet-base would add WordNet)";
    return wotd::fail(program, "no meaning for \"" + printable(word) + "\" in " + where);
}

// The word wotd shows now, and its message; the exit status of a list wotd cannot read.
int word_for_the_day(std::string& word, std::string& out) {
    const wotd::MeasuredList list = wotd::measure_word_list();
    std::string label;
    for (const std::string_view part : wotd::list_label(list)) label += part;
    if (list.size.error != 0)
        return wotd::fail(
            program, "cannot read word list " + label + ": " + wotd::error_text(list.size.error));
    const wotd::ListWord found =
        wotd::read_word_at(wotd::choose_position(list.size.bytes), list.name);
    if (found.error != 0)
        return wotd::fail(program,
                          "cannot read word list " + label + ": " + wotd::error_text(found.error));
    if (!found.word) return wotd::fail(program, "word list " + label + " holds no words");
    word = found.word->text();
    out += wotd::format_message(*found.word).text();
    return 0;
}

int run(int argc, char** argv) {
    const wotd::CommandLine line = wotd::parse_command_line(program, argc, argv);
    if (line.finished()) return line.status();
    Dictionaries dictionaries{line.given('w') ? line.value('w') : WOTD_WORDNET_DIR,
                              line.given('g') ? line.value('g') : WOTD_GCIDE_PREFIX};
    dictionaries.has_wordnet = wotd::wordnet_installed(dictionaries.wordnet);
    dictionaries.has_gcide = wotd::gcide_installed(dictionaries.gcide);
    if (!dictionaries.has_wordnet && !dictionaries.has_gcide)
        return wotd::fail(program,
                          "no dictionary installed: install wordnet-base, dict-gcide "
                          "or both (looked in \"" +
                              dictionaries.wordnet + "\" and \"" + dictionaries.gcide +
                              ".index\")");

    // Each word's meaning is written as soon as it is found, a blank line between two.
    std::vector<std::string> words = line.operands();
    bool written = false;
    if (words.empty()) {
        std::string word, message;
        if (const int status = word_for_the_day(word, message); status != 0) return status;
        if (const int failed = wotd::write_output(program, message); failed != 0) return failed;
        written = true;
        words.push_back(word);
    }
    int status = 0;
    for (const std::string& word : words) {
        // A blank line before it where something came first.
        std::string meaning = written ? "\n" : "";
        if (define(dictionaries, word, meaning) != 0) {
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
