#include "line_rules.h"

#include <algorithm>

namespace wotd {

// The list wraps around: the word is then its first line. If even that is missing, the list
// holds nothing to show.
void WordScan::came_up_empty() {
    if (!wraps_) {
        done_ = true;
        return;
    }
    const TextEnd cause = ended_;
    *this = start_line_read(0);
    wrapped_ = cause;
}

std::size_t leading_carriage_returns(std::span<const unsigned char> bytes) {
    // Blocks of a fixed size, compared as one, which the compiler turns into vector code.
    constexpr std::size_t block = 64;
    std::size_t count = 0;
    for (; count + block <= bytes.size(); count += block) {
        unsigned char differs = 0;
        for (std::size_t i = 0; i < block; ++i) differs |= bytes[count + i] ^ carriage_return;
        if (differs != 0) break;
    }
    while (count < bytes.size() && bytes[count] == carriage_return) ++count;
    return count;
}

WordScan start_word_scan(std::int64_t position) {
    return reads_first_line(position) ? start_line_read(0) : start_skip_read(position);
}

WordScan start_skip_read(std::int64_t offset) {
    WordScan scan;
    scan.offset_ = offset;
    scan.skipping_ = true;
    return scan;
}

WordScan start_line_read(std::int64_t offset) {
    WordScan scan;
    scan.offset_ = scan.word_start_ = offset;
    scan.wraps_ = false;
    return scan;
}

void feed_word_scan(WordScan& scan, std::span<const unsigned char> bytes) {
    if (scan.done_) return;
    if (bytes.empty()) scan.ended_ = TextEnd::list_end;

    std::size_t used = 0;
    while (scan.ended_ == TextEnd::none && used < bytes.size()) {
        const unsigned char byte = bytes[used++];
        if (byte == carriage_return) {
            used += leading_carriage_returns(bytes.subspan(used));
            continue;
        }
        if (byte == end_of_text_mark) {
            scan.ended_ = TextEnd::end_mark;
            break;
        }
        scan.line_[scan.stored_++] = byte;
        if (byte != line_feed && scan.stored_ < max_word_length) continue;

        // A line read is complete: after its line feed, or after 38 characters.
        if (scan.skipping_) {
            scan.skipping_ = false;
            scan.stored_ = 0;
            scan.word_start_ = scan.offset_ + static_cast<std::int64_t>(used);
            continue;
        }
        scan.offset_ += static_cast<std::int64_t>(used);
        scan.done_ = scan.found_ = true;
        return;
    }
    scan.offset_ += static_cast<std::int64_t>(used);

    if (scan.ended_ == TextEnd::none) return;
    // Whatever the skip read took, the word read after it meets the end at once.
    if (scan.skipping_ || scan.stored_ == 0) {
        scan.came_up_empty();
        return;
    }
    scan.done_ = scan.found_ = true;
}

std::optional<Word> scanned_word(const WordScan& scan) {
    if (!scan.found_) return std::nullopt;

    // A zero byte or a line feed ends the word; only a to z change case.
    const auto first = scan.line_.begin();
    const auto last = std::find_if(first, first + static_cast<std::ptrdiff_t>(scan.stored_),
                                   [](unsigned char c) { return c == 0 || c == line_feed; });
    Word word;
    word.length = static_cast<std::size_t>(last - first);
    std::transform(first, last, word.chars.begin(), capital);
    return word;
}

WordScan finish_scan(std::span<const unsigned char> list, WordScan scan) {
    const auto size = static_cast<std::int64_t>(list.size());
    while (!scan.done()) {
        feed_word_scan(scan, scan.offset() >= 0 && scan.offset() < size
                                 ? list.subspan(static_cast<std::size_t>(scan.offset()))
                                 : std::span<const unsigned char>{});
    }
    return scan;
}

std::optional<Word> word_at(std::span<const unsigned char> list, std::int64_t position) {
    return scanned_word(finish_scan(list, start_word_scan(position)));
}

}  // namespace wotd
