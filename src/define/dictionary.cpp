#include "dictionary.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

namespace wotd {

int open_error(const std::string& file) {
    File opened = -1;
    const int error = open_read_only(file.c_str(), opened);
    if (error == 0) close_file(opened);
    return error;
}

SortedLines::SortedLines(std::string name, Compare compare, std::size_t longest_line, LineForm form)
    : name_(std::move(name)),
      compare_(std::move(compare)),
      longest_line_(longest_line),
      form_(std::move(form)) {
    if (const int error = open_read_only(name_.c_str(), file_); error != 0) {
        file_ = -1;
        fail(error_text(error));
        return;
    }
    if (const int error = file_size(file_, size_); error != 0) fail(error_text(error));
    if (size_ == 0 && form_.holds) fail("empty: the file is corrupt");
    expect_scattered_reads(file_);
}

SortedLines::~SortedLines() {
    if (file_ >= 0) close_file(file_);
}

void SortedLines::fail(std::string problem) {
    if (!error_) error_ = DictionaryError{name_, std::move(problem)};
}

std::span<const unsigned char> SortedLines::block_at(std::int64_t start) {
    if (!kept_) {
        kept_ = std::make_unique_for_overwrite<KeptBlock[]>(blocks_kept);
        std::memset(kept_.get(), 0, blocks_kept * sizeof(KeptBlock));  // all empty
        kept_bytes_ = std::make_unique_for_overwrite<unsigned char[]>(blocks_kept * block_size);
    }
    // Each block has one slot, by its number: a later block there takes an earlier one's place.
    const std::int64_t number = start / static_cast<std::int64_t>(block_size);
    const auto slot = static_cast<std::size_t>(number) % blocks_kept;
    KeptBlock& kept = kept_[slot];
    const std::span<unsigned char> bytes(kept_bytes_.get() + slot * block_size, block_size);
    if (kept.number_after != number + 1) {
        kept = {};
        std::size_t got = 0;
        if (const int error = read_at(file_, start, bytes, got); error != 0) {
            fail(error_text(error));
            return {};
        }
        bytes_read_ += static_cast<std::int64_t>(got);
        kept = {number + 1, got};
    }
    return bytes.first(kept.size);
}

namespace {

// Where the first line feed at or after `from` is in the block, or its size where none is.
std::size_t line_end_in(std::span<const unsigned char> block, std::size_t from) {
    const void* found = std::memchr(block.data() + from, '\n', block.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - block.data())
                 : block.size();
}

}  // namespace

std::optional<std::pair<std::int64_t, std::string_view>> SortedLines::line_from(
    std::int64_t offset) {
    if (error_) return std::nullopt;
    // Where the line starts: at the offset itself when the byte before it ends a line.
    std::int64_t start = offset, at = offset == 0 ? 0 : offset - 1;
    bool started = offset == 0;
    std::string& line = line_;
    line.clear();
    const auto too_long = [&] {
        fail("a line over " + std::to_string(longest_line_) + " bytes near byte " +
             std::to_string(start) + ": the file is corrupt");
        return std::nullopt;
    };
    while (at < size_) {
        // Skipping to the next line start is bounded as the line itself is.
        if (!started && at - offset > static_cast<std::int64_t>(longest_line_)) return too_long();
        const std::int64_t block_start = at - at % static_cast<std::int64_t>(block_size);
        const auto block = block_at(block_start);
        if (error_) return std::nullopt;
        auto i = static_cast<std::size_t>(at - block_start);
        if (i >= block.size()) break;  // the file shrank
        const std::int64_t block_end = block_start + static_cast<std::int64_t>(block.size());
        if (!started) {
            i = line_end_in(block, i);
            if (i == block.size()) {
                at = block_end;
                continue;
            }
            started = true;
            start = block_start + static_cast<std::int64_t>(++i);
        }
        const std::size_t end = line_end_in(block, i);
        const std::string_view piece(reinterpret_cast<const char*>(block.data()) + i, end - i);
        // A line within one block is read where it lies, not copied.
        if (line.empty() && end != block.size() && piece.size() <= longest_line_)
            return std::pair{start, piece};
        line.append(piece);
        if (line.size() > longest_line_) return too_long();
        at = block_end;
        if (end != block.size()) break;
    }
    if (!started || start >= size_) return std::nullopt;
    return std::pair{start, std::string_view(line)};
}

std::optional<std::pair<std::int64_t, std::string_view>> SortedLines::search_line_from(
    std::int64_t offset) {
    auto line = line_from(offset);
    if (line && form_.heads && form_.heads(line->second)) {
        // A header's line: of the header only where the file opens with it. Where the header
        // ends is looked for once, the first time a search lands on such a line.
        const std::int64_t at = line->first;
        if (header_end_ < 0) {
            header_end_ = 0;
            for (auto head = line_from(0); head && form_.heads(head->second);
                 head = line_from(header_end_))
                header_end_ = head->first + static_cast<std::int64_t>(head->second.size()) + 1;
            if (error_) return std::nullopt;
            line = line_from(offset);
        }
        if (at < header_end_) return line;
        fail("a line that is not " + form_.name + " at byte " + std::to_string(at) +
             ": the file is corrupt");
        return std::nullopt;
    }
    if (line && form_.holds && !form_.holds(line->second)) {
        fail("a line that is not " + form_.name + " at byte " + std::to_string(line->first) +
             ": the file is corrupt");
        return std::nullopt;
    }
    return line;
}

std::optional<std::string> SortedLines::line_at(std::int64_t offset) {
    if (offset < 0 || offset >= size_) return std::nullopt;
    auto line = line_from(offset);
    if (!line || line->first != offset) return std::nullopt;
    return std::string(line->second);
}

std::vector<std::string> SortedLines::lines_equal_to(std::string_view key) {
    std::vector<std::string> found;
    if (error_) return found;
    // lo: a line start with every line before it below the key; hi: every line that starts at
    // or past it is at or above the key. Each round reads one line and narrows one of them.
    std::int64_t lo = 0, hi = size_;
    while (lo < hi) {
        const std::int64_t middle = lo + (hi - lo) / 2;
        auto line = search_line_from(middle);
        if (error_) return found;
        if (!line || line->first >= hi) line = search_line_from(lo);  // none in [middle, hi)
        if (error_) return found;
        if (!line) break;
        if (compare_(line->second, key) < 0)
            lo = line->first + static_cast<std::int64_t>(line->second.size()) + 1;
        else
            hi = line->first;
    }
    // The equal lines follow each other from there. A file out of order is corrupt, which
    // shows as lines that do not follow in order: the search stops at the first that differs.
    for (std::int64_t at = lo; at < size_ && found.size() < 1000;) {
        auto line = search_line_from(at);
        if (!line || compare_(line->second, key) != 0) break;
        at = line->first + static_cast<std::int64_t>(line->second.size()) + 1;
        found.emplace_back(line->second);
    }
    return found;
}

}  // namespace wotd
