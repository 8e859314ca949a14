/*
 * Turns counted odds into text: tab-separated rows, a table with a summary and advice, or an SVG
 * picture with two panels; a small test also tells whether a file's first bytes look like SVG.
 * Each report is built in one string and returned, and writing it out is left to the caller. The
 * table and the picture both take their extremes and fair share from a Spread, whose pointers lead
 * into the rows of the Odds, so those rows must stay in place while it is used. In the picture,
 * labels share a record of the space already taken, so the order in which they are placed decides
 * which ones find room.
 */
#include "odds_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "text_columns.h"

namespace wotd {

namespace {

constexpr std::string_view no_word = "(no word)";
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// The length in # characters of the bar for the fullest band; the other bars are scaled to it.
constexpr std::size_t widest_bar = 50;
// Limits the text histogram only; the picture's second panel sets its own number of bands, because
// its bands start at 0 and not at the least count.
constexpr std::int64_t most_bands = 12;
constexpr std::size_t named_at_most = 3;  // of tied words, and of lines in a statement

// Appends to the output, which is written once, at the end.
[[gnu::format(printf, 2, 3)]] void print(std::string& out, const char* format, ...) {
    // Measures the text with a first vsnprintf, grows the string, and formats again into the new
    // space. Growing may move the string's characters, so no argument may point into out itself.
    std::va_list arguments, again;
    va_start(arguments, format);
    // A va_list cannot be read twice, hence the copy for the second pass.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    const std::size_t at = out.size();
    // Room for the text and the null that vsnprintf adds, which pop_back then drops.
    out.resize(at + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(out.data() + at, static_cast<std::size_t>(length) + 1, format, again);
    va_end(again);
    out.pop_back();
}

}  // namespace

// Gives a share in percent without a percent sign, by integer arithmetic. With 3 decimals, 29
// seconds become 29 * 100,000 / 65,536 = 44 and a rest below half, so "44" is padded to "0044" and
// pointed as "0.044". It expects seconds and decimals that are not negative.
std::string share_text(std::int64_t seconds, int decimals) {
    // The share is seconds / 65,536 of the cycle: a binary fraction, so its decimal digits are
    // exact integers, rounded as printf rounds them, the nearest, ties to an even last digit.
    std::int64_t scale = 100;
    // The scale starts at 100 for percent and gains a factor of ten for each decimal, so the
    // quotient counts units of the last digit shown.
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const std::int64_t exact = seconds * scale;
    std::int64_t rounded = exact / seconds_in_cycle;
    const std::int64_t rest = exact % seconds_in_cycle, half = seconds_in_cycle / 2;
    // With 3 decimals, 1,024 seconds make exactly 1,562.5 units and stay at the even 1,562, giving
    // "1.562"; 3,072 seconds make 4,687.5 and go up to 4,688, giving "4.688".
    if (rest > half || (rest == half && rounded % 2 != 0)) ++rounded;
    std::string text = std::to_string(rounded);
    if (decimals == 0) return text;
    const auto places = static_cast<std::size_t>(decimals);
    // There must be one digit more than the decimals, or the point would have no digit before it.
    if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
    text.insert(text.size() - places, 1, '.');
    return text;
}

namespace {

// A row's label, "LINE", or "LINE+OFFSET" for a piece, built without allocating: the table
// makes one for each row, twice.
class Label {
public:
    // to_chars writes no null, so the end pointer it returns is what fixes the length.
    explicit Label(const Row& row) {
        char* end = std::to_chars(chars_.data(), chars_.data() + chars_.size(), row.line).ptr;
        if (row.offset != 0) {
            *end++ = '+';
            end = std::to_chars(end, chars_.data() + chars_.size(), row.offset).ptr;
        }
        length_ = static_cast<std::size_t>(end - chars_.data());
    }
    // The view points into this object, so a temporary Label serves only within the statement that
    // makes it; label() copies the text for longer use.
    std::string_view text() const { return {chars_.data(), length_}; }

private:
    // Two 64-bit numbers of at most 20 characters each and the plus sign need 41, so to_chars
    // cannot run out of room.
    std::array<char, 48> chars_;
    std::size_t length_;
};

std::string label(const Row& row) { return std::string(Label(row).text()); }

// The word as the text table shows it: an empty one must still be seen, and a byte that is
// not UTF-8 is escaped.
std::string shown(const Row& row) {
    // Returns a string of its own and not a view, because escaping may have to build new text.
    return row.word.length == 0 ? "(empty)" : with_bad_bytes_escaped(row.word.text());
}

// Pads by columns on the screen, where printf would count bytes and set a word with accents too
// narrow. The min keeps the unsigned subtraction from wrapping when the text is wider than the
// column.
std::string padded(std::string_view text, std::size_t width) {
    return std::string(text) + std::string(width - std::min(width, text_columns(text)), ' ');
}

// Serves the summary's figures, which go through printf; the rows of the table and the TSV use
// share_text.
double percent(std::int64_t seconds) {
    return 100.0 * static_cast<double>(seconds) / static_cast<double>(seconds_in_cycle);
}

// "1 line", "2 lines".
std::string count_of(std::int64_t count, const char* thing) {
    return std::to_string(count) + ' ' + thing + (count == 1 ? "" : "s");
}

// "16384 seconds, 25.000%".
std::string seconds_and_share(std::int64_t seconds) {
    std::string text;
    print(text, "%s, %.3f%%", count_of(seconds, "second").c_str(), percent(seconds));
    return text;
}

// "3", "3 and 9", "3, 9 and 12", "3, 9, 12 and 5 more".
std::string listing(const std::vector<std::string>& items) {
    std::string text;
    // Up to four items are named in full, so "and 1 more" does not occur: four give "3, 9, 12 and
    // 15", five give the first three "and 2 more".
    const std::size_t named = items.size() > named_at_most + 1 ? named_at_most : items.size();
    for (std::size_t i = 0; i < named; ++i) {
        // The word "and" goes before an item only if it is the last of the whole list. When the
        // list is cut short, the loop stops earlier and the closing count brings its own "and".
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    if (named < items.size())
        print(text, " and %lld more", static_cast<long long>(items.size() - named));
    return text;
}

// Tabs and backslashes are escaped so that a word never splits a row.
std::string tsv_field(std::string_view text) {
    // The backslash is doubled as well, so a tab in a word and a literal backslash followed by t
    // remain distinct.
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

// Works one character at a time from the unescaped text, so the ampersands it adds are not escaped
// again. Passing text that is already escaped would double them.
std::string xml_text(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}

const char* reason(Unreached unreached) {
    // Without a default, a compiler that checks enumerations can report a reason added without its
    // text.
    switch (unreached) {
        case Unreached::no:
            break;
        case Unreached::no_second_lands:
            return "no second lands on the line before it";
        case Unreached::in_first_positions:
            return "the line before it lies in positions 0 to 5, which show the first line";
        case Unreached::cut_into_pieces:
            return "the line before it is cut into pieces, and no piece ends at this line";
        case Unreached::end_mark:
            return "a Ctrl-Z ends the text before it";
        case Unreached::list_ends:
            return "the list ends before it shows a character";
        case Unreached::first_line_unchosen:
            return "no second lands on positions 0 to 5, and no read wraps around to it";
    }
    return "";
}

// What the summary says of the words that come up.
struct Spread {
    std::vector<const Row*> shown;  // the rows that come up
    // Each holds every row tied at that extreme, in list order, so the front is the first such row
    // in the list. When all rows that come up are equal, both hold the same rows.
    std::vector<const Row*> most, least;
    // Seconds each word would get if the cycle were split evenly over the rows that come up; it
    // stays 0 when there are none.
    double fair_share = 0;
};

// Keeps pointers to the rows and copies none, so the Odds passed in must outlive the result and
// its rows must not be added to or moved.
Spread spread_of(const Odds& odds) {
    Spread spread;
    for (const Row& row : odds.rows)
        if (row.seconds > 0) spread.shown.push_back(&row);
    // With nothing to compare, minmax_element would return the end, which must not be
    // dereferenced. Callers have to test for the empty case before taking the front of most or
    // least.
    if (spread.shown.empty()) return spread;
    const auto [low, high] =
        std::minmax_element(spread.shown.begin(), spread.shown.end(),
                            [](const Row* a, const Row* b) { return a->seconds < b->seconds; });
    for (const Row* row : spread.shown) {
        if (row->seconds == (*high)->seconds) spread.most.push_back(row);
        if (row->seconds == (*low)->seconds) spread.least.push_back(row);
    }
    // Counts rows, not lines, so each piece of a long line that comes up has a share of its own:
    // four such rows give 16,384 seconds each.
    spread.fair_share =
        static_cast<double>(seconds_in_cycle) / static_cast<double>(spread.shown.size());
    return spread;
}

std::string named_row(const Row& row) {
    return std::string(shown(row)) + " (line " + label(row) + ")";
}

// "Most frequent: WORD (line 2), 29 seconds, 0.044%", or, for a tie, the count and the first few.
void print_extreme(std::string& out, const char* title, const std::vector<const Row*>& rows) {
    // The rows must be tied and there must be at least one, since the first one's seconds are
    // printed for all.
    const std::int64_t seconds = rows.front()->seconds;
    if (rows.size() == 1) {
        print(out, "%s: %s, %s\n", title, named_row(*rows.front()).c_str(),
              seconds_and_share(seconds).c_str());
        return;
    }
    // Only the names the listing shows are made; the rest, which it only counts, stay empty.
    std::vector<std::string> names(rows.size());
    // The limit takes in four names, one more than named_at_most, because listing names all of
    // exactly four items. Of five or more it reads three, and the fourth goes unused.
    for (std::size_t i = 0; i < rows.size() && i <= named_at_most; ++i)
        names[i] = named_row(*rows[i]);
    print(out, "%s: %lld words tie, with %s each (%.3f%%):\n  %s\n", title,
          static_cast<long long>(rows.size()), count_of(seconds, "second").c_str(),
          percent(seconds), listing(names).c_str());
}

// Labels are made in a first pass so that their column can be sized, and the rows follow in a
// second. With no bands, just the heading is printed and the division by the largest count is not
// reached.
void print_histogram(std::string& out, const Odds& odds) {
    const std::vector<Band> bands = seconds_histogram(odds);
    std::int64_t most = 0;
    std::size_t label_width = 7;  // "seconds"
    std::vector<std::string> labels;
    for (const Band& band : bands) {
        most = std::max(most, band.words);
        // A band that covers a single number of seconds is shown as "29", not as "29-29".
        labels.push_back(band.least == band.most
                             ? std::to_string(band.least)
                             : std::to_string(band.least) + "-" + std::to_string(band.most));
        label_width = std::max(label_width, labels.back().size());
    }
    print(out, "\nWords by the seconds each gets:\n%*s  %5s\n", static_cast<int>(label_width),
          "seconds", "words");
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // Rounds up, so a band with even one word has a visible bar: 1 word where the fullest band
        // has 200 gives (50 + 199) / 200 = 1. An empty band gives 0 and no bar.
        const auto bar = static_cast<std::size_t>(
            (bands[i].words * static_cast<std::int64_t>(widest_bar) + most - 1) / most);
        print(out, "%*s  %5lld%s%s\n", static_cast<int>(label_width), labels[i].c_str(),
              static_cast<long long>(bands[i].words), bar > 0 ? "  " : "",
              std::string(bar, '#').c_str());
    }
}

// A name as the shell takes it: quoted where it holds anything but the plainest characters.
std::string shell_word(const std::string& name) {
    // An empty name counts as not plain, since unquoted it would vanish from the command; it comes
    // out as a pair of quotes.
    const bool plain = !name.empty() && name.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789._-/+:@") == std::string::npos;
    if (plain) return name;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so each quote in the name closes the string,
    // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What a list keeper can do about this list, each only where it is true of it.
// Each word on two lines of the list, as "WORD is on lines A and B".
std::vector<std::string> words_listed_twice(const Odds& odds) {
    // Sorting brings equal words together, so each repeated word is found by comparing neighbours.
    // The views lead into the rows of odds, which must stay as they are until the sentences are
    // made.
    std::vector<std::pair<std::string_view, std::int64_t>> words;
    // Pieces, lines over the limit and empty lines are left out: the first two do not hold a whole
    // line's text, and an empty one is no word to repeat.
    for (const Row& row : odds.rows)
        if (row.offset == 0 && row.word.length > 0 &&
            row.characters <= static_cast<std::int64_t>(max_word_length))
            words.emplace_back(row.word.text(), row.line);
    // A stable sort keeps equal words in the order of the rows, so the earlier line is named
    // first.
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

// Sorts the lines into kinds of trouble in one pass, then writes a passage for each kind that has
// any. The spread must not be empty, because its extremes are read without a test.
void print_advice(std::string& out, const Odds& odds, const Spread& spread, std::int64_t never,
                  const std::string& list) {
    std::vector<std::string> over_38, empty_38, trailing_blank, empty_lines, end_marks;
    // The row at offset 0 of the line being walked through. The pieces that follow it take their
    // line's length from here, so a line's first row has to come before its pieces.
    const Row* line_row = nullptr;
    for (const Row& row : odds.rows) {
        if (row.offset == 0) line_row = &row;
        const auto characters = line_row->characters;
        const auto max = static_cast<std::int64_t>(max_word_length);
        if (row.offset == 0 && characters > max) over_38.push_back(label(row));
        // A piece with an empty word that does come up, in a line of the length that shows one.
        // These are listed with the seconds they cost, so rows that get none are passed over.
        if (row.offset != 0 && shows_empty_from_first_character(characters) &&
            row.word.length == 0 && row.seconds > 0)
            empty_38.push_back(std::to_string(row.line) + " (" + count_of(row.seconds, "second") +
                               ")");
        const std::string_view word = row.word.text();
        // Lines over the limit are left out because their first row holds just a part, and a blank
        // at the end of that part is not the end of the line.
        if (row.offset == 0 && characters <= max && !word.empty() &&
            (word.back() == ' ' || word.back() == '\t'))
            trailing_blank.push_back(label(row));
        if (row.offset == 0 && row.unreached == Unreached::end_mark)
            end_marks.push_back(label(row));
        // An empty line matters here only if some second shows it; one that is not reached is
        // covered by the summary's list of unreached lines.
        if (row.offset == 0 && characters == 0 && row.seconds > 0)
            empty_lines.push_back(label(row) + " (" + seconds_and_share(row.seconds) + ")");
    }
    // The passages are gathered apart from the output, so the blank line before them is added only
    // when there is something to say.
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
    // Repeated words are looked for last, yet the result also feeds mend_first, which changes the
    // wording of the final command.
    const std::vector<std::string> twice = words_listed_twice(odds);
    if (!twice.empty())
        print(advice, "%s: wotd-balance takes each word once.\n", listing(twice).c_str());
    // What wotd-balance refuses in a word file, so that its command can only follow.
    const bool mend_first =
        !over_38.empty() || !trailing_blank.empty() || !twice.empty() || !end_marks.empty();
    // These are the figures for the test of evenness: the rewrite is suggested if some line does
    // not come up or the top word gets more than twice the seconds of the lowest.
    const std::int64_t most = spread.most.front()->seconds, least = spread.least.front()->seconds;
    // For a list beyond the reachable bytes, the advice is to cut it, and the balancing command is
    // withheld.
    if (odds.bytes > reachable_bytes) {
        // What to cut before a rewrite can hold every word: the bytes over, and about how
        // many of the list's lines they make.
        const std::int64_t over = odds.bytes - reachable_bytes;
        // The inner maximum avoids dividing by zero lines and the outer one keeps the average at 1
        // or more, as it is a divisor next. A list of 70,000 bytes in 7,000 lines averages 10; it
        // is 4,465 bytes over 65,535, which rounds up to 447 lines to cut.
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
}

}  // namespace

// Splits the range from the least to the most seconds into bands of equal width, the last cut off
// at the most, and counts the rows in each. Bands without words stay in the result with a count of
// 0.
std::vector<Band> seconds_histogram(const Odds& odds) {
    std::vector<Band> bands;
    std::int64_t least = seconds_in_cycle, most = 0;
    for (const Row& row : odds.rows) {
        // Rows that do not come up would pull the lower end down to 0 and add a band for words
        // nobody sees.
        if (row.seconds == 0) continue;
        least = std::min(least, row.seconds);
        most = std::max(most, row.seconds);
    }
    // Seconds above 0 were found nowhere, so there is no range to divide and the result is empty.
    if (most == 0) return bands;
    // ceil(span / most_bands), the span counting both ends: at most most_bands bands.
    const std::int64_t width = (most - least + most_bands) / most_bands;
    // Counts from 5 to 29 span 25 values, so the width is 3 and the bands run 5-7, 8-10 and so on
    // to 26-28, with 29 alone in the last of nine.
    for (std::int64_t from = least; from <= most; from += width)
        bands.push_back({from, std::min(most, from + width - 1), 0});
    // The same least and width that made the bands give the index: 29 seconds falls in (29 - 5) /
    // 3 = 8, the ninth. Changing one calculation without the other could index past the end.
    for (const Row& row : odds.rows)
        if (row.seconds > 0) ++bands[static_cast<std::size_t>((row.seconds - least) / width)].words;
    return bands;
}

// Writes the raw word with tabs and backslashes escaped, unlike the table, which marks empty words
// and escapes bad bytes. Rows with 0 seconds are kept.
std::string odds_tsv(const Odds& odds) {
    std::string out;
    out += "line\tword\tseconds\tpercent\n";
    const auto print_row = [&out](const std::string& label, const std::string& word,
                                  std::int64_t seconds) {
        out += label + '\t' + word + '\t' + std::to_string(seconds) + '\t' +
               share_text(seconds, 4) + '\n';
    };
    for (const Row& row : odds.rows) print_row(label(row), tsv_field(row.word.text()), row.seconds);
    if (odds.no_word_seconds > 0) print_row("-", std::string(no_word), odds.no_word_seconds);
    return out;
}

// Prints the rows, then the lines that do not come up, then the spread, the histogram and the
// advice. The parameter list is the name of the word list, used in the command the advice
// suggests.
std::string odds_table(const Odds& odds, const std::string& list) {
    std::string out;
    std::size_t word_width = no_word.size(), label_width = 4;
    for (const Row& row : odds.rows) {
        word_width = std::max(word_width, text_columns(shown(row)));
        // Labels hold digits and a plus sign, so their bytes equal their columns; words need
        // text_columns to line up.
        label_width = std::max(label_width, Label(row).text().size());
    }
    const int lw = static_cast<int>(label_width);
    // Each row by hand rather than through printf, which would cost most of a run.
    out.reserve(odds.rows.size() * (label_width + word_width + 24));
    const auto print_row = [&](std::string_view label, std::string_view word,
                               std::int64_t seconds) {
        // Built whole in a buffer, then appended once: the widths are bounded, a label by its
        // two numbers and a word by its 38 bytes, each escaped in 4 at most.
        std::array<char, 256> line;
        char* at = line.data();
        // Pads on the left for numbers and labels and on the right for words: "7" in a column of 4
        // is written after three spaces. A width of 0 adds no padding, which is how the separators
        // are written.
        const auto put = [&at](std::string_view text, std::size_t width, bool left) {
            const std::size_t padding =
                width - std::min(width, left ? text_columns(text) : text.size());
            if (!left) at = std::fill_n(at, padding, ' ');
            at = std::copy(text.begin(), text.end(), at);
            if (left) at = std::fill_n(at, padding, ' ');
        };
        char number[24];
        put(label, label_width, false);
        put("  ", 0, false);
        put(word, word_width, true);
        put("  ", 0, false);
        put({number, std::to_chars(number, number + sizeof number, seconds).ptr}, 7, false);
        put("  ", 0, false);
        // The largest share, "100.000", takes the full 7 columns, and the percent sign after it
        // makes up the 8 of the heading "share".
        put(share_text(seconds, 3), 7, false);
        put("%\n", 0, false);
        out.append(line.data(), at);
    };
    print(out, "%*s  %s  %7s  %8s\n", lw, "line", padded("word", word_width).c_str(), "seconds",
          "share");
    for (const Row& row : odds.rows) print_row(Label(row).text(), shown(row), row.seconds);
    if (odds.no_word_seconds > 0) print_row("-", no_word, odds.no_word_seconds);

    std::vector<const Row*> unreached;
    std::int64_t listed = 0;
    for (const Row& row : odds.rows) {
        // Counts lines by their rows at offset 0, since the pieces of a line have further rows.
        if (row.offset == 0) ++listed;
        if (row.offset == 0 && row.seconds == 0) unreached.push_back(&row);
    }
    // Lines beyond the last one that has a row. They are counted with the unreached ones but
    // reported together in one sentence, as no row exists to name them by.
    const std::int64_t past = odds.lines - listed;
    const auto never = static_cast<std::int64_t>(unreached.size()) + past;

    print(out, "\n%s, %lld of which never come%s up.\n", count_of(odds.lines, "line").c_str(),
          static_cast<long long>(never), never == 1 ? "s" : "");
    for (const Row* row : unreached) {
        // "(WORD)", or "(empty)"
        std::string word;
        // An empty word is shown as "(empty)", which brings its own parentheses.
        if (row->word.length != 0) word += '(';
        word += shown(*row);
        if (row->word.length != 0) word += ')';
        print(out, "  line %lld %s: %s\n", static_cast<long long>(row->line), word.c_str(),
              reason(row->unreached));
    }
    if (past > 0)
        print(out, "  %s after line %lld: past the reachable bytes (65,535)\n",
              count_of(past, "line").c_str(), static_cast<long long>(listed));
    if (odds.no_word_seconds > 0)
        print(out, "In %s wotd has no word to show: it says the list holds no words.\n",
              count_of(odds.no_word_seconds, "second").c_str());

    const Spread spread = spread_of(odds);
    // What follows takes the front of most and least, so it needs at least one row that comes up.
    if (spread.shown.empty()) return out;
    const std::int64_t most = spread.most.front()->seconds, least = spread.least.front()->seconds;
    const auto words = static_cast<std::int64_t>(spread.shown.size());
    print(out, "Fair share: %.1f seconds a word (65,536 over the %s that come%s up).\n",
          spread.fair_share, count_of(words, "word").c_str(), words == 1 ? "s" : "");
    // With one word, or with all words equal, naming a most and a least frequent word would say
    // nothing, so each case has a sentence of its own.
    if (words == 1) {
        print(out, "Only %s comes up.\n", named_row(*spread.shown.front()).c_str());
    } else if (most == least) {
        print(out, "Every word that comes up does so in %s (%.3f%%).\n",
              count_of(most, "second").c_str(), percent(most));
    } else {
        // The division cannot be by zero, as the spread holds only rows with seconds above 0.
        print(out, "Spread: %lld to %lld seconds a word; the most is %.2f times the least.\n",
              static_cast<long long>(least), static_cast<long long>(most),
              static_cast<double>(most) / static_cast<double>(least));
        print_extreme(out, "Most frequent", spread.most);
        print_extreme(out, "Least frequent", spread.least);
    }
    print_histogram(out, odds);
    print_advice(out, odds, spread, never, list);
    return out;
}

namespace {

// What a picture's text takes, as a box: a sans-serif's widest glyphs, digits and capitals,
// take at most 0.62 of the font size each.
constexpr double glyph_width = 0.62;

// The y axis of SVG points down, so y0 is the top edge and y1 the bottom one.
struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& other) const {
        // Strict comparisons let two boxes share an edge without counting as overlapping.
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

// A picture's labels, each written where it overlaps none written before.
class Labels {
public:
    struct At {
        double x, y;
        char anchor;  // 's'tart, 'm'iddle or 'e'nd, as text-anchor
    };

    // Keeps a reference to the output, so labels and shapes go into the same string in the order
    // of the calls, and that string must outlive this object.
    explicit Labels(std::string& out) : out_(out) {}

    // Writes the text at the first place that is free and inside the picture; false, and
    // nothing written, where none is.
    bool place(std::string_view text, std::initializer_list<At> places, double size,
               const char* fill = "black") {
        // The places are tried in the order given, so callers put the one they prefer first. A
        // label that fits nowhere is left out, and most callers here ignore the result.
        for (const At& at : places) {
            const Box box = box_of(text, at, size);
            if (box.x0 < 0 || box.x1 > picture_width || box.y0 < 0 || box.y1 > picture_height)
                continue;
            if (std::any_of(placed_.begin(), placed_.end(),
                            [&](const Box& other) { return box.overlaps(other); }))
                continue;
            // Only text claims space; lines, bars and circles are not recorded. Whatever is placed
            // early therefore wins over later labels.
            placed_.push_back(box);
            print(out_,
                  // A white edge keeps it legible where it lies over a line.
                  "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\" font-size=\"%.0f\" "
                  "fill=\"%s\" stroke=\"white\" stroke-width=\"3\" "
                  "paint-order=\"stroke\">%s</text>\n",
                  at.x, at.y,
                  at.anchor == 's'   ? "start"
                  : at.anchor == 'm' ? "middle"
                                     : "end",
                  size, fill, xml_text(text).c_str());
            return true;
        }
        return false;
    }

    // Must agree with the width, height and viewBox that odds_svg writes, or labels would be
    // tested against the wrong edges.
    static constexpr double picture_width = 800, picture_height = 640;

private:
    // The y of a place is the text's baseline, so the box reaches 0.8 of the size above it and
    // 0.25 below. Four columns at size 12 are taken as 4 * 0.62 * 12 = 29.76 wide, and an end
    // anchor at x = 73 puts the left edge at 43.24.
    static Box box_of(std::string_view text, const At& at, double size) {
        const double width = glyph_width * size * static_cast<double>(text_columns(text));
        const double x0 = at.anchor == 's'   ? at.x
                          : at.anchor == 'm' ? at.x - width / 2
                                             : at.x - width;
        return {x0, at.y - 0.8 * size, x0 + width, at.y + 0.25 * size};
    }

    std::string& out_;
    std::vector<Box> placed_;
};

// A step for an axis's ticks from 0 to `top`: 1, 2 or 5 times a power of ten, five steps or
// fewer.
std::int64_t tick_step(std::int64_t top) {
    // Steps are tried in rising order and the first that fits is returned: for a top of 29, steps
    // 1 and 2 give 29 and 14, and 5 gives 5. The loop needs no end test, since a large enough step
    // fits.
    for (std::int64_t power = 1;; power *= 10)
        for (const std::int64_t step : {power, 2 * power, 5 * power})
            if (top / step <= 5) return step;
}

// A vertical axis from 0 to `top` at x = `left`, from `bottom` up `height`: its ticks, their
// numbers, and its name above it.
void vertical_axis(std::string& out, Labels& labels, double left, double bottom, double height,
                   std::int64_t top, std::string_view name) {
    print(out, "<path d=\"M%.0f %.0fV%.0f\" stroke=\"black\"/>\n", left, bottom, bottom - height);
    const std::int64_t step = tick_step(top);
    // The ticks stop at the last multiple of the step, which may lie below the top: with 29 and a
    // step of 5 that is 25. The top must be above 0, as it divides the height.
    for (std::int64_t value = 0; value <= top; value += step) {
        const double y = bottom - height * static_cast<double>(value) / static_cast<double>(top);
        print(out, "<path d=\"M%.0f %.1fH%.0f\" stroke=\"black\"/>\n", left - 4, y, left);
        labels.place(std::to_string(value), {{left - 7, y + 4, 'e'}}, 11);
    }
    // The name goes to the left of the axis if it fits there, and otherwise starts at the axis and
    // runs right.
    labels.place(name, {{left - 7, bottom - height - 10, 'e'}, {left, bottom - height - 10, 's'}},
                 12);
}

}  // namespace

// A scale of 0 or less asks for one chosen from the data. The drawing runs from the title down,
// each label claiming its space as it is placed.
std::string odds_svg(const Odds& odds, const std::string& title, std::int64_t scale) {
    // Two panels: seconds along the list, and how many words get each number of seconds.
    constexpr double left = 80, width = 680, top1 = 110, height1 = 180, top2 = 400, height2 = 150;
    const Spread spread = spread_of(odds);
    // Starting at 1 keeps the scale above 0 even when no word comes up, which the divisions by it
    // rely on.
    std::int64_t most = 1;
    for (const Row* row : spread.shown) most = std::max(most, row->seconds);
    // Up to twice the fair share at least, so that an even list sits halfway up; or as given,
    // so that two pictures compare.
    if (scale <= 0)
        scale = std::max<std::int64_t>(most, static_cast<std::int64_t>(2 * spread.fair_share) + 1);
    // A given scale that is too small is raised, so that the highest point stays inside the panel
    // and the band index below stays in range.
    scale = std::max(scale, most);
    // Takes a double because the fair share is seldom whole. Zero seconds lands at 290, the
    // panel's foot, and the full scale at 110, its top.
    const auto seconds_y = [&](double seconds) {
        return top1 + height1 - height1 * seconds / static_cast<double>(scale);
    };

    std::string out;
    print(out,
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"640\" "
          "viewBox=\"0 0 800 640\" font-family=\"sans-serif\">\n"
          "<title>%s</title>\n"
          "<rect width=\"800\" height=\"640\" fill=\"white\"/>\n",
          xml_text(title).c_str());
    Labels labels(out);
    labels.place(title, {{20, 28, 's'}}, 17);
    labels.place(
        "An even list: the blue line runs along the red fair share, and the words stand "
        "in one narrow bar.",
        {{20, 50, 's'}}, 12, "#555555");

    // Panel 1: each row's seconds, in list order, the fair share drawn over them.
    labels.place(
        "Seconds of each word, along the list (" + std::to_string(odds.rows.size()) + " rows)",
        {{left, top1 - 30, 's'}}, 14);
    vertical_axis(out, labels, left, top1 + height1, height1, scale, "seconds");
    print(out, "<path d=\"M%.0f %.0fH%.0f\" stroke=\"black\"/>\n", left, top1 + height1,
          left + width);
    std::string points;
    // At least 1, so that an empty list does not divide by zero.
    const double rows = static_cast<double>(std::max<std::size_t>(odds.rows.size(), 1));
    // The half puts each point in the middle of its slot: four rows over 680 units stand at 165,
    // 335, 505 and 675.
    const auto row_x = [&](std::size_t i) {
        return left + width * (static_cast<double>(i) + 0.5) / rows;
    };
    for (std::size_t i = 0; i < odds.rows.size(); ++i)
        print(points, "%s%.1f,%.1f", i == 0 ? "" : " ", row_x(i),
              seconds_y(static_cast<double>(odds.rows[i].seconds)));
    print(out, "<polyline points=\"%s\" fill=\"none\" stroke=\"#2a6fb0\" stroke-width=\"1\"/>\n",
          points.c_str());
    const double fair_y = seconds_y(spread.fair_share);
    print(out,
          "<path d=\"M%.0f %.1fH%.0f\" stroke=\"#c0392b\" stroke-width=\"2\" "
          "stroke-dasharray=\"6 4\"/>\n",
          left, fair_y, left + width);
    char fair[64];
    std::snprintf(fair, sizeof fair, "fair share %.1f", spread.fair_share);
    // The right end of the line is tried above and below, then its middle. This is placed before
    // the names of the extreme words, so it has the first claim on that space.
    labels.place(fair,
                 {{left + width, fair_y - 6, 'e'},
                  {left + width, fair_y + 16, 'e'},
                  {left + width / 2, fair_y - 6, 'm'},
                  {left + width / 2, fair_y + 16, 'm'}},
                 12, "#c0392b");
    labels.place("line 1", {{left, top1 + height1 + 16, 's'}}, 11);
    // Names the line of the last row, which can be less than the number of lines in the list, as
    // lines past the reachable bytes have no row.
    labels.place("line " + std::to_string(odds.rows.empty() ? 0 : odds.rows.back().line),
                 {{left + width, top1 + height1 + 16, 'e'}}, 11);
    // The most and the least frequent word, marked and named.
    for (const bool most_of_all : {true, false}) {
        const auto& extreme = most_of_all ? spread.most : spread.least;
        if (extreme.empty()) continue;
        const Row& row = *extreme.front();
        // The pointer leads into the array of odds.rows, so the difference is the row's index, and
        // the circle falls on its point of the polyline.
        const auto i = static_cast<std::size_t>(&row - odds.rows.data());
        const double x = row_x(i), y = seconds_y(static_cast<double>(row.seconds));
        const char* colour = most_of_all ? "#b35900" : "#1e7b45";
        print(out, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"%s\"/>\n", x, y, colour);
        const std::string name = std::string(most_of_all ? "most: " : "least: ") + shown(row) +
                                 ", " + count_of(row.seconds, "second");
        // In the left quarter, below 250, the name starts at the point; in the right quarter,
        // above 590, it ends there; in between it is centred. This keeps long names off the
        // picture's sides.
        const char anchor = x < left + width / 4 ? 's' : x > left + width * 3 / 4 ? 'e' : 'm';
        // The most frequent word is named above its point and the least below, each then trying
        // the other side and twice the distance. The circle stays even if no place is free.
        const double ahead = most_of_all ? -10 : 20, behind = most_of_all ? 20 : -10;
        labels.place(name,
                     {{x, y + ahead, anchor},
                      {x, y + behind, anchor},
                      {x, y + 2 * ahead, anchor},
                      {x, y + 2 * behind, anchor}},
                     12, colour);
    }

    // Panel 2: words by their seconds, in bands from 0 to the scale.
    labels.place("Words by the seconds each gets", {{left, top2 - 30, 's'}}, 14);
    constexpr std::int64_t bands = 12;
    // This is the scale divided by 12, rounded down, plus 1, so the scale itself still falls in
    // the last band: a scale of 100 gives bands of 9 seconds, and 100 / 9 is index 11.
    const std::int64_t band = (scale + bands) / bands;  // seconds in each band
    std::vector<std::int64_t> words(bands, 0);
    for (const Row* row : spread.shown) ++words[static_cast<std::size_t>(row->seconds / band)];
    // At least 1, because the bars and the axis divide by it even when no word comes up.
    const std::int64_t most_words =
        std::max<std::int64_t>(1, *std::max_element(words.begin(), words.end()));
    vertical_axis(out, labels, left, top2 + height2, height2, most_words, "words");
    print(out, "<path d=\"M%.0f %.0fH%.0f\" stroke=\"black\"/>\n", left, top2 + height2,
          left + width);
    const double slot = width / static_cast<double>(bands);
    for (std::int64_t i = 0; i < bands; ++i) {
        const double bar = height2 * static_cast<double>(words[static_cast<std::size_t>(i)]) /
                           static_cast<double>(most_words);
        const double x = left + slot * static_cast<double>(i);
        // The bar takes the middle 80 percent of its slot, which leaves a gap between neighbours.
        print(out,
              "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#2a6fb0\"/>\n",
              x + slot * 0.1, top2 + height2 - bar, slot * 0.8, bar);
        // The count goes just above its bar, or inside the top of it if that space is taken. Empty
        // bands get no number.
        if (words[static_cast<std::size_t>(i)] > 0)
            labels.place(std::to_string(words[static_cast<std::size_t>(i)]),
                         {{x + slot / 2, top2 + height2 - bar - 4, 'm'},
                          {x + slot / 2, top2 + height2 - bar + 14, 'm'}},
                         11);
    }
    // The bands' edges, as many as have room.
    for (std::int64_t i = 0; i <= bands; ++i) {
        const double x = left + slot * static_cast<double>(i);
        print(out, "<path d=\"M%.1f %.0fV%.0f\" stroke=\"black\"/>\n", x, top2 + height2,
              top2 + height2 + 4);
        labels.place(std::to_string(i * band), {{x, top2 + height2 + 16, 'm'}}, 11);
    }
    labels.place("seconds a word", {{left + width / 2, top2 + height2 + 36, 'm'}}, 12);
    out += "</svg>\n";
    return out;
}

// Looks at the start only and parses nothing, so any text with an XML declaration or a leading
// comment passes. Letter case must match.
bool looks_like_svg(std::string_view first_bytes) {
    // The byte-order mark is not among the blanks skipped next, so it has to be removed first.
    if (first_bytes.starts_with("\xEF\xBB\xBF")) first_bytes.remove_prefix(3);
    const std::size_t text = first_bytes.find_first_not_of(" \t\r\n");
    // An empty or blank start counts as SVG too, and returning here also keeps npos from reaching
    // remove_prefix.
    if (text == std::string_view::npos) return true;
    first_bytes.remove_prefix(text);
    for (const std::string_view opening : {"<?xml", "<svg", "<!DOCTYPE svg", "<!--"})
        if (first_bytes.starts_with(opening)) return true;
    return false;
}

}  // namespace wotd
