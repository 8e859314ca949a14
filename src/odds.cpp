/*
 * Turns a word list into a table of how many seconds of the cycle show each line or piece of a
 * line. read_reachable_part goes first: it fills a ListPart with the bytes a read can use and
 * counts the rest as it streams by. count_odds then works from that ListPart alone, running one
 * scan for each second over the kept bytes and tallying by where the word read began. Both use the
 * same scan rules, so the kept bytes must extend as far as the furthest scan.
 */
#include "odds.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>

#include "position.h"

namespace wotd {

namespace {

// Reads the next chunk; gives its length, 0 at the end, or -1 with errno set.
ssize_t read_chunk(int fd, std::span<unsigned char> chunk) {
    // A signal can interrupt a read before it delivers data; that is no failure, so the read is
    // repeated.
    for (;;) {
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        if (got >= 0 || errno != EINTR) return got;
    }
}

std::int64_t count_line_feeds(std::span<const unsigned char> bytes) {
    return std::count(bytes.begin(), bytes.end(), line_feed);
}

}  // namespace

// Expects a fresh `part`, as bytes are appended and tail_characters is added to. After an error it
// is left partly filled.
int read_reachable_part(int fd, ListPart& part) {
    std::array<unsigned char, 65536> chunk;
    bool at_end = false;
    // Appends up to `limit` more bytes of the list to the kept ones.
    auto keep_more = [&](std::size_t limit) -> int {
        const ssize_t got = read_chunk(fd, std::span(chunk).first(std::min(limit, chunk.size())));
        if (got < 0) return errno;
        at_end = got == 0;
        part.bytes.insert(part.bytes.end(), chunk.begin(), chunk.begin() + got);
        return 0;
    };

    const auto first_bytes = static_cast<std::size_t>(reachable_bytes);
    // A read may return less than asked, so the limit shrinks with each pass and this stage never
    // keeps more than 65,535 bytes.
    while (!at_end && part.bytes.size() < first_bytes)
        if (const int error = keep_more(first_bytes - part.bytes.size())) return error;

    // Reads go furthest from the last reachable position: keep just what its scan takes.
    std::vector<unsigned char> excess;
    if (!at_end) {
        WordScan scan = start_word_scan(reachable_bytes - 1);
        // The scan decides how much more is read: it takes kept bytes from its own offset, a new
        // chunk comes when it has run past them, and an empty span tells it the list has ended.
        while (!scan.done) {
            const auto kept = static_cast<std::int64_t>(part.bytes.size());
            if (scan.offset < kept)
                feed_word_scan(
                    scan, std::span(part.bytes).subspan(static_cast<std::size_t>(scan.offset)));
            else if (at_end)
                feed_word_scan(scan, {});
            else if (const int error = keep_more(chunk.size()))
                return error;
        }
        // The last chunk may hold bytes the scan did not take. They have already left the
        // descriptor, so they move to `excess` to be counted with the rest.
        const auto keep = std::min(part.bytes.size(), static_cast<std::size_t>(scan.reached));
        excess.assign(part.bytes.begin() + static_cast<std::ptrdiff_t>(keep), part.bytes.end());
        part.bytes.resize(keep);
    }

    // The rest is only counted: its lines, and how far the last kept line runs on into it.
    const std::span<const unsigned char> kept(part.bytes);
    std::int64_t line_feeds = count_line_feeds(kept);
    // A final line without a line feed counts too: "a\nb" and "a\nb\n" both give 2.
    const std::int64_t kept_lines =
        kept.empty() ? 0 : 1 + line_feeds - (kept.back() == line_feed ? 1 : 0);
    bool tail_open = !kept.empty() && kept.back() != line_feed;
    unsigned char last = kept.empty() ? 0 : kept.back();
    part.size = static_cast<std::int64_t>(kept.size());
    auto count_rest = [&](std::span<const unsigned char> rest) {
        for (std::size_t i = 0; tail_open && i < rest.size(); ++i) {
            if (rest[i] == line_feed)
                tail_open = false;
            else if (rest[i] != carriage_return)
                ++part.tail_characters;
        }
        line_feeds += count_line_feeds(rest);
        if (!rest.empty()) last = rest.back();
        part.size += static_cast<std::int64_t>(rest.size());
    };
    count_rest(excess);
    while (!at_end) {
        const ssize_t got = read_chunk(fd, chunk);
        if (got < 0) return errno;
        at_end = got == 0;
        count_rest(std::span(chunk).first(static_cast<std::size_t>(got)));
    }
    // With "a\nb" kept and "c\nd" after it, there are 2 line feeds and an open last line, so 3
    // lines; 2 are kept, which leaves 1 after, and tail_characters is 1 for the "c".
    const std::int64_t lines = line_feeds + (part.size > 0 && last != line_feed ? 1 : 0);
    part.lines_after = lines - kept_lines;
    return 0;
}

std::optional<std::vector<Row>> count_odds(const ListPart& part) {
    const std::span<const unsigned char> list(part.bytes);
    const auto kept = static_cast<std::int64_t>(list.size());
    // The words below are dereferenced without a check, so a list whose first read gives none must
    // leave here.
    if (!scanned_word(finish_scan(list, start_word_read(0)))) return std::nullopt;

    // Every line that starts in the part, with the word shown for it.
    std::vector<std::int64_t> starts;
    std::vector<Row> lines;
    for (std::int64_t start = 0; start < kept;) {
        std::int64_t end = start;
        Row row{.line = static_cast<std::int64_t>(lines.size()) + 1,
                .word = *scanned_word(finish_scan(list, start_word_read(start)))};
        for (; end < kept && list[end] != line_feed; ++end)
            row.characters += list[end] != carriage_return;
        // The last kept line may run on past the part; its remaining characters were counted while
        // reading.
        if (end == kept) row.characters += part.tail_characters;
        starts.push_back(start);
        lines.push_back(row);
        start = end + 1;
    }

    // Each second's word, by where its word read began: a line's start, or inside a long line.
    std::map<std::int64_t, Row> pieces;
    for (std::int64_t second = 0; second < seconds_in_cycle; ++second) {
        // The position is drawn from the whole list's size, not the kept size, or the seconds
        // would land elsewhere.
        const WordScan scan =
            finish_scan(list, start_word_scan(position_for_second(second, part.size)));
        // Finds the last line starting at or before the word: with starts 0, 5 and 50, a word at
        // 43 belongs to the line at 5, as a piece at offset 38.
        const auto line = static_cast<std::size_t>(
            std::upper_bound(starts.begin(), starts.end(), scan.word_start) - starts.begin() - 1);
        if (starts[line] == scan.word_start) {
            ++lines[line].seconds;
            continue;
        }
        Row& piece = pieces[scan.word_start];
        // The map has just made this row if its seconds are 0; it is filled in once and then only
        // counted up.
        if (piece.seconds == 0)
            piece = Row{.line = lines[line].line,
                        .offset = scan.word_start - starts[line],
                        .word = *scanned_word(scan)};
        ++piece.seconds;
    }

    const bool short_first_line = starts.size() > 1 && starts[1] <= last_first_line_position + 1;
    std::vector<Row> rows;
    auto piece = pieces.begin();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Row& row = lines[i];
        if (row.seconds == 0)
            row.unreached = i == 1 && short_first_line ? Unreached::behind_short_first_line
                                                       : Unreached::no_second_lands;
        rows.push_back(row);
        const std::int64_t next_start = i + 1 < lines.size() ? starts[i + 1] : kept;
        // The map is ordered by start, so one forward pass puts a line's pieces right after its
        // own row.
        for (; piece != pieces.end() && piece->first < next_start; ++piece)
            rows.push_back(piece->second);
    }
    return rows;
}

}  // namespace wotd
