// wotd-odds: how often each word of a wotd word list comes up.
#include <charconv>
#include <optional>
#include <string>

#include "balance.h"
#include "companion.h"
#include "message.h"
#include "odds.h"
#include "odds_picture.h"
#include "odds_report.h"
#include "text_columns.h"
#include "word_list.h"

namespace {

constexpr wotd::Option options[] = {
    {"tsv", 't', false, nullptr, "tab-separated rows under a header line, and no summary"},
    {"svg", 's', false, "FILE", "also draw the odds as a picture into FILE (SVG)"},
    {"scale", 'c', false, "SECONDS", "the picture's seconds from 0 to SECONDS, for two alike"},
};

constexpr wotd::ProgramText program{
    "wotd-odds", "[OPTION]... [FILE]",
    "Shows how often each word of a wotd word list comes up.\n"
    "\n"
    "wotd chooses its word from the clock's seconds, and its choice repeats every\n"
    "65,536 seconds. For each line of FILE this prints the word wotd shows for it,\n"
    "in how many of those seconds it is shown, and that share in percent. Without\n"
    "FILE it reads the list wotd would: unusual.lst in the current directory, else\n"
    "the installed one; - reads standard input. A label such as 12+40 is a piece of\n"
    "line 12, from 40 bytes into it; a row labelled - counts the seconds in which\n"
    "wotd has no word to show. A summary follows: the lines that never come up and\n"
    "why, the fair share and the spread, the most and the least frequent words, a\n"
    "histogram, and what to do about the list.\n",
    "Exit status: 0 on success; 1 if the list cannot be read or holds no words, the\n"
    "output cannot be written, or memory runs out; 2 on a usage error.\n",
    options};

// The list to count: the file named, or, without one, the list wotd would read. Gives 0, or
// the exit status of a list that cannot be found.
int list_to_count(const wotd::CommandLine& line, std::string& name) {
    if (!line.operands().empty()) {
        name = line.operands().front();
        return 0;
    }
    const wotd::MeasuredList list = wotd::measure_word_list();
    name = list.name;
    if (list.size.error == 0) return 0;
    return wotd::cannot_read_list(program, list, list.size.error);
}

// The picture replaces only a picture: never the list being counted, nor any other file that
// is not one (a list named where the picture's name was meant, the installed list). Gives 0,
// or the exit status of a refusal, before anything is written; `there` is what was looked at,
// which alone the picture may replace.
int check_picture_target(const std::string& name, const wotd::Input& input,
                         wotd::ExistingOutput& there) {
    there = wotd::existing_output(name.c_str(), input.file);
    const std::string refusal = "will not draw the picture over " + wotd::quoted(name) + ": ";
    if (there.error != 0)
        return wotd::fail(program, refusal + "cannot look at it: " + wotd::error_text(there.error));
    if (there.is_input) return wotd::fail(program, refusal + "it is the list being counted");
    if (there.regular && !wotd::looks_like_svg(there.first_bytes, there.first_bytes.size() <
                                                                      wotd::first_bytes_looked_at))
        return wotd::fail(program, refusal + "it is not an SVG picture");
    return 0;
}

int run(int argc, char** argv) {
    const wotd::CommandLine line = wotd::parse_command_line(program, argc, argv);
    if (line.finished()) return line.status();
    if (line.operands().size() > 1) return wotd::usage_error(program, "only one FILE, please");
    std::int64_t scale = 0;
    if (line.given('c')) {
        const std::string& given = line.value('c');
        const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), scale);
        if (error != std::errc{} || end != given.data() + given.size() || scale < 1 ||
            scale > wotd::seconds_in_cycle)
            return wotd::usage_error(program, "--scale takes a count of seconds, 1 to 65536");
    }
    std::string name;
    if (const int status = list_to_count(line, name); status != 0) return status;

    const wotd::Input input = wotd::open_input(name.c_str());
    wotd::ExistingOutput picture_there;  // held until the picture is written
    if (line.given('s') && input.error == 0)
        if (const int status = check_picture_target(line.value('s'), input, picture_there);
            status != 0) {
            wotd::close_input(input);
            return status;
        }
    // Its table would be appended to the list it counts.
    if (input.error == 0 && wotd::appends_to_input(nullptr, input.file)) {
        wotd::close_input(input);
        return wotd::fail(program, "input file is output file");
    }
    // The table's advice follows what wotd-balance would make of the same bytes, where it
    // gives a command or says what to cut: the bytes are kept for it, up to twice what can
    // lead to a word (a list longer than that is too long as it stands, whatever its lines).
    wotd::ListPart part;
    std::string kept;
    constexpr std::int64_t most_kept = 2 * wotd::reachable_bytes;
    const bool advice = !line.given('t');
    const int error = input.error != 0 ? input.error : wotd::read_through(input, [&](auto bytes) {
        wotd::feed_list(part, bytes);
        if (advice && part.size() <= most_kept)
            kept.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return true;
    });
    wotd::close_input(input);
    if (error != 0) return wotd::cannot_read_list(program, input.label, error);

    const wotd::Odds odds = wotd::count_odds(part);
    std::optional<wotd::InputWords> words;
    const auto words_of_list = [&]() -> const wotd::InputWords* {
        if (odds.bytes > most_kept) return nullptr;
        if (!words) {
            words.emplace();
            wotd::feed_words(*words,
                             {reinterpret_cast<const unsigned char*>(kept.data()), kept.size()});
            wotd::finish_words(*words);
        }
        return &*words;
    };
    if (odds.no_word_seconds == wotd::seconds_in_cycle)
        return wotd::holds_no_words(program, input.label);

    if (line.given('s')) {
        const std::string source = input.is_standard_input ? "standard input" : name;
        const std::string picture =
            wotd::odds_svg(odds, source + ": how often each word comes up", scale);
        if (const int status =
                wotd::write_file(program, line.value('s'), picture, &picture_there.checked);
            status != 0)
            return status;
    }
    if (line.given('t')) return wotd::write_output(program, wotd::odds_tsv(odds));
    // wotd-balance's own choice, made here as it would make it: the command is worth giving
    // where the list it writes shows the words more evenly, or shows other text.
    const auto balancing_helps = [&](const wotd::InputWords& words) {
        const auto balanced = wotd::balanced_list(words, true);
        if (!balanced) return true;  // what it refuses, it says why
        if (!wotd::shows_whole_words(odds, words.words().size())) return true;
        return wotd::unevenness(balanced->odds) < wotd::unevenness(odds);
    };
    return wotd::write_output(program, wotd::odds_table(odds, input.is_standard_input ? "" : name,
                                                        words_of_list, balancing_helps));
}

}  // namespace

int main(int argc, char** argv) { return wotd::run_companion(program, run, argc, argv); }
