// What wotd-odds' reports share, the table and the picture: printf into a string, counts in
// words, a row's word as a reader sees it, text made safe for XML, and the spread of the
// seconds over the words.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "odds.h"
#include "text_columns.h"

namespace wotd {

// Appends to the output, which is written once, at the end.
[[gnu::format(printf, 2, 3)]] void print(std::string& out, const char* format, ...);

// A number with `decimals` decimals, as printf's "%.*f" writes it; a picture has thousands.
void append_fixed(std::string& out, double value, int decimals);

// `units` of 10 to the -`decimals`, not negative, with its decimal point: 1234 with 3 decimals
// as 1.234, 5 as 0.005.
void append_decimal(std::string& out, std::int64_t units, int decimals);

// "1 line", "2 lines".
std::string count_of(std::int64_t count, const char* thing);

// The word as the reports show it, and the columns it takes: an empty one must still be seen,
// and what a terminal would obey, or is not UTF-8, is escaped (see escaped_text). A view of the
// row's own text where it needs no escape (plain ASCII, as most words are, a column a byte), else
// of `escaped`, which it fills.
struct ShownWord {
    std::string_view text;
    std::size_t columns;
};
// Inline, as the table asks it of every row.
inline ShownWord shown(const Row& row, std::string& escaped) {
    const std::string_view word = row.word.text();
    if (word.empty()) return {"(empty)", 7};
    if (!needs_escapes(word)) return {word, word.size()};
    escaped = escaped_text(word);
    return {escaped, text_columns(escaped)};
}
// The same, as a string of its own.
std::string shown(const Row& row);

inline constexpr std::size_t named_at_most = 3;  // of tied words, and of lines in a statement

// A row's label, "LINE", or "LINE+OFFSET" for a piece, built without allocating: the table
// makes one for each row, twice.
class Label {
public:
    explicit Label(const Row& row) {
        char* end = std::to_chars(chars_.data(), chars_.data() + chars_.size(), row.line).ptr;
        if (row.offset != 0) {
            *end++ = '+';
            end = std::to_chars(end, chars_.data() + chars_.size(), row.offset).ptr;
        }
        length_ = static_cast<std::size_t>(end - chars_.data());
    }
    std::string_view text() const { return {chars_.data(), length_}; }

private:
    std::array<char, 48> chars_;
    std::size_t length_;
};

// The label as a string.
std::string label(const Row& row);

// A count of seconds as a percentage of the cycle.
double percent(std::int64_t seconds);

// "16384 seconds, 25.000%".
std::string seconds_and_share(std::int64_t seconds);

// "3", "3 and 9", "3, 9 and 12", "3, 9, 12 and 5 more".
std::string listing(const std::vector<std::string>& items);

// Text for XML: escaped as a report shows it (escaped_text), so that every byte left is one
// XML holds, then & < > and " escaped.
std::string xml_text(std::string_view text);

// What the summary says of the words that come up.
struct Spread {
    std::vector<const Row*> shown;  // the rows that come up
    std::vector<const Row*> most, least;
    double fair_share = 0;
};

Spread spread_of(const Odds& odds);

}  // namespace wotd
