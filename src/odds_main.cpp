// wotd-odds: how often each word of a wotd word list comes up.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "companion.h"
#include "odds.h"
#include "platform.h"
#include "word_list.h"

namespace {

constexpr const char* usage = "Usage: wotd-odds [--tsv] [FILE]\n";

// run() prints usage, a blank line and then this text for --help, so the synopsis is not repeated
// here.
constexpr const char* help =
    "Shows how often each word of a wotd word list comes up.\n"
    "\n"
    "wotd chooses its word from the clock's seconds, and its choice repeats every\n"
    "65,536 seconds. For each line of FILE (by default unusual.lst in the current\n"
    "directory; - reads standard input) this prints the word wotd shows for it, in\n"
    "how many of those seconds it is shown, and that share in percent. A label such\n"
    "as 12+40 is a piece of line 12, 38 characters or longer, starting 40 bytes into\n"
    "it; a row labelled - counts the seconds in which wotd has no word to show. A\n"
    "summary follows: the lines that never come up and why, the most and the least\n"
    "frequent words, and the lines that wotd shows in pieces.\n"
    "\n"
    "  --tsv      tab-separated rows with a header line, and no summary\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 if the list cannot be read or holds no words,\n"
    "2 on a usage error.\n";

// Its width is also the least width of the word column in print_table, so the row for wordless
// seconds fits even when the listed words are short.
constexpr std::string_view no_word = "(no word)";

// Appends to the output, which is written once, at the end.
[[gnu::format(printf, 2, 3)]] void print(std::string& out, const char* format, ...) {
    // The text is formatted twice: once with no buffer to learn its length, then into the grown
    // string. No argument may point into out, because the resize can move its characters before
    // the second pass reads them.
    std::va_list arguments, again;
    va_start(arguments, format);
    // The first vsnprintf uses up its argument list, so the second pass needs a copy of its own.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    const std::size_t at = out.size();
    // One byte more than the text, since vsnprintf ends what it writes with a null; pop_back
    // removes that byte afterwards.
    out.resize(at + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(out.data() + at, static_cast<std::size_t>(length) + 1, format, again);
    va_end(again);
    out.pop_back();
}

std::string label(const wotd::Row& row) {
    std::string text = std::to_string(row.line);
    if (row.offset != 0) text += '+' + std::to_string(row.offset);
    return text;
}

// The word as the text table shows it: an empty one must still be seen.
std::string_view shown(const wotd::Row& row) {
    // The result is a view of the row's word, or of a literal, and must not be kept longer than
    // the row.
    return row.word.length == 0 ? "(empty)" : row.word.text();
}

// The cycle is 65,536 seconds, a power of two, so the division loses nothing and rounding happens
// when the number is printed: 16,384 seconds is exactly 25.
double percent(std::int64_t seconds) {
    return 100.0 * static_cast<double>(seconds) / static_cast<double>(wotd::seconds_in_cycle);
}

// "1 line", "2 lines".
std::string count_of(std::int64_t count, const char* thing) {
    return std::to_string(count) + ' ' + thing + (count == 1 ? "" : "s");
}

// Tabs and backslashes are escaped so that a word never splits a row.
std::string tsv_field(std::string_view text) {
    std::string field;
    for (char c : text) {
        if (c == '\t')
            field += "\\t";
        else if (c == '\\')
            field += "\\\\";
        else
            field += c;
    }
    return field;
}

// Rows that get 0 seconds are printed too, so a script can find the unreachable lines by their
// third column.
void print_tsv(std::string& out, const wotd::Odds& odds) {
    print(out, "line\tword\tseconds\tpercent\n");
    for (const wotd::Row& row : odds.rows)
        print(out, "%s\t%s\t%lld\t%.4f\n", label(row).c_str(), tsv_field(row.word.text()).c_str(),
              static_cast<long long>(row.seconds), percent(row.seconds));
    // The label "-" cannot be mistaken for a line number. Passing data() to %s works because
    // no_word views a whole string literal, which ends in a null.
    if (odds.no_word_seconds > 0)
        print(out, "-\t%s\t%lld\t%.4f\n", no_word.data(),
              static_cast<long long>(odds.no_word_seconds), percent(odds.no_word_seconds));
}

// The switch has no default, so a compiler that checks enumerations can point out a new reason
// left without a text. A row that is reached gets the empty string.
const char* reason(wotd::Unreached unreached) {
    switch (unreached) {
        case wotd::Unreached::no:
            break;
        case wotd::Unreached::no_second_lands:
            return "no second lands on the line before it";
        case wotd::Unreached::in_first_positions:
            return "the line before it lies in positions 0 to 5, which show the first line";
        case wotd::Unreached::cut_into_pieces:
            return "the line before it is cut into pieces, and no piece ends at this line";
        case wotd::Unreached::ctrl_z:
            return "a Ctrl-Z ends the text before it";
        case wotd::Unreached::list_ends:
            return "the list ends before it shows a character";
        case wotd::Unreached::first_line_unchosen:
            return "no second lands on positions 0 to 5, and no read wraps around to it";
    }
    return "";
}

void print_word(std::string& out, const char* title, const wotd::Row& row) {
    const std::string_view word = shown(row);
    // A string_view need not end in a null, so the word goes in with its length as the precision.
    print(out, "%s: %.*s (line %s), %s, %.3f%%\n", title, static_cast<int>(word.size()),
          word.data(), label(row).c_str(), count_of(row.seconds, "second").c_str(),
          percent(row.seconds));
}

// Works in passes over the rows: column widths first, then the table, then the figures for the
// summary. It needs at least one row with seconds above 0, since the most and least frequent words
// are dereferenced without a test.
void print_table(std::string& out, const wotd::Odds& odds) {
    // The label column starts at 4, the width of its heading "line".
    std::size_t word_width = no_word.size(), label_width = 4;
    for (const wotd::Row& row : odds.rows) {
        word_width = std::max(word_width, shown(row).size());
        label_width = std::max(label_width, label(row).size());
    }
    const int lw = static_cast<int>(label_width), ww = static_cast<int>(word_width);
    const auto print_row = [&](std::string_view label, std::string_view word,
                               std::int64_t seconds) {
        // Each text takes two numbers, the column width to pad to and the view's own length to
        // stop at. The share's 7 places and its percent sign fill the 8 columns of the heading.
        print(out, "%*.*s  %-*.*s  %7lld  %7.3f%%\n", lw, static_cast<int>(label.size()),
              label.data(), ww, static_cast<int>(word.size()), word.data(),
              static_cast<long long>(seconds), percent(seconds));
    };
    print(out, "%*s  %-*s  %7s  %8s\n", lw, "line", ww, "word", "seconds", "share");
    for (const wotd::Row& row : odds.rows) print_row(label(row), shown(row), row.seconds);
    if (odds.no_word_seconds > 0) print_row("-", no_word, odds.no_word_seconds);

    std::vector<const wotd::Row*> unreached, long_lines;
    const wotd::Row *most = nullptr, *least = nullptr;
    std::int64_t listed = 0;
    bool exactly_38 = false;
    for (const wotd::Row& row : odds.rows) {
        // Pieces of a line have rows of their own with a nonzero offset, so counting the rows at
        // offset 0 counts each line once.
        if (row.offset == 0) ++listed;
        if (row.offset == 0 && row.seconds == 0) unreached.push_back(&row);
        if (row.offset == 0 && row.characters >= static_cast<std::int64_t>(wotd::max_word_length)) {
            long_lines.push_back(&row);
            exactly_38 |= row.characters == static_cast<std::int64_t>(wotd::max_word_length);
        }
        // Rows that do not come up must not take part, or the least frequent word would be one
        // with 0 seconds.
        if (row.seconds == 0) continue;
        // Both comparisons are strict, so among tied rows the first in the list is the one named.
        if (!most || row.seconds > most->seconds) most = &row;
        if (!least || row.seconds < least->seconds) least = &row;
    }
    // Lines that have no row at all. With 7,000 lines in the list and 6,500 rows at offset 0, 500
    // lines lie past the last listed one, and they are added to the lines that never come up.
    const std::int64_t past = odds.lines - listed;
    const auto never = static_cast<std::int64_t>(unreached.size()) + past;

    print(out, "\n%s, %lld of which never come%s up.\n", count_of(odds.lines, "line").c_str(),
          static_cast<long long>(never), never == 1 ? "s" : "");
    for (const wotd::Row* row : unreached) {
        const std::string_view word = row->word.text();
        if (word.empty())
            print(out, "  line %lld (empty): %s\n", static_cast<long long>(row->line),
                  reason(row->unreached));
        else
            print(out, "  line %lld (%.*s): %s\n", static_cast<long long>(row->line),
                  static_cast<int>(word.size()), word.data(), reason(row->unreached));
    }
    if (past > 0)
        print(out, "  %s after line %lld: past the reachable bytes (65,535)\n",
              count_of(past, "line").c_str(), static_cast<long long>(listed));
    if (odds.no_word_seconds > 0)
        print(out, "In %s wotd has no word to show: it says the list holds no words.\n",
              count_of(odds.no_word_seconds, "second").c_str());
    // Both pointers are set here because run() turns away a list whose whole cycle shows no word
    // before it calls print_table.
    print_word(out, "Most frequent", *most);
    print_word(out, "Least frequent", *least);
    print(out, "Lines of 38 characters or more, which wotd shows in pieces:");
    if (long_lines.empty()) print(out, " none");
    for (const wotd::Row* row : long_lines) print(out, " %lld", static_cast<long long>(row->line));
    print(out, "\n");
    if (exactly_38)
        print(out,
              "A line of exactly 38 characters shows an empty word in the seconds that land on\n"
              "its first character or a CR before it: the skip read takes all 38 and stops\n"
              "before the line end.\n");
    // An uneven list is one whose top word gets more than twice the seconds of its lowest: 31
    // against 15 brings the hint, 30 against 15 does not.
    if (never > 0 || most->seconds > 2 * least->seconds)
        print(
            out,
            "wotd-balance(1) rewrites the list so that every word comes up about equally often.\n");
}

constexpr wotd::Companion program{"wotd-odds", usage};

// Arguments are handled in order and the first one that settles the outcome returns, so "--help
// --bad" shows the help while "--bad --help" is a usage error.
int run(int argc, char** argv) {
    std::string out;
    bool tsv = false, options_done = false;
    const char* name = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Later arguments are taken as file names even if they start with a dash, a second "--"
        // included.
        if (!options_done && arg == "--") {
            options_done = true;
        } else if (!options_done && arg == "--help") {
            print(out, "%s\n%s", usage, help);
            return wotd::write_output(program, out);
        } else if (!options_done && arg == "--version") {
            print(out, "wotd-odds %s\n", WOTD_VERSION);
            return wotd::write_output(program, out);
        } else if (!options_done && arg == "--tsv") {
            // A lone "-" has size 1, so it passes the unknown-option test below and becomes the
            // FILE, which stands for standard input.
            tsv = true;
        } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
            return wotd::usage_error(program, "unknown option " + std::string(arg));
        } else if (name) {
            return wotd::usage_error(program, "only one FILE, please");
        } else {
            name = argv[i];
        }
    }
    if (!name) name = wotd::word_list_name;
    const wotd::Input input = wotd::open_input(name);
    wotd::ListPart part;
    // The list is read only if opening it worked, and the first error is the one reported.
    const int error = input.error != 0 ? input.error : wotd::read_list(input.file, part);
    // Closing comes before the error test so that the failing path closes the input as well.
    wotd::close_input(input);
    if (error != 0)
        return wotd::fail(program,
                          "cannot read word list " + input.label + ": " + wotd::error_text(error));

    const wotd::Odds odds = wotd::count_odds(part);
    // Besides giving the user a clear message, this keeps print_table from running without a
    // single word that comes up.
    if (odds.no_word_seconds == wotd::seconds_in_cycle)
        return wotd::fail(program, "word list " + input.label + " holds no words");

    if (tsv)
        print_tsv(out, odds);
    else
        print_table(out, odds);
    // Nothing is written until the whole text is built, so a list that cannot be read leaves no
    // partial table behind.
    return wotd::write_output(program, out);
}

}  // namespace

int main(int argc, char** argv) { return wotd::run_companion(program, run, argc, argv); }
