// wotd-balance: rewrites a word list so that wotd shows every word about equally often.
#include <algorithm>
#include <string>
#include <string_view>

#include "balance.h"
#include "companion.h"
#include "counts_text.h"
#include "line_rules.h"
#include "odds.h"
#include "output_file.h"
#include "platform.h"

namespace {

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
    "half-written. Each word is one line: the word, the CRs it needs, then CR LF,\n"
    "or LF where the words fit or spread better so. wotd drops every CR, so the CRs\n"
    "change nothing it shows, only how many of the clock's seconds land on each\n"
    "line. What it did is reported on standard error.\n",
    "Use it as:\n"
    "\n"
    "  wotd-balance -o unusual.lst words.txt\n"
    "\n"
    "Exit status: 0 on success; 1 if FILE cannot be read or balanced, the list\n"
    "cannot be written, or memory runs out; 2 on a usage error.\n",
    options};

// What the user asked for.
struct Request {
    const char* input = nullptr;
    const char* output = nullptr;  // standard output when null
    bool padding = true, dry_run = false;
};

// The words of the input, and the list as wotd would read it, for the figures before. Gives 0,
// or the exit status of an input that cannot be read or balanced.
int read_words(const wotd::Input& file, wotd::InputWords& input, wotd::ListPart& before) {
    const int error = wotd::read_through(file, [&](auto bytes) {
        wotd::feed_words(input, bytes);
        wotd::feed_list(before, bytes);
        return true;
    });
    wotd::close_input(file);
    if (error != 0)
        return wotd::fail(program, "cannot read " + file.label + ": " + wotd::error_text(error));
    wotd::finish_words(input);
    if (input.problems().empty()) return 0;
    // Every line at fault, a line each, so that one run names all there is to mend.
    for (const std::string& problem : input.problems())
        wotd::fail(program, file.label + ": " + problem);
    if (input.unnamed_problems() > 0)
        wotd::fail(program, file.label + ": and " + std::to_string(input.unnamed_problems()) +
                                " more at fault");
    return 1;
}

// The seconds in which wotd, reading the input as it stands, shows no whole word of it: an
// empty word, a piece of a line, or none. The band before leaves them out.
std::int64_t seconds_without_a_whole_word(const wotd::Odds& odds) {
    std::int64_t whole = 0;
    for (const wotd::Row& row : odds.rows)
        if (row.offset == 0 && row.word.length > 0) whole += row.seconds;
    return wotd::seconds_in_cycle - whole;
}

// What it did, for standard error.
std::string report_of(const wotd::InputWords& input, const std::string& quoted, std::size_t bytes,
                      const wotd::Odds& before, const wotd::BalancedList& balanced, bool padding,
                      bool dry_run) {
    const wotd::SecondsRange is = wotd::range_of(balanced.odds);
    const wotd::SecondsRange was = wotd::range_of(before);
    const std::size_t words = input.words().size();
    std::string report = "wotd-balance: " + std::to_string(words) + " word" +
                         (words == 1 ? "" : "s") + ", " + std::to_string(bytes) +
                         " bytes; seconds a word: " + std::to_string(was.least) + " to " +
                         std::to_string(was.most) + " before, " + std::to_string(is.least) +
                         " to " + std::to_string(is.most) + " after\n";
    // Whether a narrower band is ruled out: over every list size, in any order and padding;
    // or else how far the search went.
    if (const wotd::SizeSearch& search = balanced.search; search.exhaustive()) {
        if (is.most - is.least == search.width)
            report += "wotd-balance: no list of these words gives a narrower band\n";
    } else if (search.sizes > 1) {
        // How far it went, and what kept it from the other sizes, in a list keeper's terms.
        using Limit = wotd::SizeSearch::Limit;
        const std::string sizes = wotd::with_commas(search.sizes);
        if (search.searched > 1 || search.limit == Limit::none || search.limit == Limit::work)
            report += "wotd-balance: searched " + wotd::with_commas(search.searched) + " of " +
                      sizes + " list sizes for a narrower band" +
                      (search.limit == Limit::work ? ", as far as its time allowed" : "") + "\n";
        else {
            report += "wotd-balance: searched lists of 65,535 bytes only, not the other ";
            report += wotd::with_commas(search.sizes - 1);
            report += " sizes, for a narrower band: ";
            if (search.limit == Limit::many_words) {
                report += "the other sizes are searched for lists of fewer than 200 words";
            } else if (search.limit == Limit::long_word) {
                report += "a word of ";
                report += std::to_string(wotd::max_word_length);
                report += " bytes leaves the band to the words' order";
            } else {
                report += "in a band this wide the words' order decides";
            }
            report += '\n';
        }
    }
    if (const std::int64_t lost = seconds_without_a_whole_word(before); lost > 0)
        report += "wotd-balance: before, wotd showed no whole word of " + quoted + " in " +
                  std::to_string(lost) + " seconds\n";
    if (balanced.as_given)
        report += "wotd-balance: kept " + quoted + " as it stands" +
                  (input.byte_order_mark() ? ", byte-order mark and all" : "") +
                  ": no other layout found spreads its words as evenly\n";
    if (balanced.lf_ends)
        report +=
            std::string("wotd-balance: wrote LF line ends, a byte a word fewer than CR LF: ") +
            (!balanced.crlf_fits ? "the words do not fit in CR LF lines"
                                 : "no layout found in CR LF lines spreads the words as evenly") +
            "\n";
    if (const std::int64_t never = wotd::never_shown(balanced.odds); never > 0)
        report += "wotd-balance: " + std::to_string(never) + " of the words never come up" +
                  (padding ? ": no layout found shows them all"
                           : ": without --no-padding, fewer or none may") +
                  "\n";
    if (input.byte_order_mark() && !balanced.as_given)
        report +=
            "wotd-balance: dropped the UTF-8 byte-order mark at the start of " + quoted + "\n";
    if (input.blank_lines() > 0)
        report += "wotd-balance: skipped " + std::to_string(input.blank_lines()) + " blank line" +
                  (input.blank_lines() == 1 ? "" : "s") + "\n";
    if (dry_run) report += "wotd-balance: dry run: nothing written\n";
    return report;
}

int run(int argc, char** argv) {
    const wotd::CommandLine line = wotd::parse_command_line(program, argc, argv);
    if (line.finished()) return line.status();
    if (line.operands().empty()) return wotd::usage_error(program, "no FILE given");
    if (line.operands().size() > 1) return wotd::usage_error(program, "only one FILE, please");
    const Request request{line.operands().front().c_str(),
                          line.given('o') ? line.value('o').c_str() : nullptr, !line.given('p'),
                          line.given('n')};

    const wotd::Input file = wotd::open_input(request.input);
    if (file.error != 0)
        return wotd::fail(program,
                          "cannot read " + file.label + ": " + wotd::error_text(file.error));
    // The shell has emptied such an input already, or would append the list to it.
    if (!request.dry_run && wotd::appends_to_input(request.output, file.file)) {
        wotd::close_input(file);
        return wotd::fail(
            program, std::string("input file is output file") + (request.output ? "" : "; use -o"));
    }
    wotd::InputWords input;
    wotd::ListPart before;
    if (const int status = read_words(file, input, before); status != 0) return status;

    // Each band the search tries takes tens of MB and frees them.
    wotd::keep_freed_memory();
    const auto balanced = wotd::balanced_list(input, request.padding);
    if (!balanced)
        return wotd::fail(program, file.label + ": found no " +
                                       (request.padding ? "layout" : "order") +
                                       " of these words that keeps every " +
                                       std::to_string(wotd::max_word_length) +
                                       "-byte one from "
                                       "showing empty in some second");
    const std::string& list = balanced->bytes;
    const std::string report = report_of(input, file.label, list.size(), wotd::count_odds(before),
                                         *balanced, request.padding, request.dry_run);

    const int status = request.dry_run  ? 0
                       : request.output ? wotd::write_file(program, request.output, list)
                                        : wotd::write_output(program, list);
    if (status != 0) return status;
    // The report is part of the run's result: where it cannot be written, the run has failed
    // (and there is nowhere left to say so).
    return wotd::write_all(wotd::standard_error, report) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return wotd::run_companion(program, run, argc, argv); }
