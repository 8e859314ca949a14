/*
 * Turns counted odds into the closing advice of a report: what to mend in the list, then either
 * how much to cut or the command that rebalances it. One pass over the rows sorts their labels
 * into a list for each kind of trouble, and each list that isn't empty becomes a paragraph.
 * Repeated words are found separately, by sorting. Findings that wotd-balance would refuse also
 * change the wording of the command, whose file name is quoted for the shell.
 */
#include "odds_advice.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "line_rules.h"
#include "text_columns.h"

namespace wotd {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// A name as the shell takes it: quoted where it holds anything but the plainest characters.
std::string shell_word(const std::string& name) {
    // An empty name counts as not plain, since unquoted it would vanish from the command instead
    // of standing as an argument.
    const bool plain = !name.empty() && name.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789._-/+:@") == std::string::npos;
    if (plain) return name;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the name closes them, adds an
    // escaped quote and opens them again: it's becomes 'it'\''s'.
    for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Each word on two lines of the list, as "WORD is on lines A and B".
std::vector<std::string> words_listed_twice(const Odds& odds) {
    // The views borrow the rows' text, so they hold only while `odds` does.
    std::vector<std::pair<std::string_view, std::int64_t>> words;
    // Pieces, empty lines and lines over the limit are left out; the last two have advice of their
    // own.
    for (const Row& row : odds.rows)
        if (row.offset == 0 && row.word.length > 0 &&
            row.characters <= static_cast<std::int64_t>(max_word_length))
            words.emplace_back(row.word.text(), row.line);
    // Equal words become neighbours, and stability keeps them in row order, so the line named
    // first is the one met first.
    std::stable_sort(words.begin(), words.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> twice;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (words[i].first == words[i - 1].first && (i < 2 || words[i].first != words[i - 2].first))
            twice.push_back(with_bad_bytes_escaped(words[i].first) + " is on lines " +
                            std::to_string(words[i - 1].second) + " and " +
                            std::to_string(words[i].second));
    return twice;
}

}  // namespace

// `spread` must hold at least one word that comes up, as the fronts of its `most` and `least` are
// read unconditionally.
std::string odds_advice(const Odds& odds, const Spread& spread, std::int64_t never,
                        const std::string& list) {
    std::string out;
    std::vector<std::string> over_38, empty_38, trailing_blank, empty_lines, end_marks;
    const Row* line_row = nullptr;
    for (const Row& row : odds.rows) {
        // A piece is judged by the length of its whole line, so the line's own row, at offset 0,
        // must come before its pieces, and the first row of all must be one.
        if (row.offset == 0) line_row = &row;
        const auto characters = line_row->characters;
        const auto max = static_cast<std::int64_t>(max_word_length);
        if (row.offset == 0 && characters > max) over_38.push_back(label(row));
        if (row.offset != 0 && shows_empty_from_first_character(characters) &&
            row.word.length == 0 && row.seconds > 0)
            empty_38.push_back(std::to_string(row.line) + " (" + count_of(row.seconds, "second") +
                               ")");
        const std::string_view word = row.word.text();
        // A line over the limit is left out here, so it is listed once, as too long, and not again
        // for its ending.
        if (row.offset == 0 && characters <= max && !word.empty() &&
            (word.back() == ' ' || word.back() == '\t'))
            trailing_blank.push_back(label(row));
        if (row.offset == 0 && row.unreached == Unreached::end_mark)
            end_marks.push_back(label(row));
        if (row.offset == 0 && characters == 0 && row.seconds > 0)
            empty_lines.push_back(label(row) + " (" + seconds_and_share(row.seconds) + ")");
    }
    // Gathered apart from `out`, so that the blank line that sets it off is written only when
    // there is advice.
    std::string advice;
    if (!odds.rows.empty() && odds.rows.front().word.text().starts_with(byte_order_mark))
        print(advice,
              "Line 1 starts with a UTF-8 byte-order mark, which wotd shows before the word:\n"
              "save the list without one.\n");
    if (!over_38.empty())
        print(advice,
              "%s %s %s over 38 characters: wotd shows %s in pieces.\n"
              "Shorten %s first: wotd-balance refuses longer lines.\n",
              over_38.size() == 1 ? "Line" : "Lines", listing(over_38).c_str(),
              over_38.size() == 1 ? "is" : "are", over_38.size() == 1 ? "it" : "them",
              over_38.size() == 1 ? "it" : "them");
    if (!empty_38.empty())
        print(advice,
              "%s %s %s exactly 38 characters: wotd shows an empty word in the\n"
              "seconds that land on %s first character. wotd-balance places such lines\n"
              "where no second lands there.\n",
              empty_38.size() == 1 ? "Line" : "Lines", listing(empty_38).c_str(),
              empty_38.size() == 1 ? "has" : "have", empty_38.size() == 1 ? "its" : "their");
    if (!empty_lines.empty())
        print(advice,
              "Empty %s %s: wotd shows an empty word there.\n"
              "Delete %s; an editor may leave a blank line at the end.\n",
              empty_lines.size() == 1 ? "line" : "lines", listing(empty_lines).c_str(),
              empty_lines.size() == 1 ? "it" : "them");
    if (!trailing_blank.empty())
        print(advice, "%s %s %s in a space or a tab, which wotd shows.\n",
              trailing_blank.size() == 1 ? "Line" : "Lines", listing(trailing_blank).c_str(),
              trailing_blank.size() == 1 ? "ends" : "end");
    if (!end_marks.empty())
        print(advice, "%s %s %s with a Ctrl-Z, which ends wotd's text there. Delete %s.\n",
              end_marks.size() == 1 ? "Line" : "Lines", listing(end_marks).c_str(),
              end_marks.size() == 1 ? "starts" : "start", end_marks.size() == 1 ? "it" : "them");
    const std::vector<std::string> twice = words_listed_twice(odds);
    if (!twice.empty())
        print(advice, "%s: wotd-balance takes each word once.\n", listing(twice).c_str());
    // What wotd-balance refuses in a word file, so that its command can only follow.
    const bool mend_first =
        !over_38.empty() || !trailing_blank.empty() || !twice.empty() || !end_marks.empty();
    // Only words that come up are in the spread, so `least` is above 0. Within the reachable size,
    // the command is offered when a line never comes up or the most exceeds twice the least: 21
    // seconds against 10 brings it, 20 against 10 does not.
    const std::int64_t most = spread.most.front()->seconds, least = spread.least.front()->seconds;
    if (odds.bytes > reachable_bytes) {
        // What to cut before a rewrite can hold every word: the bytes over, and about how
        // many of the list's lines they make.
        const std::int64_t over = odds.bytes - reachable_bytes;
        // Both floors of 1 keep the divisions here and below from dividing by zero. The line count
        // is rounded up: 4,465 bytes over, at 10 bytes a line, make 447 lines.
        const std::int64_t per_line =
            std::max<std::int64_t>(1, odds.bytes / std::max<std::int64_t>(1, odds.lines));
        print(advice,
              "The list is %s bytes, %s more than the 65,535 that can lead to a word. Cut at\n"
              "least %s bytes (about %s of its lines, at %lld bytes a line) before balancing.\n",
              with_commas(odds.bytes).c_str(), with_commas(over).c_str(), with_commas(over).c_str(),
              with_commas((over + per_line - 1) / per_line).c_str(),
              static_cast<long long>(per_line));
    } else if (never > 0 || most > 2 * least) {
        // wotd-balance reads the list's own lines as its words and writes it anew in place.
        print(advice, "%s give every word about the fair share, run:\n  wotd-balance -o %s %s\n",
              mend_first ? "Once those are mended, to" : "To", shell_word(list).c_str(),
              shell_word(list).c_str());
    }
    if (!advice.empty()) out += "\n" + advice;
    return out;
}

}  // namespace wotd
