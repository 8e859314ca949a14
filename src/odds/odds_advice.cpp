#include "odds_advice.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "counts_text.h"
#include "line_rules.h"
#include "repeated_words.h"
#include "text_columns.h"

namespace wotd {

namespace {

// A file's name as the shell takes it, and as no option: quoted where it holds anything but
// the plainest characters, and after "./" where it starts with a dash. A name with a byte a
// terminal would obey, or that is not UTF-8, is written $'...', each such byte \xHH, as bash
// and zsh read it, so that the advice shows no raw control byte and still works as printed.
std::string shell_word(const std::string& given) {
    const std::string name = given.starts_with('-') ? std::string("./").append(given) : given;
    const bool plain = !name.empty() && name.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789._-/+:@") == std::string::npos;
    if (plain) return name;
    if (escaped_text(name) != name) {
        std::string quoted = "$'";
        for (std::size_t at = 0; at < name.size();) {
            const std::size_t length = std::max<std::size_t>(decode_utf8(name, at).length, 1);
            const std::string_view character(name.data() + at, length);
            if (escaped_text(character) != character) {
                for (const char c : character)
                    append_byte_escape(quoted, static_cast<unsigned char>(c));
            } else if (character == "'" || character == "\\") {
                quoted += '\\';
                quoted += character;
            } else {
                quoted += character;
            }
            at += length;
        }
        return quoted + "'";
    }
    std::string quoted = "'";
    for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Where the balanced list is to go: over a list wotd-balance wrote (it has padding), which is
// a list already; beside a word file (none), as unusual.lst, the name wotd reads, never over
// it, but where the word file is that list itself.
std::string balanced_output(const std::string& list, const InputWords& words) {
    const std::size_t slash = list.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : list.substr(0, slash + 1);
    const std::string beside = directory + "unusual.lst";
    return words.padded() || list == beside ? list : beside;
}

// Each word on two lines of the list, as "WORD is on lines A and B".
std::vector<std::string> words_listed_twice(const Odds& odds) {
    std::vector<std::pair<std::string_view, std::int64_t>> words;
    for (const Row& row : odds.rows)
        if (row.offset == 0 && row.word.length > 0 &&
            row.characters <= static_cast<std::int64_t>(max_word_length))
            words.emplace_back(row.word.text(), row.line);
    std::vector<std::string> twice;
    for (const Repeat& repeat : repeated_words(words))
        twice.push_back(escaped_text(repeat.word) + " is on lines " + std::to_string(repeat.first) +
                        " and " + std::to_string(repeat.second));
    return twice;
}

}  // namespace

namespace {

// The lines at fault, each kind by their labels.
struct Faults {
    std::vector<std::string> over_38, empty_38, trailing_blank, empty_lines, end_marks, twice;
    bool byte_order_mark = false;

    // Whether the advice explains a kind of what wotd-balance refuses in its own words.
    bool explains(Refusal kind) const {
        switch (kind) {
            case Refusal::long_line:
                return !over_38.empty();
            case Refusal::end_mark:
                return !end_marks.empty();
            case Refusal::trailing_blank:
                return !trailing_blank.empty();
            case Refusal::twice:
                return !twice.empty();
            case Refusal::too_many_bytes:
                return true;  // say_what_to_cut
            default:
                return false;
        }
    }
};

Faults faults_of(const Odds& odds) {
    Faults faults;
    const Row* line_row = nullptr;  // the line a piece belongs to
    const auto max = static_cast<std::int64_t>(max_word_length);
    for (const Row& row : odds.rows) {
        if (row.offset == 0) line_row = &row;
        const auto characters = line_row->characters;
        const std::string_view word = row.word.text();
        if (row.offset != 0) {
            if (shows_empty_from_first_character(characters) && row.word.length == 0 &&
                row.seconds > 0)
                faults.empty_38.push_back(std::to_string(row.line) + " (" +
                                          count_of(row.seconds, "second") + ")");
            continue;
        }
        if (characters > max) faults.over_38.push_back(label(row));
        if (characters <= max && ends_in_a_blank(word)) faults.trailing_blank.push_back(label(row));
        if (row.unreached == Unreached::end_mark) faults.end_marks.push_back(label(row));
        if (characters == 0 && row.seconds > 0)
            faults.empty_lines.push_back(label(row) + " (" + seconds_and_share(row.seconds) + ")");
    }
    faults.twice = words_listed_twice(odds);
    faults.byte_order_mark =
        !odds.rows.empty() && odds.rows.front().word.text().starts_with(byte_order_mark);
    return faults;
}

// "Line 3 is", "Lines 3 and 9 are": the subject of a statement, and its verb, by the count.
std::string lines_are(const std::vector<std::string>& lines, const char* one, const char* more) {
    return std::string(lines.size() == 1 ? "Line " : "Lines ") + listing(lines) + " " +
           (lines.size() == 1 ? one : more);
}

// What wotd shows of the list that it should not, and what wotd-balance would refuse.
void say_faults(std::string& advice, const Faults& faults) {
    const auto it = [](const std::vector<std::string>& lines) {
        return lines.size() == 1 ? "it" : "them";
    };
    if (faults.byte_order_mark)
        print(advice,
              "Line 1 starts with a UTF-8 byte-order mark, which wotd shows before the word:\n"
              "save the list without one.\n");
    if (!faults.over_38.empty())
        print(advice,
              "%s over %d bytes: wotd shows %s in pieces.\n"
              "Shorten %s first: wotd-balance refuses longer lines.\n",
              lines_are(faults.over_38, "is", "are").c_str(), static_cast<int>(max_word_length),
              it(faults.over_38), it(faults.over_38));
    if (!faults.empty_38.empty())
        print(advice,
              "%s exactly %d bytes: wotd shows an empty word in the\n"
              "seconds that land on %s first byte. wotd-balance places such lines where\n"
              "no second lands there.\n",
              lines_are(faults.empty_38, "has", "have").c_str(), static_cast<int>(max_word_length),
              faults.empty_38.size() == 1 ? "its" : "their");
    if (!faults.empty_lines.empty())
        print(advice,
              "Empty %s %s: wotd shows an empty word there.\n"
              "Delete %s; an editor may leave a blank line at the end.\n",
              faults.empty_lines.size() == 1 ? "line" : "lines",
              listing(faults.empty_lines).c_str(), it(faults.empty_lines));
    if (!faults.trailing_blank.empty())
        print(advice, "%s in a space or a tab, which wotd shows.\n",
              lines_are(faults.trailing_blank, "ends", "end").c_str());
    if (!faults.end_marks.empty())
        print(advice, "%s with a Ctrl-Z, which ends wotd's text there. Delete %s.\n",
              lines_are(faults.end_marks, "starts", "start").c_str(), it(faults.end_marks));
    if (!faults.twice.empty())
        print(advice, "%s: wotd-balance takes each word once.\n", listing(faults.twice).c_str());
}

// What wotd-balance refuses that the advice has not put in its own words, as it says it.
void say_other_refusals(std::string& advice, const Faults& faults, const InputWords& words) {
    std::string lines;
    for (std::size_t i = 0; i < words.problems().size(); ++i)
        if (!faults.explains(words.problem_kinds()[i])) lines += "  " + words.problems()[i] + "\n";
    if (words.unnamed_problems() > 0 && !lines.empty())
        lines += "  and " + std::to_string(words.unnamed_problems()) + " more at fault\n";
    if (!lines.empty()) advice += "wotd-balance refuses the list as it stands:\n" + lines;
}

// What to cut before a rewrite can hold every word: the bytes over, as wotd-balance counts
// them (each word, then LF), and about how many of the list's lines they make; or, for a
// list too long to be read as words, its own bytes and lines.
void say_what_to_cut(std::string& advice, const Odds& odds, const InputWords* words) {
    const std::int64_t needed = words ? words->needed_bytes() : odds.bytes;
    const std::int64_t over = needed - reachable_bytes;
    const std::int64_t lines = words ? words->word_count() : odds.lines;
    const std::int64_t per_line =
        std::max<std::int64_t>(1, needed / std::max<std::int64_t>(1, lines));
    if (needed == odds.bytes)
        print(advice, "The list is %s bytes, %s more than the 65,535 that can lead to a word.",
              with_commas(odds.bytes).c_str(), with_commas(over).c_str());
    else
        print(advice,
              "The list's words need %s bytes even with LF line ends, each word then\n"
              "LF: %s more than the 65,535 that can lead to a word.",
              with_commas(needed).c_str(), with_commas(over).c_str());
    print(
        advice,
        " Cut at\nleast %s bytes (about %s of its lines, at %lld bytes a line) before balancing.\n",
        with_commas(over).c_str(), with_commas((over + per_line - 1) / per_line).c_str(),
        static_cast<long long>(per_line));
}

}  // namespace

std::string odds_advice(const Odds& odds, const Spread& spread, std::int64_t never,
                        const std::string& list, const WordsOfList& words_of_list,
                        const BalancingHelps& balancing_helps) {
    const Faults faults = faults_of(odds);
    std::string advice;
    say_faults(advice, faults);
    const std::int64_t most = spread.most.front()->seconds, least = spread.least.front()->seconds;
    const bool uneven = never > 0 || most > 2 * least;
    if (!uneven && odds.bytes <= reachable_bytes) return advice.empty() ? "" : "\n" + advice;
    // The list is to be rewritten, or cut first: as wotd-balance would read it.
    const InputWords* words = words_of_list();
    if (words) say_other_refusals(advice, faults, *words);
    if (!words || words->needed_bytes() > reachable_bytes)
        say_what_to_cut(advice, odds, words);
    else if (uneven && words->problems().empty() && !balancing_helps(*words))
        print(advice, "wotd-balance finds no layout that spreads these words more evenly.\n");
    else if (uneven && list.empty())
        // From standard input, wotd-balance reads the same from its own.
        print(advice,
              "%s give every word about the fair share, pipe the same list into:\n"
              "  wotd-balance -o unusual.lst -\n",
              words->problems().empty() ? "To" : "Once those are mended, to");
    else if (uneven)
        // wotd-balance reads the list's own lines as its words.
        print(advice, "%s give every word about the fair share, run:\n  wotd-balance -o %s %s\n",
              words->problems().empty() ? "To" : "Once those are mended, to",
              shell_word(balanced_output(list, *words)).c_str(), shell_word(list).c_str());
    return advice.empty() ? "" : "\n" + advice;
}

}  // namespace wotd
