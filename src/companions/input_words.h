// The words a list is balanced from, read from a word file: one word a line, with any line
// ends, blank lines skipped, a byte-order mark dropped; and every line that wotd could not show
// as it stands (too long, a Ctrl-Z, a zero byte, a space at the end) or that repeats a word,
// named by its number, so that one reading names all there is to mend.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "line_rules.h"

namespace wotd {

// Whether a word ends in a space or a tab, which wotd would show: such a word is refused.
inline bool ends_in_a_blank(std::string_view word) {
    return !word.empty() && (word.back() == ' ' || word.back() == '\t');
}

// What makes a word file one that cannot be balanced, each kind of fault.
enum class Refusal {
    long_line,       // over 38 bytes: wotd would show it in pieces
    end_mark,        // a Ctrl-Z, which ends wotd's text
    zero_byte,       // which ends wotd's word
    trailing_blank,  // a space or a tab at the end, which wotd would show
    twice,           // a word on two lines
    no_words,
    too_many_bytes,  // the words need more than can lead to a word
};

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
    // The kind of each problem named.
    const std::vector<Refusal>& problem_kinds() const { return problem_kinds_; }
    // What the words need as a list, each word then LF (the shortest line end wotd reads),
    // every word counted: more than reachable_bytes is too_many_bytes.
    std::int64_t needed_bytes() const { return needed_bytes_; }
    // How many words the input holds, every one counted, those past what could fit too.
    std::int64_t word_count() const { return word_count_; }

private:
    friend void feed_words(InputWords& input, std::span<const unsigned char> bytes);
    friend void finish_words(InputWords& input);

    void end_line();
    void end_lines_at_lone_crs();
    void refuse(Refusal kind, std::string_view why);  // the line read now is at fault
    void add_problem(Refusal kind, std::string problem);

    std::vector<std::string> words_;
    std::string as_given_;
    bool as_given_is_a_list_ = true;  // false once wotd would read its lines otherwise
    bool padded_ = false;
    std::int64_t crs_waiting_ = 0;  // CRs not yet known to end a line alone or with a line feed
    std::int64_t blank_lines_ = 0;
    bool byte_order_mark_ = false;
    std::vector<std::string> problems_;
    std::vector<Refusal> problem_kinds_;
    std::int64_t unnamed_problems_ = 0;
    std::int64_t needed_bytes_ = 0, word_count_ = 0;
    bool line_at_fault_ = false;  // its bytes are passed over to its end
    std::string line_;
    std::int64_t line_number_ = 1;
    std::string first_bytes_;  // the input's first three, to tell a byte-order mark
    // Past the most words that could fit, only their lengths are counted.
    std::vector<std::pair<std::string, std::int64_t>> shown_;  // each word as shown, its line
    std::array<std::int64_t, max_word_length + 1> words_of_length_{};  // by bytes
};

void feed_words(InputWords& input, std::span<const unsigned char> bytes);

// Ends the input: its last line, duplicates, an empty list, a list that cannot fit.
void finish_words(InputWords& input);

}  // namespace wotd
