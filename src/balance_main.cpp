// wotd-balance: rewrites a word list so that wotd shows every word about equally often.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "balance.h"
#include "companion.h"
#include "odds.h"
#include "output_file.h"
#include "platform.h"

namespace {

// The key is what the code asks for with given and value, even where it is no short form: `p` is
// reached through --no-padding, and -p is not accepted.
constexpr wotd::Option options[] = {
    {"output", 'o', true, "OUTPUT", "write the list into OUTPUT, not to standard output"},
    {"dry-run", 'n', true, nullptr, "do everything but write the list, and report"},
    {"no-padding", 'p', false, nullptr, "only order the words, adding no CRs"},
};

constexpr wotd::ProgramText program{
    "wotd-balance", "[OPTION]... FILE",
    "Writes a wotd word list in which every word of FILE comes up about equally\n"
    "often.\n"
    "\n"
    "FILE holds the words, one a line, with any line ends; blank lines are skipped,\n"
    "a UTF-8 byte-order mark at its start is dropped, and - reads standard input.\n"
    "The list goes to standard output, or into OUTPUT, which may be FILE itself: it\n"
    "is written beside OUTPUT and renamed over it, so OUTPUT is never left\n"
    "half-written. Each word is one line: the word, the CRs it needs, then CR LF.\n"
    "wotd drops every CR, so the CRs change nothing it shows, only how many of the\n"
    "clock's seconds land on each line. What it did is reported on standard error.\n",
    "Use it as:\n"
    "\n"
    "  wotd-balance -o unusual.lst words.txt\n"
    "\n"
    "Exit status: 0 on success; 1 if FILE cannot be read or balanced, the list\n"
    "cannot be written, or memory runs out; 2 on a usage error.\n",
    options};

// The least and the most seconds of any word, as wotd-odds counts them.
struct Band {
    std::int64_t least = 0, most = 0;
};

Band band_of(const wotd::Odds& odds) {
    // The band starts inside out, with the least at its highest and the most at 0, so the first
    // row counted sets both ends. Where no row counts, it stays that way.
    Band band{wotd::seconds_in_cycle, 0};
    for (const wotd::Row& row : odds.rows) {
        // Rows that begin inside a line, or that show no word, are not words of the list and would
        // distort the band.
        if (row.offset != 0 || row.word.length == 0) continue;
        band.least = std::min(band.least, row.seconds);
        band.most = std::max(band.most, row.seconds);
    }
    return band;
}

// Whether wotd shows nothing but whole words of the list, and, where `all`, every one of them.
bool shows_whole_words(const wotd::Odds& odds, std::size_t words, bool all) {
    std::size_t lines = 0;
    for (const wotd::Row& row : odds.rows) {
        if (row.offset != 0 || (all && row.seconds == 0)) return false;
        ++lines;
    }
    // The rows are counted as well as checked one by one, so a list that gives fewer or more rows
    // than there are words is refused.
    return odds.no_word_seconds == 0 && lines == words;
}

// Reads the words, lays them out, checks the finished bytes by counting their odds, and only then
// writes. Each failure returns before any of the list is written, except a failure of the write
// itself. The report comes last, so it describes a list that has been written, or a dry run.
int run(int argc, char** argv) {
    const wotd::CommandLine line = wotd::parse_command_line(program, argc, argv);
    if (line.finished()) return line.status();
    if (line.operands().empty()) return wotd::usage_error(program, "no FILE given");
    if (line.operands().size() > 1) return wotd::usage_error(program, "only one FILE, please");
    // Both names point into strings that `line` owns, so `line` must live as long as they are
    // used.
    const char* input_name = line.operands().front().c_str();
    const char* output_name = line.given('o') ? line.value('o').c_str() : nullptr;
    const bool padding = !line.given('p'), dry_run = line.given('n');

    const wotd::Input file = wotd::open_input(input_name);
    const std::string& quoted = file.label;
    if (file.error != 0)
        return wotd::fail(program, "cannot read " + quoted + ": " + wotd::error_text(file.error));
    // The shell has emptied such an input already, or would append the list to it.
    if (!output_name && !dry_run && wotd::same_file(file.file, wotd::standard_output)) {
        // The comparison is made only where the list would go to standard output; with -o or a dry
        // run the input cannot be hit this way. The input is already open, so it is closed before
        // the message.
        wotd::close_input(file);
        return wotd::fail(program, "input file is output file; use -o");
    }

    // The words, and the list as wotd would read it, for the figures before.
    wotd::InputWords input;
    wotd::ListPart before;
    constexpr std::size_t chunk_size = std::size_t{1} << 16;
    const std::unique_ptr<unsigned char[]> chunk(new unsigned char[chunk_size]);
    int error = 0;
    // One pass feeds each chunk to both readers, which lets standard input serve for the words and
    // for the figures before, though it can't be read twice. `got` starts at 1 so that the loop is
    // entered, and a read of 0 bytes ends it. A problem found in the words also stops the reading.
    for (std::size_t got = 1; error == 0 && got > 0 && input.problem.empty();) {
        error = wotd::read_next(file.file, {chunk.get(), chunk_size}, got);
        if (error != 0) break;
        wotd::feed_words(input, {chunk.get(), got});
        wotd::feed_list(before, {chunk.get(), got});
    }
    wotd::close_input(file);
    if (error != 0)
        return wotd::fail(program, "cannot read " + quoted + ": " + wotd::error_text(error));
    // The problem is looked at after finish_words, so one recorded during the last chunk or by the
    // finishing step is reported alike.
    wotd::finish_words(input);
    if (!input.problem.empty()) return wotd::fail(program, quoted + ": " + input.problem);

    // An empty result means that no order avoids showing a 38-character word as empty; it is an
    // answer about the words, not an input error.
    const auto layout = wotd::balance_words(input.words, padding);
    if (!layout)
        return wotd::fail(program,
                          quoted +
                              ": no order of these words keeps every 38-character one from "
                              "showing empty in some second");
    const std::string list = wotd::list_bytes(input.words, *layout);
    // The finished bytes go through the same reader and count as the input did, so the check and
    // the figures after rest on what will be written, not on what the layout intended.
    wotd::ListPart written;
    wotd::feed_list(written, {reinterpret_cast<const unsigned char*>(list.data()), list.size()});
    const wotd::Odds after = wotd::count_odds(written);
    // With padding, a word that gets no second makes this fail. With --no-padding such a word is
    // let through and mentioned in the report instead.
    if (!shows_whole_words(after, input.words.size(), padding))
        return wotd::fail(program,
                          quoted + ": cannot lay these words out so that wotd shows each of them");

    const Band was = band_of(wotd::count_odds(before)), is = band_of(after);
    std::string report = "wotd-balance: " + std::to_string(input.words.size()) + " word" +
                         (input.words.size() == 1 ? "" : "s") + ", " + std::to_string(list.size()) +
                         " bytes; seconds a word: " + std::to_string(was.least) + " to " +
                         std::to_string(was.most) + " before, " + std::to_string(is.least) +
                         " to " + std::to_string(is.most) + " after\n";
    // This can be true only with --no-padding, since the check above has already refused a padded
    // list with a word at 0 seconds.
    if (is.least == 0)
        report += "wotd-balance: some words never come up: without --no-padding every word does\n";
    if (input.byte_order_mark)
        report +=
            "wotd-balance: dropped the UTF-8 byte-order mark at the start of " + quoted + "\n";
    if (input.blank_lines > 0)
        report += "wotd-balance: skipped " + std::to_string(input.blank_lines) + " blank line" +
                  (input.blank_lines == 1 ? "" : "s") + "\n";

    if (dry_run) {
        report += "wotd-balance: dry run: nothing written\n";
    } else if (output_name) {
        if (const int failed = wotd::write_file(program, output_name, list); failed != 0)
            return failed;
    } else if (const int failed = wotd::write_output(program, list); failed != 0) {
        return failed;
    }
    // The report goes to standard error, so standard output carries nothing but the list and can
    // be redirected or piped.
    wotd::write_all(wotd::standard_error, report);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return wotd::run_companion(program, run, argc, argv); }
