// What a dictionary tells of a word, and how a dictionary file is searched without reading it
// whole: a binary search over a sorted file of lines, a few reads at offsets.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

namespace wotd {

// A word's meaning: for each part of speech (or each entry), its senses in order.
struct Meaning {
    struct Part {
        std::string heading;              // "gymnosophist (noun)"
        std::vector<std::string> senses;  // plain text, one paragraph each
        bool numbered = true;             // false where the text numbers its senses itself
    };
    std::vector<Part> parts;
    std::string source;  // "WordNet 3.0", "GCIDE"
};

// A dictionary that cannot be read: the file, and what is wrong with it.
struct DictionaryError {
    std::string file;
    std::string problem;  // the system's reason, or what is corrupt
};

// A file of sorted lines, opened once and searched by its lines' keys.
class SortedLines {
public:
    // The order the file's lines are sorted in: < 0, 0 or > 0, as strcmp gives.
    using Compare = std::function<int(std::string_view line, std::string_view key)>;

    SortedLines(std::string name, Compare compare);
    ~SortedLines();
    SortedLines(const SortedLines&) = delete;
    SortedLines& operator=(const SortedLines&) = delete;

    // Why the file could not be opened, or null where it could.
    const std::optional<DictionaryError>& error() const { return error_; }

    // The lines that compare equal to `key`, in file order. On a read error or a line that
    // is too long, nothing, and error() says why.
    std::vector<std::string> lines_equal_to(std::string_view key);

    // The line that starts at `offset`.
    std::optional<std::string> line_at(std::int64_t offset);

private:
    // The line at or after `offset`: where it starts, and its text; nothing at the end.
    std::optional<std::pair<std::int64_t, std::string>> line_from(std::int64_t offset);
    void fail(std::string problem);

    std::string name_;
    Compare compare_;
    File file_ = -1;
    std::int64_t size_ = 0;
    std::optional<DictionaryError> error_;
};

// The longest line a dictionary file may hold; a longer one means the file is corrupt.
inline constexpr std::size_t longest_dictionary_line = 1 << 16;

}  // namespace wotd
