#include "input_words.h"

#include <algorithm>
#include <string_view>

#include "counts_text.h"
#include "line_rules.h"
#include "position.h"
#include "repeated_words.h"
#include "text_columns.h"

namespace wotd {

namespace {

// " is over 38 bytes, ...", built in steps (g++ 12 warns of an overlap where a literal is
// added to a temporary string).
std::string long_line_problem() {
    std::string problem = " is over ";
    problem += std::to_string(max_word_length);
    problem += " bytes, and wotd would show it in pieces";
    return problem;
}

// The shortest line end wotd reads, LF, which wotd-balance writes where CR LF lines do not fit.
constexpr std::int64_t shortest_line_end = 1;

// Every line needs at least one character and its line end.
constexpr std::int64_t most_words = reachable_bytes / (1 + shortest_line_end);

std::string shown_form(const std::string& word) {
    std::string shown = word;
    for (char& c : shown) c = capital(static_cast<unsigned char>(c));
    return shown;
}

}  // namespace

void InputWords::end_line() {
    if (!line_at_fault_ && ends_in_a_blank(line_))
        refuse(Refusal::trailing_blank, " ends in a space or a tab, which wotd would show");
    if (line_at_fault_) {
        line_at_fault_ = false;
    } else if (line_.empty()) {
        ++blank_lines_;
        as_given_is_a_list_ = false;
    } else {
        ++words_of_length_[line_.size()];
        if (static_cast<std::int64_t>(words_.size()) <= most_words) {
            shown_.emplace_back(shown_form(line_), line_number_);
            words_.push_back(line_);
        }
    }
    line_.clear();
    ++line_number_;
}

// CRs that no line feed follows each end a line, which wotd, reading only line feeds, would
// not: the input is then no list as it stands.
void InputWords::end_lines_at_lone_crs() {
    as_given_is_a_list_ = false;
    for (; crs_waiting_ > 0; --crs_waiting_) end_line();
}

void InputWords::refuse(Refusal kind, std::string_view why) {
    if (line_at_fault_) return;
    line_at_fault_ = true;
    add_problem(kind, "line " + std::to_string(line_number_) + std::string(why));
}

void InputWords::add_problem(Refusal kind, std::string problem) {
    if (problems_.size() < named_problems) {
        problems_.push_back(std::move(problem));
        problem_kinds_.push_back(kind);
    } else {
        ++unnamed_problems_;
    }
}

void feed_words(InputWords& input, std::span<const unsigned char> bytes) {
    // The bytes as they stand are kept while they could still be a list of their own.
    constexpr std::size_t most_kept = 2 * static_cast<std::size_t>(reachable_bytes);
    for (const unsigned char byte : bytes) {
        if (input.as_given_is_a_list_ && input.as_given_.size() < most_kept)
            input.as_given_.push_back(static_cast<char>(byte));
        else
            input.as_given_is_a_list_ = false;
        if (input.first_bytes_.size() < byte_order_mark.size()) {
            input.first_bytes_.push_back(static_cast<char>(byte));
            // Notepad starts a UTF-8 file with one; it is no part of the first word.
            if (input.first_bytes_ == byte_order_mark &&
                input.line_ == byte_order_mark.substr(0, 2)) {
                input.line_.clear();
                input.byte_order_mark_ = true;
                continue;
            }
        }
        if (is_dropped(byte)) {
            ++input.crs_waiting_;
            continue;
        }
        if (byte == line_feed) {
            input.padded_ = input.padded_ || input.crs_waiting_ > 1;
            input.crs_waiting_ = 0;
            input.end_line();
            continue;
        }
        if (input.crs_waiting_ > 0) input.end_lines_at_lone_crs();
        if (input.line_at_fault_) continue;
        if (byte == end_of_text_mark)
            input.refuse(Refusal::end_mark, " holds a Ctrl-Z, which would end wotd's text there");
        else if (byte == 0)
            input.refuse(Refusal::zero_byte, " holds a zero byte, which would end its word there");
        else if (input.line_.size() == max_word_length)
            input.refuse(Refusal::long_line, long_line_problem());
        else
            input.line_.push_back(static_cast<char>(byte));
    }
}

void finish_words(InputWords& input) {
    if (input.crs_waiting_ > 0) input.end_lines_at_lone_crs();
    if (!input.line_.empty() || input.line_at_fault_) input.end_line();
    if (!input.as_given_is_a_list_) input.as_given_.clear();
    // Each word listed again, by the lines of its first two.
    std::vector<std::pair<std::string_view, std::int64_t>> shown(input.shown_.begin(),
                                                                 input.shown_.end());
    for (const Repeat& repeat : repeated_words(shown))
        input.add_problem(Refusal::twice, escaped_text(repeat.word) + " is there twice, on lines " +
                                              std::to_string(repeat.first) + " and " +
                                              std::to_string(repeat.second));
    // What all the words need, and how many fit, shortest first.
    std::int64_t bytes = 0, fit = 0, fitting_bytes = 0;
    for (std::size_t length = 1; length < input.words_of_length_.size(); ++length) {
        const std::int64_t count = input.words_of_length_[length];
        const auto line = static_cast<std::int64_t>(length) + shortest_line_end;
        input.word_count_ += count;
        bytes += count * line;
        const std::int64_t more = std::min(count, (reachable_bytes - fitting_bytes) / line);
        fit += more;
        fitting_bytes += more * line;
    }
    input.needed_bytes_ = bytes;
    if (!input.problems_.empty()) return;
    if (input.words_.empty()) {
        input.add_problem(Refusal::no_words, "holds no words");
        return;
    }
    if (bytes > reachable_bytes)
        input.add_problem(Refusal::too_many_bytes,
                          "the words need " + with_commas(bytes) + " bytes, with LF line ends, " +
                              with_commas(bytes - reachable_bytes) +
                              " more than the 65,535 that can lead to a word: at most " +
                              with_commas(fit) + " of them fit");
}

}  // namespace wotd
