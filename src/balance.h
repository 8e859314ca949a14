// Balancing a word list: an order for its words, and CRs added before each line end, such
// that wotd shows every word in about as many of the 65,536 seconds as every other.
//
// The word after a line is shown at the positions that line covers, each weighed by the
// seconds that draw it; positions 0 to 5, and those in the last line, show the first line.
// wotd drops every CR, so CRs padded into a line change nothing it shows but the line's
// length: they let the line cover as many positions as the next word needs. The search
// chooses where every line ends, keeping each word's seconds inside a band that it narrows as
// far as the list allows: first over the seconds before the line ends alone, whatever the
// order (line_end_chain.h), then, where those lines cannot hold the words, word by word.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "odds.h"

namespace wotd {

// The words of a list to balance, read from text with any line ends, a chunk at a time: CR LF,
// LF, and a CR alone (as old editors end lines) each end a line, and CRs just before a line feed
// are that line end's (the padding of a list written already).
class InputWords {
public:
    const std::vector<std::string>& words() const { return words_; }  // in order, CRs out
    // The input's bytes as they stand, where wotd reading them would show these very words line
    // for line (no blank line, no line ended by a CR alone) and they are few enough to be a
    // list; empty where not. A byte-order mark stays: wotd shows it, unseen, before the first
    // word.
    const std::string& as_given() const { return as_given_; }
    // Whether some line of the input holds more CRs than one CR LF needs.
    bool padded() const { return padded_; }
    std::int64_t blank_lines() const { return blank_lines_; }
    bool byte_order_mark() const { return byte_order_mark_; }  // a UTF-8 one began it, dropped
    // Why the input cannot be balanced, each line at fault once, up to named_problems of them;
    // empty while it can.
    const std::vector<std::string>& problems() const { return problems_; }
    // The faults past those named.
    std::int64_t unnamed_problems() const { return unnamed_problems_; }
    static constexpr std::size_t named_problems = 30;

private:
    friend void feed_words(InputWords& input, std::span<const unsigned char> bytes);
    friend void finish_words(InputWords& input);

    void end_line();
    void end_lines_at_lone_crs();
    void refuse(const char* why);  // the line read now is at fault
    void add_problem(std::string problem);

    std::vector<std::string> words_;
    std::string as_given_;
    bool as_given_is_a_list_ = true;  // false once wotd would read its lines otherwise
    bool padded_ = false;
    std::int64_t crs_waiting_ = 0;  // CRs not yet known to end a line alone or with a line feed
    std::int64_t blank_lines_ = 0;
    bool byte_order_mark_ = false;
    std::vector<std::string> problems_;
    std::int64_t unnamed_problems_ = 0;
    bool line_at_fault_ = false;  // its bytes are passed over to its end
    std::string line_;
    std::int64_t line_number_ = 1;
    std::string first_bytes_;  // the input's first three, to tell a byte-order mark
    // Past the most words that could fit, only their lengths are counted.
    std::vector<std::pair<std::string, std::int64_t>> shown_;  // each word as shown, its line
    std::array<std::int64_t, 39> words_of_length_{};
};

void feed_words(InputWords& input, std::span<const unsigned char> bytes);

// Ends the input: its last line, duplicates, an empty list, a list that cannot fit.
void finish_words(InputWords& input);

// Where the words go: their order, and each line's length in bytes (CR LF and padding in).
struct Layout {
    std::vector<std::size_t> order;
    std::vector<std::int64_t> line_bytes;
};

// A layout for the words, with padding or by the order alone; nothing when no layout lets
// every second show a whole word (a 38-character word that no place keeps from showing empty).
std::optional<Layout> balance_words(const std::vector<std::string>& words, bool padding);

// The list itself: each word, its padding CRs, then CR LF.
std::string list_bytes(const std::vector<std::string>& words, const Layout& layout);

// The least and the most seconds of any word, as wotd-odds counts them.
struct SecondsRange {
    std::int64_t least = 0, most = 0;
};
SecondsRange range_of(const Odds& odds);

// Whether wotd shows nothing but whole words of the list, one for each of its `words` lines
// (an empty word counts as no word).
bool shows_whole_words(const Odds& odds, std::size_t words);

// How many of the list's words never come up.
std::int64_t never_shown(const Odds& odds);

// The list to write, and its odds, counted on its very bytes.
struct BalancedList {
    std::string bytes;
    Odds odds;
    bool as_given = false;  // the input's own bytes, which no layout found betters
};

// The list to write: the search's layout, or, where that spreads the words less evenly (or
// finds none), their own: the input's bytes as they stand, where wotd would show its words
// from them, or the words in their order in plain CR LF lines. So a list is never made worse
// than it was given. Fewer words that never come up count first, then the narrower band.
// With `padding` false, only layouts without padding. Nothing where none shows whole words in
// every second (a 38-character word that shows empty in some).
std::optional<BalancedList> balanced_list(const InputWords& input, bool padding);

}  // namespace wotd
