// wotd-odds: how often each word of a wotd word list comes up.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "odds.h"
#include "word_list.h"

namespace {

constexpr const char* usage = "Usage: wotd-odds [--tsv] [FILE]\n";

constexpr const char* help =
    "Shows how often each word of a wotd word list comes up.\n"
    "\n"
    "wotd chooses its word from the clock's seconds, and its choice repeats every\n"
    "65,536 seconds. For each line of FILE (by default unusual.lst in the current\n"
    "directory) this prints the word wotd shows for it, in how many of those seconds\n"
    "it is shown, and that share in percent. A label such as 12+40 is a piece of\n"
    "line 12, over 38 characters long, starting 40 bytes into it. A summary follows:\n"
    "the lines that never come up and why, the most and the least frequent words,\n"
    "and the lines that wotd shows in pieces.\n"
    "\n"
    "  --tsv      tab-separated rows with a header line, and no summary\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 if the list cannot be read or holds no words,\n"
    "2 on a usage error.\n";

std::string label(const wotd::Row& row) {
    std::string text = std::to_string(row.line);
    if (row.offset != 0) {
        text += '+';
        text += std::to_string(row.offset);
    }
    return text;
}

double percent(std::int64_t seconds) {
    return 100.0 * static_cast<double>(seconds) / static_cast<double>(wotd::seconds_in_cycle);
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

void print_tsv(const std::vector<wotd::Row>& rows) {
    std::printf("line\tword\tseconds\tpercent\n");
    for (const wotd::Row& row : rows)
        std::printf("%s\t%s\t%lld\t%.4f\n", label(row).c_str(), tsv_field(row.word.text()).c_str(),
                    static_cast<long long>(row.seconds), percent(row.seconds));
}

const char* reason(const wotd::Row& row) {
    if (row.unreached == wotd::Unreached::behind_short_first_line)
        return "the second line, behind a first line of six bytes or fewer";
    if (row.line == 1) return "no second lands on positions 0 to 5 or in the last line";
    return "no second lands on the line before it";
}

void print_word(const char* title, const wotd::Row& row) {
    std::printf("%s: %.*s (line %s), %lld second%s, %.3f%%\n", title,
                static_cast<int>(row.word.length), row.word.chars.data(), label(row).c_str(),
                static_cast<long long>(row.seconds), row.seconds == 1 ? "" : "s",
                percent(row.seconds));
}

void print_table(const std::vector<wotd::Row>& rows, const wotd::ListPart& part) {
    std::size_t word_width = 4, label_width = 4;
    for (const wotd::Row& row : rows) {
        word_width = std::max(word_width, row.word.length);
        label_width = std::max(label_width, label(row).size());
    }
    const int lw = static_cast<int>(label_width), ww = static_cast<int>(word_width);
    std::printf("%*s  %-*s  %7s  %8s\n", lw, "line", ww, "word", "seconds", "share");
    for (const wotd::Row& row : rows)
        std::printf("%*s  %-*.*s  %7lld  %7.3f%%\n", lw, label(row).c_str(), ww,
                    static_cast<int>(row.word.length), row.word.chars.data(),
                    static_cast<long long>(row.seconds), percent(row.seconds));

    std::vector<const wotd::Row*> lines, unreached, long_lines;
    const wotd::Row *most = nullptr, *least = nullptr;
    for (const wotd::Row& row : rows) {
        if (row.offset == 0) lines.push_back(&row);
        if (row.offset == 0 && row.seconds == 0) unreached.push_back(&row);
        if (row.offset == 0 && row.characters > static_cast<std::int64_t>(wotd::max_word_length))
            long_lines.push_back(&row);
        if (row.seconds == 0) continue;
        if (!most || row.seconds > most->seconds) most = &row;
        if (!least || row.seconds < least->seconds) least = &row;
    }
    const auto total = static_cast<long long>(lines.size() + part.lines_after);
    const auto never = static_cast<long long>(unreached.size() + part.lines_after);

    std::printf("\n%lld lines, %lld of which never come up.\n", total, never);
    for (const wotd::Row* row : unreached)
        std::printf("  line %lld (%.*s): %s\n", static_cast<long long>(row->line),
                    static_cast<int>(row->word.length), row->word.chars.data(), reason(*row));
    if (part.lines_after > 0)
        std::printf("  %lld lines after line %zu: past the reachable bytes (65,535)\n",
                    static_cast<long long>(part.lines_after), lines.size());
    print_word("Most frequent", *most);
    print_word("Least frequent", *least);
    std::printf("Lines over 38 characters, which wotd shows in pieces:");
    if (long_lines.empty()) std::printf(" none");
    for (const wotd::Row* row : long_lines) std::printf(" %lld", static_cast<long long>(row->line));
    std::printf("\n");
}

int fail(const std::string& message) {
    std::fprintf(stderr, "wotd-odds: %s\n", message.c_str());
    return 1;
}

int usage_error(const std::string& message) {
    std::fprintf(stderr, "wotd-odds: %s\n%s", message.c_str(), usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool tsv = false, options_done = false;
    const char* name = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!options_done && arg == "--") {
            options_done = true;
        } else if (!options_done && arg == "--help") {
            std::printf("%s\n%s", usage, help);
            return std::fflush(stdout) == 0 ? 0 : 1;
        } else if (!options_done && arg == "--version") {
            std::printf("wotd-odds %s\n", WOTD_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        } else if (!options_done && arg == "--tsv") {
            tsv = true;
        } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
            return usage_error("unknown option " + std::string(arg));
        } else if (name) {
            return usage_error("only one FILE, please");
        } else {
            name = argv[i];
        }
    }
    if (!name) name = wotd::word_list_name;
    const std::string quoted = std::string("\"") + name + "\"";

    const int fd = open(name, O_RDONLY | O_CLOEXEC);
    wotd::ListPart part;
    const int error = fd < 0 ? errno : wotd::read_reachable_part(fd, part);
    if (fd >= 0) close(fd);
    if (error != 0) return fail("cannot read word list " + quoted + ": " + std::strerror(error));

    const auto rows = wotd::count_odds(part);
    if (!rows) return fail("word list " + quoted + " holds no words");

    if (tsv)
        print_tsv(*rows);
    else
        print_table(*rows, part);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return fail(std::string("cannot write the table: ") + std::strerror(errno));
    return 0;
}
