// What a dictionary tells of a word, and how a dictionary file is searched without reading it
// whole: a binary search over a sorted file of lines, a few reads at offsets.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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
        std::vector<std::vector<std::string>> synonyms;  // for each sense, where known
        std::string etymology;                           // "[L. susurrus.]", or empty
    };
    std::vector<Part> parts;
    std::string source;         // "WordNet 3.0", "GCIDE"
    std::string pronunciation;  // "su·sur′rus", where a dictionary gives it apart
};

// A dictionary that cannot be read: the file, and what is wrong with it.
struct DictionaryError {
    std::string file;
    std::string problem;  // the system's reason, or what is corrupt
};

// Whether a dictionary's file can be opened: 0, or the system's reason (an errno).
int open_error(const std::string& file);

// A file of sorted lines, opened once and searched by its lines' keys.
class SortedLines {
public:
    // The order the file's lines are sorted in: < 0, 0 or > 0, as strcmp gives.
    using Compare = int (*)(std::string_view line, std::string_view key);

    // What each of the file's lines must be: a test, and what it names ("an index line").
    struct LineForm {
        bool (*holds)(std::string_view line);  // none where any line will do
        std::string name;
        // The lines of a header that may open the file, and only open it (WordNet's licence):
        // none where there is none.
        bool (*heads)(std::string_view line);
    };

    // `longest_line` bounds every read: a line longer than that, which no real file of its
    // kind holds, makes the file corrupt, so that a look-up reads a few pages whatever the file.
    // Where `form` is given, an empty file, or a line the search reads that is not of that
    // form, makes it corrupt too: a look-up in random bytes says so rather than finding nothing.
    SortedLines(std::string name, Compare compare, std::size_t longest_line, LineForm form = {});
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

    // The bytes read from the file so far.
    std::int64_t bytes_read() const { return bytes_read_; }

private:
    // The line at or after `offset`: where it starts, and its text (held until the next line is
    // read); nothing at the end.
    std::optional<std::pair<std::int64_t, std::string_view>> line_from(std::int64_t offset);
    // line_from, for the search: a line not of the file's form makes the file corrupt.
    std::optional<std::pair<std::int64_t, std::string_view>> search_line_from(std::int64_t offset);
    // The file's bytes from `start`, a multiple of block_size: one block, read where it is not
    // kept already. The searches of one file share the blocks near the top of the search. Held
    // until the next block is asked for.
    std::span<const unsigned char> block_at(std::int64_t start);

    // A step of the search needs a line or two: small blocks make each read about that long,
    // and the slots keep 128 KiB of a file at most.
    static constexpr std::size_t block_size = 512, blocks_kept = 256;
    void fail(std::string problem);

    std::string name_;
    Compare compare_;
    File file_ = -1;
    std::int64_t size_ = 0;
    std::size_t longest_line_;
    LineForm form_;
    std::int64_t bytes_read_ = 0;
    std::int64_t header_end_ = -1;  // where the header's lines end, once a search asks
    // The blocks read, each in its slot (block_at): the block's number plus one (0 where the
    // slot is empty) and how many bytes of it the file holds; and their bytes, block_size a slot.
    struct KeptBlock {
        std::int64_t number_after;
        std::size_t size;
    };
    std::unique_ptr<KeptBlock[]> kept_;
    std::unique_ptr<unsigned char[]> kept_bytes_;
    std::string line_;  // the last line read (line_from)
    std::optional<DictionaryError> error_;
};

// The longest lines the files may hold, with room to spare: an index line (WordNet's longest
// is under 600 bytes, GCIDE's under 300) and a line of WordNet's data (under 13,000).
inline constexpr std::size_t longest_index_line = 4096;
inline constexpr std::size_t longest_data_line = 1 << 16;

}  // namespace wotd
