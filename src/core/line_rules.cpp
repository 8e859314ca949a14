#include "line_rules.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace wotd {

// The list wraps around: the word is then its first line. If even that is missing, the list
// holds nothing to show. The first line's read needs the list's bytes only up to where the skip
// read began; what lies beyond is what the skip read saw, kept here.
void WordScan::came_up_empty() {
    if (!wraps_) {
        done_ = true;
        return;
    }
    WordScan first = start_line_read(0);
    first.wrapped_ = ended_;
    first.replays_ = true;
    first.skip_start_ = skip_start_;
    first.seen_ = skipping_ ? line_ : seen_;
    first.seen_stored_ = skipping_ ? stored_ : seen_stored_;
    *this = first;
}

std::int64_t WordScan::wanted() const {
    if (!replays_) return std::numeric_limits<std::int64_t>::max();
    return skip_start_ - offset_;
}

std::size_t leading_carriage_returns(std::span<const unsigned char> bytes) {
    // Eight bytes at a time, as one word; over long runs in blocks of eight words, which the
    // compiler turns into vector code.
    constexpr std::uint64_t eight_crs = carriage_return * 0x0101010101010101u;
    const auto differs_at = [&](std::size_t at) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, bytes.data() + at, sizeof eight);
        return eight ^ eight_crs;
    };
    constexpr std::size_t block = 64;
    std::size_t count = 0;
    for (; count + block <= bytes.size(); count += block) {
        std::uint64_t differs = 0;
        for (std::size_t i = 0; i < block; i += sizeof differs) differs |= differs_at(count + i);
        if (differs != 0) break;
    }
    while (count + sizeof eight_crs <= bytes.size() && differs_at(count) == 0)
        count += sizeof eight_crs;
    while (count < bytes.size() && bytes[count] == carriage_return) ++count;
    return count;
}

WordScan start_word_scan(std::int64_t position) {
    return reads_first_line(position) ? start_line_read(0) : start_skip_read(position);
}

WordScan start_skip_read(std::int64_t offset) {
    WordScan scan;
    scan.offset_ = scan.skip_start_ = offset;
    scan.skipping_ = true;
    return scan;
}

WordScan start_line_read(std::int64_t offset) {
    WordScan scan;
    scan.offset_ = scan.word_start_ = offset;
    scan.wraps_ = false;
    return scan;
}

std::size_t WordScan::take(std::span<const unsigned char> bytes) {
    if (ended_ != TextEnd::none) return 0;
    // The count of characters stored is held in a local while the bytes are taken: a byte
    // stored into line_ could be any member, and the count would be read again each time.
    std::size_t used = 0, stored = stored_;
    while (used < bytes.size()) {
        const unsigned char byte = bytes[used++];
        if (is_dropped(byte)) {
            used += leading_carriage_returns(bytes.subspan(used));
            continue;
        }
        if (byte == end_of_text_mark) {
            ended_ = TextEnd::end_mark;
            break;
        }
        line_[stored++] = byte;
        if (!line_read_complete(stored, byte)) continue;
        if (skipping_) {
            skipping_ = false;
            seen_ = line_;
            seen_stored_ = stored;
            stored = 0;
            word_start_ = offset_ + static_cast<std::int64_t>(used);
            continue;
        }
        done_ = found_ = true;
        break;
    }
    stored_ = stored;
    return used;
}

void feed_word_scan(WordScan& scan, std::span<const unsigned char> bytes) {
    if (scan.done_) return;
    if (bytes.empty()) scan.ended_ = TextEnd::list_end;
    if (scan.replays_)
        bytes = bytes.first(std::min(bytes.size(), static_cast<std::size_t>(scan.wanted())));

    scan.offset_ += static_cast<std::int64_t>(scan.take(bytes));
    if (scan.done_) return;
    if (scan.replays_ && scan.ended_ == TextEnd::none && scan.offset_ == scan.skip_start_) {
        // The first line runs on into what the skip read saw: the rest comes from there.
        scan.take({scan.seen_.data(), scan.seen_stored_});
        if (scan.done_) return;
        if (scan.ended_ == TextEnd::none) scan.ended_ = scan.wrapped_;
    }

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
    Word word;
    std::size_t length = 0;  // a local, which a store of a char cannot be taken to change
    for (const std::size_t stored = scan.stored_; length < stored; ++length) {
        const unsigned char c = scan.line_[length];
        if (c == 0 || c == line_feed) break;
        word.chars[length] = capital(c);
    }
    word.length = length;
    return word;
}

void word_starts_after_skip(std::span<const unsigned char> text, std::span<std::int32_t> starts) {
    // From the end backwards, with the first line feed or Ctrl-Z at or after each index (the
    // stop; the text's end, where there is none). With no CR in the text, every other byte is a
    // character, so the skip read from `i` takes the characters up to the stop, or 38 of them
    // where the stop is further: it ends after the line feed, or after the 38th character, or
    // meets the end of the text and wraps. The word read then begins where it ended, unless the
    // text ends right there.
    const auto size = static_cast<std::int32_t>(text.size());
    const auto ends_text = [&](std::int32_t at) {
        return at == size                                               ? wraps_at_list_end
               : text[static_cast<std::size_t>(at)] == end_of_text_mark ? wraps_at_end_mark
                                                                        : 0;
    };
    const auto word_read_from = [&](std::int32_t at) {
        const std::int32_t end = ends_text(at);
        return end != 0 ? end : at;
    };
    constexpr auto most = static_cast<std::int32_t>(max_word_length);
    // Where the word read begins after a skip read that takes the stop: past a line feed; for a
    // Ctrl-Z or the text's end, nowhere, as the list wraps.
    std::int32_t stop = size, after_stop = wraps_at_list_end;
    for (std::int32_t i = size; i >= 0; --i) {
        if (i < size && (text[static_cast<std::size_t>(i)] == line_feed ||
                         text[static_cast<std::size_t>(i)] == end_of_text_mark)) {
            stop = i;
            after_stop = text[static_cast<std::size_t>(i)] == line_feed ? word_read_from(i + 1)
                                                                        : wraps_at_end_mark;
        }
        // The stop is the read's 38th byte or an earlier one: the read takes it, a line feed
        // completing it. Further, the 38th character completes it, just before the stop or
        // earlier.
        const std::int32_t taken_to_stop = stop - i + 1;
        starts[static_cast<std::size_t>(i)] = taken_to_stop <= most       ? after_stop
                                              : taken_to_stop == most + 1 ? word_read_from(stop)
                                                                          : i + most;
    }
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
