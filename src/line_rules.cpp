#include "line_rules.h"

#include <algorithm>

namespace wotd {

namespace {

// The word read met the end of the text before it took a character. The list wraps around:
// the word is then its first line. If even that is missing, the list holds nothing to show.
void word_read_came_up_empty(WordScan& scan) {
    if (scan.from_start) {
        scan.done = true;
        return;
    }
    const std::int64_t reached = scan.reached;
    scan = start_word_read(0);
    scan.reached = reached;
}

}  // namespace

WordScan start_word_scan(std::int64_t position) {
    if (position <= last_first_line_position) return start_word_read(0);
    WordScan scan;
    scan.offset = position;
    scan.skipping = true;
    return scan;
}

WordScan start_word_read(std::int64_t offset) {
    WordScan scan;
    scan.offset = scan.word_start = offset;
    scan.from_start = offset == 0;
    return scan;
}

void feed_word_scan(WordScan& scan, std::span<const unsigned char> bytes) {
    if (scan.done) return;
    if (bytes.empty()) scan.text_ended = true;

    std::size_t used = 0;
    while (!scan.text_ended && used < bytes.size()) {
        const unsigned char byte = bytes[used++];
        if (byte == carriage_return) continue;
        if (byte == ctrl_z) {
            scan.text_ended = true;
            break;
        }
        scan.line[scan.stored++] = byte;
        if (byte != line_feed && scan.stored < max_word_length) continue;

        // A line read is complete: after its line feed, or after 38 characters.
        if (scan.skipping) {
            scan.skipping = false;
            scan.stored = 0;
            scan.word_start = scan.offset + static_cast<std::int64_t>(used);
            continue;
        }
        scan.offset += static_cast<std::int64_t>(used);
        scan.reached = std::max(scan.reached, scan.offset);
        scan.done = scan.found = true;
        return;
    }
    scan.offset += static_cast<std::int64_t>(used);
    scan.reached = std::max(scan.reached, scan.offset);

    if (!scan.text_ended) return;
    // Whatever the skip read took, the word read after it meets the end at once.
    if (scan.skipping || scan.stored == 0) {
        word_read_came_up_empty(scan);
        return;
    }
    scan.done = scan.found = true;
}

std::optional<Word> scanned_word(const WordScan& scan) {
    if (!scan.found) return std::nullopt;

    // A zero byte or a line feed ends the word; only a to z change case.
    const auto first = scan.line.begin();
    const auto last = std::find_if(first, first + static_cast<std::ptrdiff_t>(scan.stored),
                                   [](unsigned char c) { return c == 0 || c == line_feed; });
    Word word;
    word.length = static_cast<std::size_t>(last - first);
    std::transform(first, last, word.chars.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    return word;
}

WordScan finish_scan(std::span<const unsigned char> list, WordScan scan) {
    const auto size = static_cast<std::int64_t>(list.size());
    while (!scan.done) {
        feed_word_scan(scan, scan.offset >= 0 && scan.offset < size
                                 ? list.subspan(static_cast<std::size_t>(scan.offset))
                                 : std::span<const unsigned char>{});
    }
    return scan;
}

std::optional<Word> word_at(std::span<const unsigned char> list, std::int64_t position) {
    return scanned_word(finish_scan(list, start_word_scan(position)));
}

}  // namespace wotd
